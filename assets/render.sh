#!/usr/bin/env bash
# Renders the artwork sources in svg/ to the files the build embeds: one PNG per picture in
# png/; for each language folder svg/<language>/ (a catalogue's name, as in po/LINGUAS), the
# pictures whose texts that language words otherwise in png/<language>/, each the source
# picture with the elements of the language's file put in (translate.xsl); the application icon in the sizes that desktops look for in icons/ (16 from the small
# drawing, 24 and up from the large one); and the Windows icon win32/app.ico (16, 24, 32, 48
# and 256 pixels). The results are committed, so building needs no renderer; run this after
# editing an SVG and commit what changed.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert, xsltproc and the fonts of the
# captions (fonts-arphic-uming, fonts-dejavu-core); all are listed in scripts/deps/assets.txt.
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert convert xsltproc; do
  command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
for face in 'AR PL UMing CN' 'AR PL UMing TW' 'DejaVu Sans'; do
  fc-list "$face" | grep -q . || { echo "render.sh: the font $face is missing" >&2; exit 1; }
done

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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in svg/*/; do
  language=$(basename "$folder")
  mkdir -p "png/$language"
  rm -f "png/$language"/*.png
  for texts in "$folder"*.svg; do
    name=$(basename "$texts" .svg)
    [[ -f svg/$name.svg ]] || { echo "render.sh: $texts has no svg/$name.svg" >&2; exit 1; }
    xsltproc --stringparam language-file "$texts" --output "$scratch/$name.svg" translate.xsl \
      "svg/$name.svg"
    rsvg-convert --format=png --output="png/$language/$name.png" "$scratch/$name.svg"
    settle "png/$language/$name.png"
  done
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

for png in png/*.png png/*/*.png; do
  echo "$(identify -format '%wx%h' "$png") $png"
done
for png in icons/*.png; do
  echo "$(identify -format '%wx%h' "$png") $png"
done
echo "win32/app.ico: $(identify -format '%wx%h ' win32/app.ico)"
