#!/bin/sh
# Runs a test program under a virtual X server of its own, for tests that need a real X
# clipboard or window system. Exits 77 (CTest's skip code here) when xvfb-run is missing.
#   tests/support/run_under_xvfb.sh PROGRAM [ARGUMENTS...]
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed (Debian package xvfb, listed in tools/packages.sh)"
    exit 77
fi
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
