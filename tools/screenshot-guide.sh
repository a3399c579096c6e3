#!/bin/sh
# Saves PNG screenshots of the guide's help window (contents, the method of Sorvel2 at its worked
# example, the wind correction's formulas, a word found) under a virtual X server.
# Usage: tools/screenshot-guide.sh [BUILD_DIR] [OUTPUT_DIR]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
output=${2:-"$build/screenshots/guide"}

cmake --build "$build" --target guide_screenshot
mkdir -p "$output"
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$build/bin/guide_screenshot" "$output"
