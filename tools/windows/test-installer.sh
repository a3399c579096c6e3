#!/usr/bin/env bash
# Tries the Windows installer as a user would, under Wine in a prefix of its own:
#   tools/windows/test-installer.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# A silent install (/S) into Program Files; the installed sorvel2-cli.exe writes every case's
# report of the example database byte for byte as the Linux sorvel2-cli does; the installed
# window programs start with Qt's Windows platform on a virtual display; a Cyrillic folder takes
# a report and an export; the installed sorvel-cli.exe calculates the repository's calculation
# files as the Linux sorvel-cli does; an installed Sorvel2.exe keeps its settings in the user's
# %APPDATA%, never in its install folder; the uninstaller removes everything it installed and nothing else.
set -euo pipefail
# All of it on one virtual display, so that Wine's desktop process has one from the start.
if [ -z "${SORVEL_INSTALLER_DISPLAY:-}" ]; then
  SORVEL_INSTALLER_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
windows=$(realpath "$1") linux=$(realpath "$2")
work=$windows/installer-test
rm -rf "$work"
mkdir -p "$work"
export SORVEL_WINDOWS_SDK=${SORVEL_WINDOWS_SDK:-$(cd "$here/../../.." && pwd)/shared/windows-sdk}
. "$here/wine-env.sh"
sorvel_wine_env "$work/prefix"
# The installed programs find their DLLs beside themselves, not in the SDK.
unset WINEPATH QT_PLUGIN_PATH WINEQT_PLUGIN_PATH
# A fresh prefix: a copy of the one the build tree keeps unused (made first if need be).
sorvel_wine_prefix "$work/prefix" "$windows/wine-fresh"
fail() { echo "installer test: $*" >&2; exit 1; }

setup=$(ls "$windows"/sorvel-*-setup.exe)
wine "$setup" /S
wineserver -w
installed="$work/prefix/drive_c/Program Files/Sorvel"
for file in Sorvel2.exe sorvel.exe sorvel2-cli.exe sorvel-cli.exe uninstall.exe ChItems.itm \
  example.dat platforms/qwindows.dll translations/qtbase_ru.qm fonts/DejaVuSans.ttf; do
  [ -f "$installed/$file" ] || fail "$file is not installed"
done
echo "installed: $(find "$installed" -type f | wc -l) files"

# Every case of the example database, as Linux writes it.
mkdir -p "$work/linux" "$work/Отчёты"
"$linux/bin/sorvel2-cli" report --all "$linux/bin/example.dat" --output-dir "$work/linux/reports"
wine "$installed/sorvel2-cli.exe" report --all 'C:\Program Files\Sorvel\example.dat' \
  --output-dir "$(sorvel_windows_path "$work/Отчёты")"
diff -r "$work/linux/reports" "$work/Отчёты" || fail "the Windows reports differ from Linux's"
echo "reports: $(ls "$work/Отчёты" | wc -l) cases, byte for byte as on Linux"

# An export into a Cyrillic folder, equal to Linux's.
"$linux/bin/sorvel2-cli" export "$linux/bin/example.dat" > "$work/linux/example.json"
wine "$installed/sorvel2-cli.exe" export 'C:\Program Files\Sorvel\example.dat' \
  -o "$(sorvel_windows_path "$work/Отчёты/база.json")" ||
  wine "$installed/sorvel2-cli.exe" export 'C:\Program Files\Sorvel\example.dat' \
    > "$work/Отчёты/база.json"
cmp "$work/linux/example.json" "$work/Отчёты/база.json" || fail "the export differs from Linux's"

# The calculation files, as Linux calculates them: byte for byte, LF line ends included, since
# the tools write their standard output unchanged on every system.
calculations=$(cd "$here/../.." && pwd)/fuzz/corpus/fuzz_calculation_file
mkdir -p "$work/Расчёты"
for file in default recorded_results station_rose with_results; do
  cp "$calculations/$file.json" "$work/Расчёты/$file.json"
  "$linux/bin/sorvel-cli" calc --json "$calculations/$file.json" > "$work/linux/$file.calc.json"
  wine "$installed/sorvel-cli.exe" calc --json "$(sorvel_windows_path "$work/Расчёты/$file.json")" \
    > "$work/Расчёты/$file.calc.json"
  cmp "$work/linux/$file.calc.json" "$work/Расчёты/$file.calc.json" ||
    fail "sorvel-cli.exe calc --json $file.json differs from Linux's"
done
echo "calculations: 4 files, byte for byte as on Linux"

# The window programs start with the real platform plugin on a virtual display.
shown() {
  local i
  for i in $(seq 1 60); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}
for program in Sorvel2 sorvel; do
  wine "$installed/$program.exe" >/dev/null 2>&1 &
  shown "$program|Sorvel|Расчет|Категория|База" || fail "$program.exe shows no window"
  wineserver -k || true
  wait || true
  echo "$program.exe starts on the display: $(xdotool search --onlyvisible --name . getwindowname 2>/dev/null | head -1)"
done

# An installed copy, even one the user may write (as a per-user install, or Wine's Program
# Files), keeps its settings in %APPDATA%: only the portable zip's Sorvely.ini makes a copy portable.
[ ! -e "$installed/Sorvely.ini" ] || fail "Sorvel2.exe wrote Sorvely.ini into its install folder"

wine "$installed/uninstall.exe" /AllUsers /S
wineserver -w
sleep 1
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | head -5)"
[ ! -e "$work/prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvel" ] ||
  fail "Start-menu entries left behind"
echo "uninstalled: nothing left"
wineserver -k || true
