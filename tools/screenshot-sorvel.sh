#!/bin/sh
# Saves PNG screenshots of sorvel's windows on the default inputs, Form2 after "c учётом ветра"
# among them, under a virtual X server.
# Usage: tools/screenshot-sorvel.sh [BUILD_DIR] [OUTPUT_DIR]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
output=${2:-"$build/screenshots/sorvel"}

cmake --build "$build" --target sorvel_screenshot
mkdir -p "$output"
# A Russian system, as the program's texts and default numbers are written for one.
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$build/bin/sorvel_screenshot" "$output"
echo "Form2 after \"c учётом ветра\": $output/form2.png"

# The zone figure window for each category, its exports and the report, whose first page is
# rendered as a reader shows it.
cmake --build "$build" --target sorvel_figure_screenshot
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$build/bin/sorvel_figure_screenshot" "$output"
pdftoppm -png -r 80 -f 1 -l 1 "$output/report.pdf" "$output/report-page"
echo "Report's first page: $output/report-page-1.png"
