# Reading screenshots, for the cases of both programs: a shot of the whole display, pixels,
# runs of a colour, and how far a region is from a reference picture. Source after session.sh.

kt_shot() { import -window root "$1" 2>/dev/null || kt_fail "no screenshot"; }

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

# kt_extent_of_colour SHOT X Y W H COLOUR FUZZ: the bounding box of the pixels near COLOUR
# inside the crop, as "WIDTH HEIGHT LEFT TOP" relative to the crop; "none" when there are none.
kt_extent_of_colour() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 fuzz=$7
  local box
  # The black border gives -trim a background even where the colour reaches the crop's edge.
  box=$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz "$fuzz" -fill white \
    -opaque "$colour" -fill black +opaque white -bordercolor black -border 1 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null)
  local width height left top
  read -r width height left top <<<"$box"
  if [[ -z "$box" || -z "$top" ]] || ((left < 1 || top < 1)); then
    echo none
  else
    echo "$width $height $((left - 1)) $((top - 1))"
  fi
}

# kt_extent_apart_from SHOT X Y W H BACKGROUND FUZZ: the bounding box of the pixels inside the
# crop that differ from a flat BACKGROUND, the faintest antialiased edge included, as
# kt_extent_of_colour gives it.
kt_extent_apart_from() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 background=$6 fuzz=$7
  local box
  box=$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz "$fuzz" -fill black \
    -opaque "$background" -fill white +opaque black -bordercolor black -border 1 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null)
  local width height left top
  read -r width height left top <<<"$box"
  if [[ -z "$box" || -z "$top" ]] || ((left < 1 || top < 1)); then
    echo none
  else
    echo "$width $height $((left - 1)) $((top - 1))"
  fi
}

# kt_picture_shown SHOT PNG X Y [SCALE% [LIMIT]]: true when the screenshot shows the built-in
# picture PNG (composed over the black form, scaled by SCALE, 100% by default) with its
# top-left corner at device pixel (X, Y): their RMS difference, 0 to 1, is below LIMIT (0.05).
kt_picture_shown() {
  local shot=$1 png=$2 x=$3 y=$4 scale=${5:-100%} limit=${6:-0.05}
  local size reference crop error
  reference=$KT_TMP/reference-$(basename "$png")
  crop=$KT_TMP/crop-$(basename "$png")
  convert "$png" -background black -flatten -resize "$scale" "$reference"
  size=$(identify -format '%wx%h' "$reference")
  convert "$shot" -crop "${size}+${x}+${y}" +repage "$crop"
  error=$(compare -metric RMSE "$reference" "$crop" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  echo "picture $(basename "$png") at $x,$y differs by $error" >&2
  [[ -n "$error" ]] && awk -v e="$error" -v l="$limit" 'BEGIN { exit !(e < l) }'
}

