#!/bin/sh
# Shows Sorvel2's main window on the example database under a virtual X display, runs one
# calculation and saves what a user sees: start.png (title picture), case.png (the case
# dialog) and report.png (the report).
#   tools/screenshot-sorvel2.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots}

cmake --build "$build" --target sorvel2_screenshot chitems_catalogue
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/bin/sorvel2_screenshot" "$out" "$build/bin/ChItems.itm" "$build/bin/example.dat"
