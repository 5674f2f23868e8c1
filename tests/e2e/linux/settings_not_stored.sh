#!/usr/bin/env bash
# A setting that cannot be stored says so. With the settings' folder on a full 64 KiB file
# system, a click on 60 minutes brings up one message box and a line on standard error that
# names the file and the system's reason, and leaves the file as it was; after OK, a further
# click adds a line on standard error and no box. With the settings' and the autostart folders
# read-only, the log-on entry that cannot be written at start has its own box, and so has the
# setting clicked after it.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
# The case's mounts go before its folder does.
mounted=()
unmount_all() {
  local folder
  for folder in "${mounted[@]}"; do
    umount "$folder" 2>/dev/null
  done
}
trap 'unmount_all; kt_cleanup' EXIT

# The panel's face: 368 pixels square, 10 pixels in from the bottom-right corner.
click_face() { xdotool mousemove $((1024 - 378 + $1)) $((768 - 378 + $2)) click 1; }
open_panel() {
  xdotool keydown alt key KP_Add keyup alt
  kt_wait_until 10 kt_rest_shown || kt_fail "the shortcut did not open the panel"
}
# The program's message boxes share its title; the panel is no box.
boxes() { xdotool search --onlyvisible --name '^Korvel Tavio$' 2>/dev/null | wc -l; }
lines_saying() { grep -c -- "$1" "$KT_TMP/program.err" || true; }
close_boxes() {
  local box
  for box in $(xdotool search --onlyvisible --name '^Korvel Tavio$' 2>/dev/null); do
    python3 "$KT_SOURCE_DIR/tests/e2e/lib/close_window.py" "$box"
  done
  kt_wait_until 10 kt_message_box_gone || kt_fail "the message box did not close"
}

# A full disk.
hive_folder=$XDG_CONFIG_HOME/korvel-tavio
mkdir -p "$hive_folder"
mount -t tmpfs -o size=64k,mode=0700 tmpfs "$hive_folder" || kt_fail "cannot mount a small file system"
mounted+=("$hive_folder")
kt_store_settings 5400 600
hive=$hive_folder/hkcu.reg
cp "$hive" "$KT_TMP/hive-before"
dd if=/dev/zero of="$hive_folder/filler" bs=4k 2>/dev/null
[[ "$(df --output=avail "$hive_folder" | tail -1 | tr -d ' ')" == 0 ]] || kt_fail "the file system is not full"

kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
kt_wait_until 20 sh -c "ls '$XDG_CONFIG_HOME/autostart/'*.desktop >/dev/null 2>&1" ||
  kt_fail "no autostart entry after the start"
open_panel
click_face 77 157
kt_wait_until 10 kt_message_box_shown || kt_fail "no message box for the setting that was not stored"
full_line="cannot store the settings in $hive: No space left on device"
kt_wait_until 5 grep -qF -- "$full_line" "$KT_TMP/program.err" ||
  kt_fail "no line \"$full_line\" on standard error: $(cat "$KT_TMP/program.err")"
(($(boxes) == 1)) || kt_fail "$(boxes) message boxes"
cmp -s "$hive" "$KT_TMP/hive-before" || kt_fail "the settings file changed"
close_boxes
# 75 minutes: told on standard error only.
click_face 130 100
kt_wait_until 5 sh -c "[ \"\$(grep -c 'cannot store the settings' '$KT_TMP/program.err')\" -ge 2 ]" ||
  kt_fail "the second failure was not on standard error: $(cat "$KT_TMP/program.err")"
sleep 1
kt_message_box_gone || kt_fail "a second message box came up for the same kind of failure"
cmp -s "$hive" "$KT_TMP/hive-before" || kt_fail "the settings file changed"
kt_alive "$program" || kt_fail "the program ended"
kill -TERM "$program"
kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "the program did not end"
full_lines=$(lines_saying 'cannot store the settings')

# Read-only folders: a bind mount, so that it holds for root as for any user.
export XDG_CONFIG_HOME=$KT_TMP/config-read-only
hive_folder=$XDG_CONFIG_HOME/korvel-tavio
hive=$hive_folder/hkcu.reg
kt_store_settings 5400 600
mkdir -p "$XDG_CONFIG_HOME/autostart"
cp "$hive" "$KT_TMP/hive-before"
for folder in "$hive_folder" "$XDG_CONFIG_HOME/autostart"; do
  mount --bind "$folder" "$folder" || kt_fail "cannot bind $folder"
  mounted+=("$folder")
  mount -o remount,bind,ro "$folder" || kt_fail "cannot make $folder read-only"
done
kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
entry=$XDG_CONFIG_HOME/autostart/korvel-tavio-run-korvel_20tavio.desktop
kt_wait_until 10 kt_message_box_shown || kt_fail "no message box for the log-on entry"
kt_wait_until 5 grep -qF -- "cannot change the log-on entry $entry: Read-only file system" \
  "$KT_TMP/program.err" || kt_fail "no line for the log-on entry: $(cat "$KT_TMP/program.err")"
close_boxes
open_panel
click_face 77 157
kt_wait_until 10 kt_message_box_shown || kt_fail "no message box for the setting in a read-only folder"
kt_wait_until 5 grep -qF -- "cannot store the settings in $hive: Read-only file system" \
  "$KT_TMP/program.err" || kt_fail "no line for the setting: $(cat "$KT_TMP/program.err")"
cmp -s "$hive" "$KT_TMP/hive-before" || kt_fail "the settings file changed"
kt_pass "full disk: one box and $full_lines lines; read-only: a box each for the log-on entry and the setting"
