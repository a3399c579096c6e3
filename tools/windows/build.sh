#!/usr/bin/env bash
# Builds the Windows programs and their tests by cross-compiling with mingw-w64 against the
# Windows SDK, then the installer and the portable zip:
#   tools/windows/build.sh [BUILD_DIR]        (default: build-windows)
# The SDK is $SORVEL_WINDOWS_SDK, else ../shared/windows-sdk beside the repository. Without one
# it says how to make one and exits with 77 (./test counts that as skipped). SORVEL_JOBS sets
# the parallel jobs (default: every core).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build-windows}")
sdk=${SORVEL_WINDOWS_SDK:-$(cd "$repo/.." && pwd)/shared/windows-sdk}

if [ ! -f "$sdk/mingw-w64.cmake" ]; then
  cat >&2 <<MESSAGE
No Windows SDK at $sdk: the Windows build is skipped.
Make one (Qt 6.4.2 and libxlsxwriter for Windows, about an hour on two cores) with the
build-sdk.sh that comes with the SDK:
  build-sdk.sh OUT_DIR QTSVG_SOURCE_DIR
and point SORVEL_WINDOWS_SDK at OUT_DIR (or put it at ../shared/windows-sdk).
MESSAGE
  exit 77
fi

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_TOOLCHAIN_FILE="$sdk/mingw-w64.cmake" \
  -DSORVEL_BUILD_BENCH=OFF
cmake --build "$build" -j"${SORVEL_JOBS:-$(nproc)}"
# The tests' Wine prefix is made now, so that the first test does not wait for it.
"$repo/tools/windows/wine-run.sh" "$build/wine" "$sdk" cmd /c exit >/dev/null 2>&1 || true
