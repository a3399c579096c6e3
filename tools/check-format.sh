#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format-14 makes of it with the repository's
# .clang-format; `tools/check-format.sh --fix` rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t sources < <(find common sorvel sorvel2 tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi

if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${sources[@]}"
else
  clang-format-14 --dry-run -Werror "${sources[@]}"
  echo "Formatting: ${#sources[@]} files as .clang-format wants them."
fi
