#!/usr/bin/env bash
# Checks the Debian package as a user would install it: builds it, lets lintian judge it (no
# error and no warning may remain), unpacks it into a scratch root, validates its menu entries,
# metainfo and man pages, runs the unpacked command-line tool on the unpacked example database,
# starts both unpacked window programs on a virtual display from an empty folder with HOME in
# the scratch folder and drives them with keys as a new user would, and checks that nothing was
# written inside the unpacked tree, nor in that HOME outside ~/.config and ~/.local.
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
  # Types keys into the window whose title matches, as a user with that window in front.
  keys_to() {
    local pattern=$1 id
    shift
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "$pattern" | head -n 1) ||
      { echo "FAIL: no window \"$pattern\" to type into" >&2; exit 1; }
    xdotool windowfocus --sync "$id"
    for key in "$@"; do
      sleep 0.3
      xdotool key "$key"
    done
  }
  visible_windows() { xdotool search --onlyvisible --pid "$started" 2>/dev/null | wc -l; }
  # Opens a menu with `key` in the window whose title matches and waits for it on screen. A
  # loaded machine may hand the focus to the window late, so the key is tried up to five times.
  open_menu() {
    local pattern=$1 key=$2 before
    for _ in 1 2 3 4 5; do
      before=$(visible_windows)
      keys_to "$pattern" "$key"
      for _ in $(seq 10); do
        # The menu takes the keyboard once it is on screen.
        [ "$(visible_windows)" -gt "$before" ] && sleep 0.5 && return 0
        sleep 0.2
      done
    done
    echo "FAIL: $key opened no menu in \"$pattern\"" >&2
    exit 1
  }
  # Presses Return in the message box whose title matches until it has gone.
  answer_box() {
    for _ in 1 2 3 4 5; do
      keys_to "$1" Return
      for _ in $(seq 10); do
        xdotool search --onlyvisible --name "$1" >/dev/null || return 0
        sleep 0.2
      done
    done
    echo "FAIL: the box \"$1\" stayed" >&2
    exit 1
  }
  # Chooses the item with `item_key` from the menu `menu_key` opens, as a user does, to end the
  # program. A key lost on a loaded machine is pressed again, the menu closed and opened anew.
  quit_by_menu() {
    local pattern=$1 menu_key=$2 item_key=$3
    for _ in 1 2 3 4 5; do
      open_menu "$pattern" "$menu_key"
      xdotool key "$item_key"
      for _ in $(seq 10); do
        kill -0 "$started" 2>/dev/null || return 0
        sleep 0.2
      done
      xdotool key Escape
    done
  }
  # The program started last must end by itself, cleanly, within 20 s.
  await_end() {
    for _ in $(seq 100); do kill -0 "$started" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$started" 2>/dev/null; then
      kill "$started"
      echo "FAIL: $1 did not end" >&2
      exit 1
    fi
    wait "$started" || { echo "FAIL: $1 ended with an error" >&2; cat "$scratch/window.log" >&2; exit 1; }
  }
  main_window='Расчет допустимого объема размещения отходов'
  # A Russian keyboard, as the programs' users have: Alt+Ф is the key marked Ф (and A).
  setxkbmap ru

  cd "$scratch/plain"
  # A first start: no settings of the user's. The missing-database message comes first and the
  # offer of the example after it; Return answers OK, then "Да".
  show_window "$main_window" "$bin/Sorvel2"
  answer_box '^Sorvel2$'
  answer_box '^Подтверждение$'
  settings=$HOME/.config/Sorvel2/Sorvely.ini
  for _ in $(seq 50); do [ -s "$settings" ] && break; sleep 0.2; done
  grep -qxF "DataBase=$data/example.dat" "$settings" ||
    { echo "FAIL: the offer did not load the example database: $(cat "$settings" 2>&1)" >&2; exit 1; }
  # F10 opens "Файл", whose "Выход" answers to "В": the program ends and keeps its window's place.
  quit_by_menu "$main_window" F10 Cyrillic_ve
  await_end "Sorvel2, after F10 and \"Выход\","
  grep -q '^\[Window\]' "$settings" || { echo "FAIL: Sorvel2 kept no window place" >&2; exit 1; }
  # Started again with nothing, it loads the example from that settings file, without a word.
  show_window "$main_window" "$bin/Sorvel2"
  sleep 2
  if xdotool search --onlyvisible --name '^(Sorvel2|Ошибка|Подтверждение)$' >/dev/null; then
    echo "FAIL: Sorvel2 asked something at its second start" >&2
    exit 1
  fi
  close_window
  # Started with a database named, it loads that one.
  show_window "$main_window" "$bin/Sorvel2" "$data/example.dat"
  close_window

  # sorvel: Alt+Ф opens "Файл", "В" chooses "Выход"; the windows' places are kept.
  show_window '^Form1$' "$bin/sorvel"
  # Once the title screen has gone, Form1 has the focus to itself.
  for _ in $(seq 100); do
    [ "$(visible_windows)" -eq 1 ] && break
    sleep 0.2
  done
  quit_by_menu '^Form1$' alt+Cyrillic_ef Cyrillic_ve
  await_end "sorvel, after Alt+Ф and \"Выход\","
  grep -q '^\[Form1\]' "$HOME/.config/sorvel/sorvel.ini" ||
    { echo "FAIL: sorvel kept no window place" >&2; exit 1; }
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
  usr/share/doc/sorvel/copyright usr/share/doc/sorvel/changelog.gz
  usr/share/man/man1/sorvel2-cli.1.gz usr/share/man/man1/Sorvel2.1.gz usr/share/man/man1/sorvel.1.gz
  usr/share/man/ru/man1/sorvel2-cli.1.gz usr/share/man/ru/man1/Sorvel2.1.gz
  usr/share/man/ru/man1/sorvel.1.gz
  usr/share/doc/sorvel/guide/index.md usr/share/doc/sorvel/guide/method-placement.md
)
[ -e "$build/bin/sorvel-cli" ] &&
  expected+=(usr/bin/sorvel-cli usr/share/man/man1/sorvel-cli.1.gz usr/share/man/ru/man1/sorvel-cli.1.gz)
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "the package lacks /$f"; done

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml

# Debian's own judge: every error and warning fails the check; the rest is shown.
lintian_status=0
lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$deb" \
  >"$scratch/lintian.txt" 2>&1 || lintian_status=$?
cat "$scratch/lintian.txt"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings, or could not run"

# Each man page reads in man, names the guide's folder, and the Russian ones keep their Russian
# (tools/check-man-pages.sh, the man_pages test, checks the sources for warnings in both locales).
for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/ru/man1/*.1.gz; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>"$scratch/man.err") ||
    fail "man cannot show $page: $(cat "$scratch/man.err")"
  [ ! -s "$scratch/man.err" ] || fail "man warns about $page: $(cat "$scratch/man.err")"
  [[ $text == *"/usr/share/doc/sorvel/guide/"* ]] || fail "$page does not name the guide's folder"
  [[ $text != *"??"* ]] || fail "$page has lost characters (\"??\")"
done
for page in "$root"/usr/share/man/ru/man1/*.1.gz; do
  zcat "$page" | grep -q '^\.SH ОБЗОР' || fail "$page has no synopsis (ОБЗОР)"
done
if [ -e "$root/usr/share/man/ru/man1/sorvel-cli.1.gz" ]; then
  zcat "$root/usr/share/man/ru/man1/sorvel-cli.1.gz" | grep -q 'КОП' ||
    fail "ru/man1/sorvel-cli.1 lost \"КОП\""
fi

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
stray=$(cd "$HOME" && find . -mindepth 1 -maxdepth 1 ! -name .config ! -name .local)
[ -z "$stray" ] || fail "written in HOME outside ~/.config and ~/.local: $stray"
echo "Package check passed: $(basename "$deb")"
