#!/usr/bin/env bash
# Draws the example pictures of what the clip service makes, which the clip pages show: a
# recorded sermon, three portrait clips and two square posts, in shapes and colours only (no
# words, so no font is needed). Usage: draw-after-art.sh <convert> <folder>
set -euo pipefail
convert="$1"
folder="$2"
mkdir -p "$folder"

# draw <name> <convert's arguments before the output>: written whole or not at all.
draw() {
  local name="$1"
  shift
  "$convert" "$@" -strip -quality 85 "JPEG:$folder/$name.jpg.part"
  mv "$folder/$name.jpg.part" "$folder/$name.jpg"
}

# A preacher at a lectern before a warm stage wash, 16:9.
draw sermon -size 480x270 gradient:'#3a2f55-#15141c' \
  -fill '#f2c58a' -draw 'circle 240,96 240,66' \
  -fill '#2b3e66' -draw 'roundrectangle 196,128 284,270 24,24' \
  -fill '#5a4634' -draw 'polygon 178,190 302,190 290,270 190,270'

# Portrait clips: the speaker large on a wash of their own colour, a caption bar below.
clip() {
  local number="$1" top="$2" bottom="$3"
  draw "clip-$number" -size 360x640 gradient:"$top-$bottom" \
    -fill '#f2c58a' -draw 'circle 180,250 180,180' \
    -fill '#1f2a44' -draw 'roundrectangle 90,340 270,640 60,60' \
    -fill '#ffffff' -draw 'roundrectangle 40,480 320,510 8,8' \
    -fill '#ffffffb0' -draw 'roundrectangle 70,524 290,548 8,8'
}
clip 1 '#5b3f8c' '#1b1630'
clip 2 '#8c4f3f' '#2a1712'
clip 3 '#3f7a8c' '#122529'

# Square posts: a quote's marks over lines, and a verse's open book.
draw post-quote -size 420x420 gradient:'#f5b83d-#c9752a' \
  -fill '#15140e' -draw 'roundrectangle 60,70 130,150 16,16' -draw 'roundrectangle 150,70 220,150 16,16' \
  -fill '#15140ecc' -draw 'roundrectangle 60,220 360,244 8,8' -draw 'roundrectangle 60,268 300,292 8,8' \
  -draw 'roundrectangle 60,316 330,340 8,8'
draw post-verse -size 420x420 gradient:'#1e3a5f-#0f1726' \
  -fill '#f4f4f5' -draw 'polygon 60,140 205,120 205,320 60,340' -draw 'polygon 215,120 360,140 360,340 215,320' \
  -fill '#1e3a5f' -draw 'roundrectangle 90,170 180,182 4,4' -draw 'roundrectangle 240,170 330,182 4,4' \
  -draw 'roundrectangle 90,210 180,222 4,4' -draw 'roundrectangle 240,210 330,222 4,4'
