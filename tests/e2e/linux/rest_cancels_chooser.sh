#!/usr/bin/env bash
# A rest that starts while the picture chooser is up: the panel's add button opens the GTK
# file chooser, a picture is typed into it but not accepted, and the short work period runs
# out. The rest start closes the chooser as its Cancel would, the rest screen comes up with
# the panel closed, TavioClips is as it was, and the program goes on to end the rest.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
export GSETTINGS_BACKEND=memory

pics=$KT_TMP/pics
mkdir -p "$pics"
convert -size 800x400 xc:'rgb(220,30,30)' -quality 95 "$pics/wide.jpg"
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/two_colours.jpg" "$pics/old.jpg"
# 12 s of work: enough to open the panel, its list and the chooser, and type into it.
kt_store_settings 12 10 "$pics/old.jpg"
hive=$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg
clips() { tr -d '\r' <"$hive" | sed -n 's/^"TavioClips"="\(.*\)"$/\1/p'; }

face_x=$((1024 - 378)) face_y=$((768 - 378))
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click 1; }
chooser() { xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1; }
chooser_up() { [[ -n "$(chooser)" ]]; }
chooser_gone() { [[ -z "$(chooser)" ]]; }
# _NET_WM_WINDOW_OPACITY of the form: 210/255 for the rest screen, 245/255 with the panel.
opacity() { xprop -id "$(kt_rest_window)" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk '{ print $NF }'; }
rest_without_panel() { kt_rest_shown && [[ "$(opacity)" == "$((210 * 0xFFFFFFFF / 255))" ]]; }

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 20 sh -c "ls '$XDG_CONFIG_HOME'/autostart/*.desktop >/dev/null 2>&1" ||
  kt_fail "the program did not finish its start-up"
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
click_at 24 344
sleep 0.3
click_at 260 84
kt_wait_until 10 chooser_up || kt_fail "the add button opened no file chooser"
dialog=$(chooser)
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
xdotool type --delay 20 "$pics/wide.jpg"
rest_without_panel && kt_fail "the rest started before the chooser was used; the work period is too short here"

kt_wait_until 20 chooser_gone || kt_fail "the chooser stayed up after the work period ran out"
kt_wait_until 5 rest_without_panel ||
  kt_fail "no rest screen without the panel after the chooser went (opacity $(opacity))"
kill -0 "$program" 2>/dev/null || kt_fail "the program ended"
[[ "$(clips)" == "$pics/old.jpg" ]] || kt_fail "TavioClips reads '$(clips)' after the rest started"
# The rest screen is above everything, the chooser nowhere, and the rest ends on time.
xprop -id "$(kt_rest_window)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
  kt_fail "the rest screen is not kept above"
[[ -z "$(xdotool search --name '^请选择文件$' 2>/dev/null)" ]] || kt_fail "the chooser still exists"
kt_wait_until 20 kt_rest_hidden || kt_fail "the rest did not end"
[[ "$(clips)" == "$pics/old.jpg" ]] || kt_fail "TavioClips reads '$(clips)' after the rest"
kt_pass "the rest start closed the chooser, the rest came without the panel, TavioClips kept"
