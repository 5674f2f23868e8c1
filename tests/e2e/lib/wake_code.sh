# Helpers for the cases that click the rest screen's wake-code row on a 1024 × 768 screen.
# Source after rest_screen.sh.

# The row in the bottom-right corner: cells at x = 808, 848, 888, the tick (and the marks over
# and under it) at 936, the mode button at 976, all 32 × 32 at y = 720.
KT_CELL_X=(808 848 888)
KT_TICK_X=936
KT_MODE_X=976
KT_ROW_Y=720

kt_click_at() {
  xdotool mousemove "$(($1 + 16))" "$((KT_ROW_Y + 16))" click 1
  # Two clicks on one spot within the double-click time would make a double click.
  sleep 0.5
}
# kt_enter_code DIGITS: clicks each cell from blank to its digit (0: one click, 1: two, 2: three).
kt_enter_code() {
  local i clicks
  for i in 0 1 2; do
    for ((clicks = 0; clicks <= ${1:i:1}; clicks++)); do
      kt_click_at "${KT_CELL_X[$i]}"
    done
  done
}
kt_click_tick() { kt_click_at "$KT_TICK_X"; }
kt_click_mode() { kt_click_at "$KT_MODE_X"; }

# kt_spot_shows SHOT X PICTURE: the 32 × 32 spot at (X, 720) shows the built-in picture.
kt_spot_shows() {
  local error
  error=$(kt_region_error "$1" "$2" "$KT_ROW_Y" 32 32 "$KT_SOURCE_DIR/assets/png/$3.png")
  kt_below "$error" 0.08
}

# kt_store_wake_code DIGITS: adds the wake code to the hive kt_store_settings wrote.
kt_store_wake_code() {
  printf '"WakeCode"="%s"\r\n' "$1" >>"$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg"
}
