#!/usr/bin/env bash
# On mutter (GNOME's compositor, headless), with its settings in a key file of the session's
# own: where `xwayland-allow-grabs` is false, the rest screen shows, within two seconds of its
# start, the line that says typing is not held and how to allow it, and the program writes
# one line to standard error; where it is true, the same rest shows no such line and writes
# nothing.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/mutter_session.sh"
settings=$KT_TMP/home/.config/glib-2.0/settings/keyfile
mkdir -p "$(dirname "$settings")"
printf '[org/gnome/mutter/wayland]\nxwayland-allow-grabs=false\n' >"$settings"
kt_mutter_start 1024x768
[[ "$(gsettings get org.gnome.mutter.wayland xwayland-allow-grabs)" == false ]] ||
  kt_mutter_fail "the session's key file is not read: $(gsettings get org.gnome.mutter.wayland xwayland-allow-grabs)"

line="打字没有被挡住：请运行 gsettings set org.gnome.mutter.wayland xwayland-allow-grabs true"
report="korvel-tavio: typing is not held during this rest: GNOME does not let X11 programs grab the keyboard (gsettings set org.gnome.mutter.wayland xwayland-allow-grabs true)"
shot=$KT_TMP/shot.png
# The rest screen as XWayland holds it (the root of a rootless XWayland shows nothing).
rest_shot() { import -window "$(kt_rest_window)" "$shot" 2>/dev/null; }
shows_line() { rest_shot && kt_hold_line_matches "$shot" 1 1024 123 "$line" >>"$KT_TMP/line.log"; }
# The yellow of the line anywhere in its band.
band_yellow() { kt_extent_of_colour "$shot" 0 91 1024 30 '#ffff00' 20%; }
status_of() { timeout 10 "$KT_PROGRAM" --status 2>/dev/null; }
# At least SECONDS of the rest have gone: the program has had its two seconds to tell.
rest_gone_by() { [[ "$(status_of)" =~ ^rest\ 00:0([0-9])$ ]] && ((BASH_REMATCH[1] <= 10 - $1)); }

# run NAME: a start of the program with stored lengths, up to its first rest; its standard
# error in NAME.out.
run() {
  kt_store_settings 4 10
  kt_spawn env LANGUAGE=zh_CN "$KT_PROGRAM" 2>"$KT_TMP/$1.out"
  program=$KT_LAST_PID
  kt_wait_until 30 kt_rest_shown || kt_mutter_fail "no rest screen within 30 s ($1)"
}
end_run() {
  kill "$program"
  wait "$program" 2>/dev/null
  kt_wait_until 10 kt_rest_hidden || kt_mutter_fail "the rest screen outlived its program"
}

run refused
kt_wait_until 5 shows_line ||
  kt_mutter_fail "the rest without the grab permission shows no hold line: $(tail -3 "$KT_TMP/line.log")"
kt_wait_until 5 rest_gone_by 3 || kt_mutter_fail "the rest is not going on: $(status_of)"
[[ "$(grep -c 'typing is not held' "$KT_TMP/refused.out")" == 1 ]] ||
  kt_mutter_fail "not one hold line on standard error: $(cat "$KT_TMP/refused.out")"
kt_expect refused "$report"
end_run

# Through GSettings, so that the session's other settings in the key file stay.
gsettings set org.gnome.mutter.wayland xwayland-allow-grabs true
[[ "$(gsettings get org.gnome.mutter.wayland xwayland-allow-grabs)" == true ]] ||
  kt_mutter_fail "the key file's change is not read"
run allowed
kt_wait_until 5 rest_gone_by 3 || kt_mutter_fail "the rest is not going on: $(status_of)"
rest_shot || kt_mutter_fail "no shot of the rest screen"
[[ "$(band_yellow)" == none ]] ||
  kt_mutter_fail "the rest with the grab permission shows a line in the hold line's place: $(band_yellow)"
# The same shot shows the tip's colour in its place: it is the rest screen, drawn.
[[ "$(kt_extent_of_colour "$shot" 0 119 1024 30 '#8080ff' 10%)" != none ]] ||
  kt_mutter_fail "the shot of the rest screen shows no tip"
grep -q 'typing is not held' "$KT_TMP/allowed.out" &&
  kt_mutter_fail "the rest with the grab permission reported a hold problem: $(cat "$KT_TMP/allowed.out")"
end_run
kt_pass "without the grab permission the rest says typing is not held; with it, it does not"
