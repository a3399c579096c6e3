#!/bin/sh
# Shows Sorvel2's main window on the example database under a virtual X display, runs one
# calculation and saves what a user sees of the report as a document: file_menu.png,
# help_menu.png, preview.png (the print preview), about.png, and report.pdf / report.odt as
# exported, with the PDF's pages drawn by poppler as report-N.png.
#   tools/screenshot-sorvel2-documents.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots/documents}

cmake --build "$build" --target sorvel2_document_screenshot chitems_catalogue
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bin/sorvel2_document_screenshot" "$out" "$build/bin/ChItems.itm" \
    "$build/bin/example.dat"
pdftoppm -r 100 -png "$out/report.pdf" "$out/report"
