#!/usr/bin/env bash
# Makes the game's pictures from the hand-drawn vector files in res/Art: the stage slideshow's
# scenes of the school (stage_*.svg, at the stage area's design size) and the menu icons
# (icon_*.svg). Nothing is downloaded. The outputs in res/Image are committed; run this only to
# remake them. Needs rsvg-convert (librsvg2-bin), pngquant and optipng.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
art="$root/res/Art"
img="$root/res/Image"
mkdir -p "$img"

# Rasterises one drawing at its own size, then shrinks the file: flat colours need few.
picture() {
  local svg=$1 colours=$2
  local png
  png="$img/$(basename "${svg%.svg}").png"
  rsvg-convert "$svg" -o "$png"
  # 98 and 99: no smaller file at that quality; the plain one stays.
  pngquant --force --skip-if-larger --quality 70-95 --speed 1 --output "$png" "$colours" "$png" || [ $? -ge 98 ]
  optipng -quiet -o5 -strip all "$png"
}

for svg in "$art"/stage_*.svg; do picture "$svg" 64; done
for svg in "$art"/icon_*.svg; do picture "$svg" 48; done
ls -l "$img"
