#!/bin/sh
# Shows Sorvel2's main window under a virtual X display on a database of all 109 elements (the
# longest report), runs one calculation and saves what a user sees of the report as a document:
# file_menu.png, help_menu.png, details.png ("Сведения для отчета"), preview-1.png and
# preview-2.png (the print preview at pages 1 and 2), about.png, and report.pdf / .odt / .xlsx /
# .txt as exported, with the PDF's pages drawn by poppler as report-N.png.
#   tools/screenshot-sorvel2-documents.sh [BUILD_DIR] [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots/documents}

cmake --build "$build" --target sorvel2_document_screenshot chitems_catalogue
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bin/sorvel2_document_screenshot" "$out" "$build/bin/ChItems.itm" largest
pdftoppm -r 100 -png "$out/report.pdf" "$out/report"
