# Helpers for the Wine cases of the rest screen's shades. Wine gives every window of the
# program the program's class, so a shade is told by where it stands. Source after
# two_monitors.sh.

# The program's mapped windows that cover the second monitor exactly.
kt_shade_windows() {
  local window
  for window in $(xdotool search --onlyvisible --classname 'korveltavio' 2>/dev/null); do
    [[ $(kt_geometry "$window") == "$KT_SECOND_GEOMETRY" ]] && echo "$window"
  done
}
kt_shade_shown() { [[ -n "$(kt_shade_windows)" ]]; }
kt_shade_gone() { [[ -z "$(kt_shade_windows)" ]]; }

# Where the program's mapped windows stand, for a failure's message.
kt_program_windows() {
  local window
  for window in $(xdotool search --onlyvisible --classname 'korveltavio' 2>/dev/null); do
    printf '%s ' "$(kt_geometry "$window")"
  done
}

# Only the rest screen covers the primary monitor: no shade was moved over it.
kt_primary_only_rest_screen() {
  [[ $(kt_program_windows | tr ' ' '\n' | grep -cx "$KT_PRIMARY_GEOMETRY") == 1 ]]
}
