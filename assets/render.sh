#!/usr/bin/env bash
# Renders the artwork sources in svg/ to the files the build embeds: one PNG per picture in
# png/; the application icon in the sizes that desktops look for in icons/ (16 from the small
# drawing, 24 and up from the large one); and the Windows icon win32/app.ico (16, 24, 32, 48
# and 256 pixels). The results are committed, so building needs no renderer; run this after
# editing an SVG and commit what changed.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and the CJK font of the captions
# (fonts-arphic-uming); all are listed in scripts/deps/assets.txt.
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
fc-list 'AR PL UMing CN' | grep -q . || { echo "render.sh: the font AR PL UMing CN is missing" >&2; exit 1; }

# Writes a PNG without the time stamps and text chunks that would make every run differ.
settle() {
  convert "$1" "${@:2}" -strip -define png:exclude-chunks=date,time "PNG32:$1"
}

mkdir -p png win32
rm -f png/*.png
for svg in svg/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert --format=png --output="png/$name.png" "$svg"
  settle "png/$name.png"
done

# The hand cursor is a two-colour cursor: every pixel fully black, fully white or fully clear.
settle png/cursorHand.png -channel A -threshold 50% -channel RGB -threshold 50% +channel

mkdir -p icons
rm -f icons/*.png
for size in 16 24 32 48 64 128 256; do
  source=svg/appIcon32.svg
  ((size > 16)) || source=svg/appIcon16.svg
  rsvg-convert --format=png --width=$size --height=$size --output="icons/$size.png" "$source"
  settle "icons/$size.png"
done

# Windows keeps the 256-pixel image PNG-compressed inside the icon file.
convert icons/256.png icons/48.png icons/32.png icons/24.png icons/16.png win32/app.ico

for png in png/*.png; do
  echo "$(identify -format '%wx%h' "$png") $png"
done
for png in icons/*.png; do
  echo "$(identify -format '%wx%h' "$png") $png"
done
echo "win32/app.ico: $(identify -format '%wx%h ' win32/app.ico)"
