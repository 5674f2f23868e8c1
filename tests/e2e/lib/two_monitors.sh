# A private X server with two RandR monitors side by side, for the cases of the rest screen's
# shades: the X.Org dummy video driver (Xvfb lists no second monitor), run as root, with two
# of its outputs switched on by xrandr. Source after session.sh, then call
# kt_two_monitor_session_start; the server is ended with everything else on exit.
# KT_XORG_VIRTUAL ("WIDTH HEIGHT") makes room for a larger screen than the two monitors need.

# The primary monitor is the 1024 × 768 screen the other cases use; the second, of another
# size, stands to its right.
# shellcheck disable=SC2034  # read by the cases that source this file
KT_PRIMARY_GEOMETRY=1024x768+0+0
KT_SECOND_WIDTH=800
KT_SECOND_HEIGHT=600
KT_SECOND_LEFT=1024
# shellcheck disable=SC2034  # read by the cases that source this file
KT_SECOND_GEOMETRY=${KT_SECOND_WIDTH}x${KT_SECOND_HEIGHT}+${KT_SECOND_LEFT}+0

kt_two_monitor_session_start() {
  kt_session_folders
  local config=$KT_TMP/xorg.conf
  # No input devices of the machine (xdotool's XTEST needs none), no VT switching, and room
  # for a screen of both monitors.
  cat >"$config" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual ${KT_XORG_VIRTUAL:-2048 1024}
  EndSubSection
EndSection
CONF
  # Xorg picks a free display number and writes it to fd 3 once it accepts clients.
  local numberfile=$KT_TMP/display-number
  : >"$numberfile"
  # In the case's own namespaces the display's sockets are its own; see session.sh.
  local lock=()
  [[ ${KT_OWN_NAMESPACES:-} == 1 ]] && lock=(-nolock)
  kt_spawn Xorg -displayfd 3 "${lock[@]}" -config "$config" -noreset -nolisten tcp -sharevts -novtswitch \
    -logfile "$KT_TMP/xorg.log" 3>"$numberfile" >/dev/null 2>&1
  kt_wait_until 30 test -s "$numberfile" ||
    kt_fail "Xorg did not start: $(grep -F '(EE)' "$KT_TMP/xorg.log" 2>/dev/null)"
  local number
  number=$(tr -dc 0-9 <"$numberfile")
  export DISPLAY=:$number
  kt_wait_until 20 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
    kt_fail "Xorg on $DISPLAY does not answer"
  xrandr --fb "$((1024 + KT_SECOND_WIDTH))x768" --output DUMMY0 --mode 1024x768 --pos 0x0 \
    --primary || kt_fail "xrandr could not set up the primary monitor"
  kt_second_monitor_on
  kt_monitor_count_is 2 || kt_fail "RandR lists no two monitors: $(xrandr --listmonitors)"
  kt_session_window_manager
}

kt_second_monitor_on() {
  local mode=${KT_SECOND_WIDTH}x${KT_SECOND_HEIGHT}
  xrandr | grep -A30 '^DUMMY1' | grep -q "^ *$mode " || xrandr --addmode DUMMY1 "$mode"
  xrandr --output DUMMY1 --mode "$mode" --pos "${KT_SECOND_LEFT}x0" ||
    kt_fail "xrandr could not switch the second monitor on"
}

kt_second_monitor_off() {
  xrandr --output DUMMY1 --off || kt_fail "xrandr could not switch the second monitor off"
}

kt_monitor_count_is() {
  [[ $(xrandr --listmonitors | sed -n 's/^Monitors: //p') == "$1" ]]
}

# kt_geometry WINDOW: "WIDTHxHEIGHT+LEFT+TOP" of the window on the screen.
kt_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }'
}

# kt_region_black SHOT GEOMETRY: every pixel of that part of the screenshot is black.
kt_region_black() {
  [[ $(convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:) == 0 ]]
}

# An xterm on the second monitor that writes every mouse button event it receives into a file
# (the terminal's mouse reporting, read raw by cat), so that a click reaching it shows.
kt_click_recorder_start() {
  KT_CLICKS=$KT_TMP/clicks
  : >"$KT_CLICKS"
  kt_spawn xterm -geometry 60x15+$((KT_SECOND_LEFT + 50))+50 -bg white -fg black -e sh -c \
    "stty raw -echo; printf '\033[?1000h'; exec cat >'$KT_CLICKS'"
  KT_RECORDER_PID=$KT_LAST_PID
  kt_wait_until 20 sh -c "xdotool search --onlyvisible --pid $KT_RECORDER_PID >/dev/null" ||
    kt_fail "the xterm did not come up"
  # Where to click: inside the xterm.
  # shellcheck disable=SC2034  # read by the cases that source this file
  KT_RECORDER_X=$((KT_SECOND_LEFT + 200))
  # shellcheck disable=SC2034  # read by the cases that source this file
  KT_RECORDER_Y=150
}
kt_clicks_recorded() { stat -c %s "$KT_CLICKS"; }
