# Runs one end-to-end case in namespaces of its own: its own PID namespace and /proc, so that
# the program's clean-up of the earlier product (which ends processes by name among the
# user's processes) sees the case's own processes only, never those of another case or
# another run on the machine; and, because an X server decides whether a display number is
# taken from the process id in the display's lock file, which means nothing across PID
# namespaces, its own network namespace and /tmp/.X11-unix, so that no two cases' X servers
# can share a display's sockets. When the case ends, the kernel ends whatever it left behind.
# Usage: bash own_pid_namespace.sh CASE.sh
# Inside, the X server takes no lock files (-nolock, see session.sh): they live in the shared
# /tmp, where the process ids they hold would make it take or remove other servers' locks.
case_script=$1
# Every case's X server is display 0 in its own namespace, and an X server compiles its keymap
# into /var/lib/xkb/server-<display>.xkm: shared, two servers starting at once would write and
# remove each other's file and fail with "Failed to compile keymap". So that folder is the
# case's own too.
inside='mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
  { [[ ! -d /var/lib/xkb ]] || mount -t tmpfs -o mode=755 tmpfs /var/lib/xkb; } &&
  ip link set lo up && exec bash "$0"'
namespaces=(--pid --fork --mount-proc --net --kill-child)
if ((EUID != 0)); then
  # Without root, an unprivileged user namespace gives the same, where the system allows it;
  # the X server takes -nolock from root only.
  namespaces=(--user --map-root-user "${namespaces[@]}")
fi
export KT_OWN_NAMESPACES=1
mkdir -p /tmp/.X11-unix
exec unshare "${namespaces[@]}" bash -c "$inside" "$case_script"
