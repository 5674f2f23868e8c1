# Records every window that is mapped or unmapped at the top of the display (on the root, a
# window manager's frames included) from now on, with xev. Source after session.sh, on a
# running display; then kt_map_watch_start [RUNNER...] (RUNNER: what runs the X clients, such
# as kt_as_user for a display of another user's session), and read the record with
# kt_map_events.

kt_map_watch_start() {
  local runner=("$@")
  KT_MAP_LOG=$KT_TMP/map-events.log
  : >"$KT_MAP_LOG"
  kt_spawn "${runner[@]}" stdbuf -oL xev -root -event substructure -event property >"$KT_MAP_LOG" 2>&1
  # The record is running once a change of a root property of its own shows in it.
  local mark
  mark="kt-map-watch-$$"
  kt_map_marked() {
    "${runner[@]}" xprop -root -f KT_MAP_WATCH 8s -set KT_MAP_WATCH "$mark" &&
      grep -q 'atom 0x[0-9a-f]* (KT_MAP_WATCH)' "$KT_MAP_LOG"
  }
  kt_wait_until 20 kt_map_marked ||
    kt_fail "the map record did not start: $(head -5 "$KT_MAP_LOG")"
}

# kt_map_events: how many windows were mapped or unmapped so far.
kt_map_events() {
  grep -cE '^(MapNotify|UnmapNotify) event' "$KT_MAP_LOG" || true
}
kt_map_seen() { (($(kt_map_events) > 0)); }
