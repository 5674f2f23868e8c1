# Helpers for the Linux program's rest-screen cases: its stored settings, its window, and
# screenshots read pixel by pixel. Source after session.sh.

KT_SETTINGS_KEY='HKEY_CURRENT_USER\Software\Korvel Software\Korvel-Tavio'

# kt_store_settings BUSY_SECONDS REST_SECONDS [CLIPS]: the hive a user would have written.
kt_store_settings() {
  local hive=$XDG_CONFIG_HOME/korvel-tavio
  mkdir -p "$hive"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$KT_SETTINGS_KEY"
    printf '"BusyExpired"=dword:%08x\r\n"RestExpired"=dword:%08x\r\n' "$1" "$2"
    [[ -n "${3:-}" ]] && printf '"TavioClips"="%s"\r\n' "$3"
  } >"$hive/hkcu.reg"
  chmod 600 "$hive/hkcu.reg"
}

# kt_hive_dword NAME: the number stored under the program's key, in decimal.
kt_hive_dword() {
  local hex
  hex=$(tr -d '\r' <"$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg" |
        sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\)$/\1/p" | tail -1)
  [[ -n "$hex" ]] && echo $((16#$hex))
}

# The program's visible form window, if one is mapped. Its message boxes share the form's
# class but are transient for it: one that comes up as the form goes is no rest screen.
kt_rest_window() {
  local window
  for window in $(xdotool search --onlyvisible --classname korvel-tavio 2>/dev/null); do
    xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
    echo "$window"
    return
  done
}
kt_rest_shown() { [[ -n "$(kt_rest_window)" ]]; }
kt_rest_hidden() { [[ -z "$(kt_rest_window)" ]]; }

kt_now() { date +%s.%N; }
# kt_elapsed_at_least FROM TO SECONDS: true when TO - FROM >= SECONDS.
kt_elapsed_at_least() { awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { exit !(b - a >= s) }'; }
kt_elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

kt_shot() { import -window root "$1"; }

# kt_pixel FILE X Y: "R,G,B" of one pixel, 8 bits a channel.
kt_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# kt_colour_run FILE Y R,G,B: how many pixels of row Y, from x = 0 on, have that colour.
kt_colour_run() {
  local width
  width=$(identify -format '%w' "$1")
  convert "$1" -crop "${width}x1+0+$2" -depth 8 txt:- |
    awk -v want="($3)" 'NR > 1 { split($2, a, ")"); c = a[1] ")"; if (c != want) exit; n++ }
                        END { print n + 0 }'
}

# kt_colour_count FILE Y R,G,B: how many pixels of row Y have that colour anywhere.
kt_colour_count() {
  local width
  width=$(identify -format '%w' "$1")
  convert "$1" -crop "${width}x1+0+$2" -depth 8 txt:- | grep -c "($3)" || true
}

# kt_region_error SHOT X Y W H REFERENCE [SCALE%]: the root-mean-square difference (0 .. 1)
# between a region of the screenshot and the same part (from its top-left corner) of a
# reference picture laid on black; the region is first resized by SCALE% when given.
kt_region_error() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 ref=$6 resize=${7:-100}
  local dir=$KT_TMP/compare
  mkdir -p "$dir"
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -resize "${resize}%" "$dir/region.png"
  local part_w part_h
  part_w=$(identify -format '%w' "$dir/region.png")
  part_h=$(identify -format '%h' "$dir/region.png")
  convert "$ref" -background black -flatten -crop "${part_w}x${part_h}+0+0" +repage \
    "$dir/reference.png"
  compare -metric RMSE "$dir/region.png" "$dir/reference.png" null: 2>&1 |
    sed -n 's/.*(\(.*\)).*/\1/p'
}

# kt_below VALUE LIMIT: true when VALUE < LIMIT (decimals).
kt_below() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v != "" && v + 0 < l + 0) }'; }

# kt_tip_matches SHOT SCALE FORM_WIDTH TOP TEXT: the tip in the screenshot is TEXT, drawn as
# the program's painter draws it, centred at TOP (form pixels). Prints the differing pixels.
kt_tip_matches() {
  local shot=$1 scale=$2 form_width=$3 top=$4 text=$5
  local dir=$KT_TMP/tip
  mkdir -p "$dir"
  "$KT_TEXT_PROBE" "$dir/probe.png" "$scale" "$form_width" "$top" 11.25 128 128 255 "$text" \
    >"$dir/probe.txt" || return 1
  local band_top band_height width
  band_top=$(awk -v t="$top" -v s="$scale" 'BEGIN { print int((t - 4) * s) }')
  band_height=$(awk -v s="$scale" 'BEGIN { print int(30 * s) }')
  width=$(identify -format '%w' "$dir/probe.png")
  convert "$shot" -crop "${width}x${band_height}+0+${band_top}" +repage "$dir/shot-band.png"
  convert "$dir/probe.png" -crop "${width}x${band_height}+0+${band_top}" +repage \
    "$dir/probe-band.png"
  local differing
  differing=$(compare -metric AE -fuzz 12% "$dir/shot-band.png" "$dir/probe-band.png" null: 2>&1)
  echo "tip: probe $(cat "$dir/probe.txt"), differing pixels $differing"
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing <= 8))
}
