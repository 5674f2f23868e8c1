# A private KDE compositor (kwin_wayland, headless on a virtual output, with XWayland) for the
# Wayland cases, run as the unprivileged test user of the sway cases, on a session bus of its
# own. Source after session.sh instead of calling kt_session_start; then kt_kwin_start.
# kt_as_user runs a command in the session as that user: WAYLAND_DISPLAY, DISPLAY (KWin's
# XWayland), DBUS_SESSION_BUS_ADDRESS (KT_USER_BUS), HOME and XDG folders set.
source "$(dirname "${BASH_SOURCE[0]}")/sway_session.sh"

# kt_kwin_start WIDTHxHEIGHT: KWin with one virtual output of that size.
kt_kwin_start() {
  local width=${1%x*} height=${1#*x}
  kt_sway_user
  local base=$KT_TMP/user
  mkdir -p "$base/bin"
  chown "$KT_SWAY_UID:$KT_SWAY_GID" "$base"
  chmod 755 "$KT_TMP" "$base/bin"
  export HOME=$base/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$base/runtime
  kt_as_user mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  kt_as_user mkdir -m 700 "$XDG_RUNTIME_DIR"
  # KWin locks the screen after a few idle minutes otherwise.
  kt_as_user sh -c "printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >'$XDG_CONFIG_HOME/kscreenlockerrc'"
  # ScreenShot2 answers only a program whose launcher names the interface, found by the path
  # of its executable. Python's own launcher (python3.11.desktop) names the same executable and
  # KWin took either, one start in two; so the screenshots are taken by a copy of Python of
  # their own.
  KT_KWIN_PYTHON=$base/bin/kt-shot-python
  cp "$(readlink -f /usr/bin/python3)" "$KT_KWIN_PYTHON" && chmod 755 "$KT_KWIN_PYTHON" ||
    kt_fail "cannot copy Python"
  kt_as_user mkdir -p "$XDG_DATA_HOME/applications"
  kt_as_user sh -c "printf '[Desktop Entry]\nType=Application\nName=kt-shot\nNoDisplay=true\nExec=%s\nX-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n' '$KT_KWIN_PYTHON' >'$XDG_DATA_HOME/applications/kt-shot.desktop'"
  # The installed binary carries a file capability that an unprivileged exec is refused here;
  # a copy has none. Qt finds its platform plugin only under the binary's own name.
  cp /usr/bin/kwin_wayland "$base/bin/kwin_wayland" && chmod 755 "$base/bin/kwin_wayland" ||
    kt_fail "cannot copy kwin_wayland"
  # The first program of the session tells the case where XWayland and the bus are.
  cat >"$base/bin/report" <<REPORT
#!/bin/sh
echo "\$DBUS_SESSION_BUS_ADDRESS" >$base/bus
echo "\$DISPLAY" >$base/x-display.tmp
mv $base/x-display.tmp $base/x-display
exec sleep 100000
REPORT
  chmod 755 "$base/bin/report"
  # The test user's copies of the tools: the source and build trees may be root's alone.
  KT_KWIN_LIB=$base/lib
  mkdir -p "$KT_KWIN_LIB"
  cp "$(dirname "${BASH_SOURCE[0]}")"/{kwin_shot,typing_window}.py "$KT_KWIN_LIB/"
  chmod -R a+rX "$KT_KWIN_LIB"
  KT_KWIN_INPUT_COPY=$(kt_user_copy "$KT_KWIN_INPUT") || kt_fail "cannot copy the fake-input tool"
  rm -f "$base/x-display"
  kt_spawn setpriv --reuid="$KT_SWAY_UID" --regid="$KT_SWAY_GID" --clear-groups \
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    dbus-run-session -- "$base/bin/kwin_wayland" --virtual --xwayland --socket kt-kwin \
    --width "$width" --height "$height" "$base/bin/report" 2>"$base/kwin.log"
  kt_wait_until 60 test -s "$base/x-display" ||
    kt_fail "KWin did not start with XWayland: $(tail -5 "$base/kwin.log")"
  WAYLAND_DISPLAY=kt-kwin
  DISPLAY=$(cat "$base/x-display")
  KT_USER_BUS=$(cat "$base/bus")
  # KWin answers screenshots once its effects are set up.
  kt_wait_until 30 kt_kwin_shot "$base/first.png" ||
    kt_fail "KWin takes no screenshot: $(tail -3 "$base/shot.log")"
  # shellcheck disable=SC2034  # removed by kt_cleanup
  KT_SHARED_X_LOCK=/tmp/.X${DISPLAY#:}-lock
  export WAYLAND_DISPLAY DISPLAY KT_USER_BUS
}

# kt_kwin_shot FILE: what KWin draws, as a PNG.
kt_kwin_shot() {
  local shot=$KT_TMP/user/shot.png
  kt_as_user timeout 20 "$KT_KWIN_PYTHON" "$KT_KWIN_LIB/kwin_shot.py" "$shot" 2>>"$KT_TMP/user/shot.log" &&
    cp "$shot" "$1"
}

# kt_kwin_script NAME JAVASCRIPT: runs the KWin script once, as a user's KWin script would.
kt_kwin_script() {
  local file=$KT_TMP/user/$1.js
  printf '%s\n' "$2" >"$file"
  chmod 644 "$file"
  kt_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$file" "$1-$RANDOM" >/dev/null &&
    kt_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.start >/dev/null
}

# kt_kwin_activate APP_ID: KWin activates that window, as its task manager would.
kt_kwin_activate() {
  kt_kwin_script activate "const all = workspace.clientList();
for (let i = 0; i < all.length; ++i) {
  if (all[i].resourceClass == '$1') { workspace.activeClient = all[i]; }
}"
}

# kt_typing_window APP_ID FILE [COLOUR]: a Wayland window that writes what is typed into it to
# FILE and its focus changes to FILE.focus (typing_window.py); KT_LAST_PID is its process.
kt_typing_window() {
  kt_as_user touch "$2"
  kt_spawn kt_as_user env GDK_BACKEND=wayland /usr/bin/python3 "$KT_KWIN_LIB/typing_window.py" "$@" >"$2.focus" 2>&1
}

# kt_kwin_keys WORD|:KEY...: typed through KWin's fake input (kt_kwin_input).
kt_kwin_keys() {
  kt_as_user "$KT_KWIN_INPUT_COPY" 100 "$@"
}

# kt_kwin_click X,Y...: left clicks there, half a second apart, through KWin's fake input.
kt_kwin_click() {
  local spots=("$@")
  kt_as_user "$KT_KWIN_INPUT_COPY" 500 "${spots[@]/#/:click=}"
}

# kt_kwin_rect TITLE: "X Y WIDTH HEIGHT" of the window with that title, as KWin places it;
# nothing when there is none.
kt_kwin_rect() {
  local token=kt-rect-$RANDOM$RANDOM
  kt_kwin_script rect "const all = workspace.clientList();
let found = 'none';
for (let i = 0; i < all.length; ++i) {
  if (all[i].caption == '$1') {
    const g = all[i].frameGeometry;
    found = g.x + ' ' + g.y + ' ' + g.width + ' ' + g.height;
  }
}
print('$token ' + found);" || return 1
  rect_told() { grep -q "$token" "$KT_TMP/user/kwin.log"; }
  kt_wait_until 10 rect_told || return 1
  grep "$token" "$KT_TMP/user/kwin.log" | tail -1 | sed "s/.*$token //" | grep -v '^none$'
}
