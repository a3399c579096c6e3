#!/bin/sh
# Makes a Windows icon (16 to 256 pixels) from a program's SVG artwork:
#   create-ico.sh ARTWORK.svg OUT.ico WORK_DIR
set -eu
svg=$1 ico=$2 work=$3
mkdir -p "$work"
pngs=""
for size in 16 24 32 48 64 256; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$svg"
  pngs="$pngs $work/$size.png"
done
# The 256-pixel image stays PNG inside the icon, as Windows Vista and later read it.
icotool -c -o "$ico" $(echo "$pngs" | sed "s| $work/256.png| -r $work/256.png|")
