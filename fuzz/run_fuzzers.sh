#!/usr/bin/env bash
# Runs each fuzz target from its seed corpus for a bounded time, as many at a time as there are
# cores. Fails on a crash, a sanitizer report, a hang or memory above the bound.
# Usage: fuzz/run_fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# New corpus entries and crash inputs go to a temporary folder; the seed corpus in the
# repository is only read. A failing input is kept and its path printed.
# FUZZ_SEED picks libFuzzer's random seed: fixed by default, so that a short run in ./test
# explores the same inputs each time and a failure can be repeated; 0 draws a new one.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-30}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in "$here"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# ASan keeps up to 256 MB of freed memory in quarantine by default, which over a long run
# brings the process near the memory bound without the program holding any of it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}

# One target for its time; a failure keeps the input and the log and says where.
fuzz_one() {
  local target=$1 binary="$build/bin/$1" work
  if [ ! -x "$binary" ]; then
    echo "fuzz: $target is not built in $build" >&2
    return 1
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/sorvel-fuzz-$target.XXXXXX")
  mkdir "$work/corpus" "$work/crashes"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -print_final_stats=1
                 -seed="${FUZZ_SEED:-1}"
                 -artifact_prefix="$work/crashes/")
  [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
  # The first folder takes new entries; the repository's corpus comes second and is only read.
  if "$binary" "${options[@]}" "$work/corpus" "$here/corpus/$target" >"$work/log" 2>&1; then
    { echo "fuzz: $target for ${seconds}s"
      grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" | sed "s/^/  /"
    }
    rm -rf "$work"
  else
    { tail -n 60 "$work/log"
      echo "fuzz: $target FAILED; input and log kept in $work"
    } >&2
    return 1
  fi
}

# As many targets at a time as there are cores (FUZZ_JOBS sets it): each runs single-threaded
# for its whole time, so side by side each tries as many inputs as alone.
jobs=${FUZZ_JOBS:-$(nproc)}
marks=$(mktemp -d "${TMPDIR:-/tmp}/sorvel-fuzz-failed.XXXXXX")
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  { fuzz_one "$target" || touch "$marks/$target"; } &
done
wait
failed=()
for mark in "$marks"/*; do [ -e "$mark" ] && failed+=("$(basename "$mark")"); done
rm -rf "$marks"

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failing targets: ${failed[*]}" >&2
  exit 1
fi
