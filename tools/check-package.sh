#!/usr/bin/env bash
# Checks the Debian package as a user would install it: builds it, unpacks it into a scratch
# root, validates its menu entries and metainfo, runs the unpacked command-line tool on the
# unpacked example database, starts both unpacked window programs on a virtual display from an
# empty folder with HOME in the scratch folder, and checks that nothing was written inside the
# unpacked tree and that Sorvel2's settings landed in that HOME.
#   tools/check-package.sh [BUILD_DIR]
set -euo pipefail
self=$(realpath "$0")

# The window part runs again under xvfb-run: tools/check-package.sh --under-x ROOT SCRATCH
if [ "${1:-}" = --under-x ]; then
  root=$2 scratch=$3
  bin=$root/usr/bin data=$root/usr/share/sorvel

  # Starts a program in the background and waits until a visible window whose title matches
  # the pattern is on the display; the program must still be running then. Leaves its id in
  # $started.
  show_window() {
    local pattern=$1
    shift
    "$@" >"$scratch/window.log" 2>&1 &
    started=$!
    if ! timeout 60 xdotool search --sync --onlyvisible --name "$pattern" >/dev/null; then
      echo "FAIL: no window \"$pattern\" from $*" >&2
      cat "$scratch/window.log" >&2
      kill "$started" 2>/dev/null || true
      exit 1
    fi
    kill -0 "$started" || { echo "FAIL: $* ended after showing its window" >&2; exit 1; }
  }
  close_window() {
    kill "$started"
    wait "$started" || true
  }

  cd "$scratch/plain"
  # Started with the example database, Sorvel2 loads it as its load command does and keeps it
  # as the default in the user's settings file.
  show_window 'Расчет допустимого объема размещения отходов' "$bin/Sorvel2" "$data/example.dat"
  settings=$HOME/.config/Sorvel2/Sorvely.ini
  for _ in $(seq 50); do [ -s "$settings" ] && break; sleep 0.2; done
  close_window
  grep -qxF "DataBase=$data/example.dat" "$settings" ||
    { echo "FAIL: $settings does not name the example database" >&2; exit 1; }
  # Started again with nothing, it finds that settings file.
  show_window 'Расчет допустимого объема размещения отходов' "$bin/Sorvel2"
  close_window
  show_window '^Form1$' "$bin/sorvel"
  close_window
  exit 0
fi

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)

cmake --build "$build" --target package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$(ls "$build"/sorvel_"$version"_*.deb)
echo "Checking $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir -p "$root" "$scratch/plain" "$scratch/home"
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin data=$root/usr/share/sorvel

fail() { echo "FAIL: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

expected=(
  usr/bin/Sorvel2 usr/bin/sorvel usr/bin/sorvel2-cli
  usr/share/sorvel/ChItems.itm usr/share/sorvel/example.dat
  usr/share/applications/org.sorvel.Sorvel2.desktop usr/share/applications/org.sorvel.sorvel.desktop
  usr/share/icons/hicolor/scalable/apps/org.sorvel.Sorvel2.svg
  usr/share/icons/hicolor/scalable/apps/org.sorvel.sorvel.svg
  usr/share/metainfo/org.sorvel.Sorvel2.metainfo.xml usr/share/metainfo/org.sorvel.sorvel.metainfo.xml
  usr/share/man/man1/sorvel2-cli.1
  usr/share/doc/sorvel/guide/index.md usr/share/doc/sorvel/guide/method-placement.md
)
[ -e "$build/bin/sorvel-cli" ] && expected+=(usr/bin/sorvel-cli usr/share/man/man1/sorvel-cli.1)
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "the package lacks /$f"; done

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml

# Every file of the unpacked tree with its checksum, size and time, to compare afterwards.
snapshot() { (cd "$root" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot >"$scratch/before"

# A user's session: an empty working folder, HOME of its own, no configuration of ours.
export HOME=$scratch/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
cd "$scratch/plain"

programs=(Sorvel2 sorvel sorvel2-cli)
[ -e "$bin/sorvel-cli" ] && programs+=(sorvel-cli)
for program in "${programs[@]}"; do
  out=$("$bin/$program" --version)
  [[ $out == *"$version"* ]] || fail "$program --version says \"$out\", not $version"
done
"$bin/sorvel2-cli" report "$data/example.dat" --variant 1 --location 1 >"$scratch/report.txt"
grep -q 'РАСЧЕТ ДОПУСТИМОГО ОБЪЕМА РАЗМЕЩЕНИЯ ОТХОДОВ' "$scratch/report.txt" ||
  fail "sorvel2-cli report printed no report"
# Alone in a folder, the tool names the places it looked for the catalogue.
mkdir -p "$scratch/alone/bin"
cp "$bin/sorvel2-cli" "$scratch/alone/bin/"
if "$scratch/alone/bin/sorvel2-cli" summary "$data/example.dat" 2>"$scratch/alone.err"; then
  fail "sorvel2-cli ran without a catalogue"
fi
grep -qF "$scratch/alone/bin/ChItems.itm" "$scratch/alone.err" &&
  grep -qF "$scratch/alone/share/sorvel/ChItems.itm" "$scratch/alone.err" ||
  fail "the missing-catalogue message does not name the paths tried: $(cat "$scratch/alone.err")"

xvfb-run -a -s "-screen 0 1280x1024x24" "$self" --under-x "$root" "$scratch"

snapshot >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" || fail "something was written inside the unpacked tree"
[ -z "$(ls -A "$scratch/plain")" ] || fail "something was written in the working folder"
echo "Package check passed: $(basename "$deb")"
