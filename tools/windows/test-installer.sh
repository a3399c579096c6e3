#!/usr/bin/env bash
# Tries the Windows installer as a user would, under Wine in a prefix of its own:
#   tools/windows/test-installer.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# A silent install (/S) into Program Files; the installed sorvel2-cli.exe writes every case's
# report of the example database byte for byte as the Linux sorvel2-cli does, and a Cyrillic
# folder takes a report and an export; the installed sorvel-cli.exe calculates the repository's
# calculation files as the Linux sorvel-cli does; on a virtual display, with Qt's Windows
# platform, Sorvel2.exe is driven by keys alone (F5, Enter, F2 into a Cyrillic folder, Alt+X)
# and saves Linux's report, and sorvel.exe starts and ends by Alt+F4; both keep their settings
# in the user's folder, never in the install folder; the uninstaller removes everything it
# installed and nothing else. SORVEL_SHOTS=FOLDER saves pictures of the screen on the way.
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
sorvel_wine_locales "$windows/wine-locales"
# The installed programs find their DLLs beside themselves, not in the SDK.
unset WINEPATH QT_PLUGIN_PATH WINEQT_PLUGIN_PATH
# A fresh prefix: a copy of the one the build tree keeps unused (made first if need be).
sorvel_wine_prefix "$work/prefix" "$windows/wine-fresh"
# Wine linked the user's Documents, Desktop and the like to the home folder of whoever made that
# prefix: here they are folders of the test's own, so what the programs save stays inside it.
user=$(id -un)
for folder in "$WINEPREFIX/drive_c/users/$user"/*; do
  if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
# A home of the test's own, for whatever the programs write there.
mkdir -p "$work/home"
export HOME=$work/home
fail() {
  echo "installer test: $*" >&2
  [ -z "${SORVEL_SHOTS:-}" ] || import -window root "$SORVEL_SHOTS/failure.png" || true
  exit 1
}

setup=$(ls "$windows"/sorvel-*-setup.exe)
# Windows asks an administrator whether to raise the installer's rights, so that it may
# install for all users, and starts it for anyone else as they are, for themselves alone.
wrestool -x --raw --type=24 "$setup" | grep -aq 'requestedExecutionLevel level="highestAvailable"' ||
  fail "the installer does not ask for the highest rights the user has"
wine "$setup" /S
wineserver -w
installed="$work/prefix/drive_c/Program Files/Sorvel"
for file in Sorvel2.exe sorvel.exe sorvel2-cli.exe sorvel-cli.exe uninstall.exe ChItems.itm \
  example.dat platforms/qwindows.dll translations/qtbase_ru.qm fonts/DejaVuSans.ttf; do
  [ -f "$installed/$file" ] || fail "$file is not installed"
done
files=$(find "$installed" -type f | wc -l)
echo "installed: $files files"
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sorvel]'
grep -qF "$uninstall_key" "$WINEPREFIX/system.reg" || fail "no uninstall entry for all users"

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

# The window programs on the virtual display, with the real platform plugin, driven by keys
# alone as a user would. Every step waits for the window or the file it expects, never a guess.
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shown() { [ -n "$(window_of "$1")" ]; }
gone() { [ -z "$(window_of "$1")" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# await WHAT TEST...: polls TEST for up to 30 s; the test fails with WHAT.
await() {
  local what=$1 _
  shift
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}
# press WINDOW KEYS...: the keys into the window whose title matches WINDOW, given the focus
# first; typed as the keyboard types them (XTEST), not sent to the window as events.
press() {
  timeout 10 xdotool windowfocus --sync "$(window_of "$1")"
  shift
  xdotool key "$@"
}
# The screen as the walk has it, when SORVEL_SHOTS names a folder for the pictures.
shot() { [ -z "${SORVEL_SHOTS:-}" ] || import -window root "$SORVEL_SHOTS/$1.png"; }

# Sorvel2.exe with a database in a Cyrillic folder of the user's documents: F5, Enter on the
# case dialog, F2 into that folder, Alt+X. The saved report holds the memo's lines as the memo
# wraps them, so at as many characters as its width takes in the font it shows; Linux's report
# of the same case, wrapped at that width, is the same file byte for byte.
folder="$WINEPREFIX/drive_c/users/$user/Documents/Полигон №1"
mkdir -p "$folder"
cp "$installed/example.dat" "$folder/Полигон №1.dat"
main='^Расчет допустимого объема размещения отходов$'
wine "$installed/Sorvel2.exe" "C:\\users\\$user\\Documents\\Полигон №1\\Полигон №1.dat" \
  >/dev/null 2>&1 &
sorvel2=$!
await "Sorvel2.exe shows no main window" shown "$main"
press "$main" F5
await "F5 shows no case dialog" shown '^Выбор данных$'
press '^Выбор данных$' Return
await "Enter does not close the case dialog" gone '^Выбор данных$'
press "$main" F2
await "F2 shows no save dialog" shown '^Сохранение отчета$'
timeout 10 xdotool windowfocus --sync "$(window_of '^Сохранение отчета$')"
timeout 10 xdotool type report
xdotool key Return
await "F2 saved no report into «$folder»" test -f "$folder/report.txt"
await "the save dialog does not close" gone '^Сохранение отчета$'
shot sorvel2-report
report="$folder/report.txt"
width=$(tr -d '\r' <"$report" | awk '{ if (length($0) > n) n = length($0) } END { print n }')
[ "$width" -ge 60 ] && [ "$width" -le 90 ] || fail "the saved report is $width characters wide"
"$linux/bin/sorvel2-cli" report "$linux/bin/example.dat" --variant 1 --location 1 \
  --width "$width" -o "$work/linux/report.txt"
# The command line's report starts with the caption, which the window shows above the memo.
tail -n +2 "$work/linux/report.txt" | cmp - "$report" ||
  fail "F2's report differs from Linux's wrapped at $width characters"
# The memo of a window of the size it first has is narrower than the report's longest lines.
"$linux/bin/sorvel2-cli" report "$linux/bin/example.dat" --variant 1 --location 1 \
  -o "$work/linux/unwrapped.txt"
[ "$(wc -l <"$report")" -gt "$(($(wc -l <"$work/linux/unwrapped.txt") - 1))" ] ||
  fail "F2's report keeps none of the memo's wrapped lines"
echo "Sorvel2.exe: F5, Enter, F2 into «Полигон №1»: Linux's report wrapped at $width characters"
press "$main" alt+x
await "Sorvel2.exe does not end after Alt+X" ended "$sorvel2"

wine "$installed/sorvel.exe" >/dev/null 2>&1 &
sorvel=$!
await "sorvel.exe shows no window" shown '^Form1$'
# Form1 takes the keys once the title screen in front of it has gone.
only_form1() { [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -eq 1 ]; }
await "sorvel.exe's title screen does not go" only_form1
shot sorvel-start
press '^Form1$' alt+F4
await "sorvel.exe does not end after Alt+F4" ended "$sorvel"
echo "sorvel.exe: started and ended by Alt+F4"

# Both ended by their own keys, so they kept their settings as they end: in the user's own
# folder, never in the install folder, even one the user may write (as a per-user install, or
# Wine's Program Files); only the portable zip's Sorvely.ini makes a copy portable.
settings="$WINEPREFIX/drive_c/users/$user/AppData/Roaming"
grep -qF "DataBase=C:/users/$user/Documents/Полигон №1/Полигон №1.dat" \
  "$settings/Sorvel2/Sorvely.ini" || fail "Sorvel2.exe kept no database in $settings/Sorvel2"
grep -q '^\[Form1\]' "$settings/sorvel/sorvel.ini" || fail "sorvel.exe kept no window place"
[ -z "$(find "$installed" -name '*.ini')" ] || fail "settings written into the install folder"
echo "settings: in the user's $(basename "$settings") folder, none in the install folder"

# Pictures for a person to look at, when asked for: the wizard on the example database (F4) and
# the installer's first page.
windows_shown() { [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -ge "$1" ]; }
if [ -n "${SORVEL_SHOTS:-}" ]; then
  wine "$installed/Sorvel2.exe" 'C:\Program Files\Sorvel\example.dat' >/dev/null 2>&1 &
  await "Sorvel2.exe shows no main window" shown "$main"
  press "$main" F4
  await "F4 shows no wizard" windows_shown 2
  sleep 1
  shot sorvel2-wizard
  wineserver -k || true
  wait || true
  wine "$setup" >/dev/null 2>&1 &
  await "the installer shows no window" windows_shown 1
  sleep 1
  shot installer-first-page
  wineserver -k || true
  wait || true
fi

wine "$installed/uninstall.exe" /AllUsers /S
wineserver -w
removed() { [ ! -e "$1" ]; }
await "the uninstaller left «$installed» behind" removed "$installed"
[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvel" ] ||
  fail "Start-menu entries left behind"
! grep -qF "$uninstall_key" "$WINEPREFIX/system.reg" || fail "the uninstall entry is left behind"
echo "uninstalled: nothing left"

# For this user alone, as a user without administrator rights installs it: into the user's
# programs folder, with the user's own Start-menu entries and uninstall entry.
wine "$setup" /S /CurrentUser
wineserver -w
own="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Sorvel"
menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sorvel"
[ "$(find "$own" -type f | wc -l)" -eq "$files" ] ||
  fail "$(find "$own" -type f | wc -l) files installed for the user, $files for all users"
for file in Sorvel2.exe sorvel.exe sorvel2-cli.exe sorvel-cli.exe uninstall.exe ChItems.itm; do
  [ -f "$own/$file" ] || fail "$file is not installed for the user"
done
for link in Sorvel2.lnk sorvel.lnk "Удалить Sorvel.lnk"; do
  [ -f "$menu/$link" ] || fail "no Start-menu entry $link for the user"
done
grep -qF "$uninstall_key" "$WINEPREFIX/user.reg" || fail "no uninstall entry for the user"
grep -qF 'uninstall.exe\" /CurrentUser /S' "$WINEPREFIX/user.reg" ||
  fail "the user's uninstall entry does not uninstall for the user"
! grep -qF "$uninstall_key" "$WINEPREFIX/system.reg" || fail "an uninstall entry for all users"
wine "$own/sorvel2-cli.exe" report --variant 2 --location 3 \
  'C:\users\'"$user"'\AppData\Local\Programs\Sorvel\example.dat' >"$work/own-report.txt"
"$linux/bin/sorvel2-cli" report --variant 2 --location 3 "$linux/bin/example.dat" |
  cmp - "$work/own-report.txt" ||
  fail "the user's sorvel2-cli.exe reports otherwise"
echo "installed for the user: $(find "$own" -type f | wc -l) files in AppData\Local\Programs\Sorvel"
wine "$own/uninstall.exe" /CurrentUser /S
wineserver -w
await "the uninstaller left «$own» behind" removed "$own"
[ ! -e "$menu" ] || fail "the user's Start-menu entries left behind"
! grep -qF "$uninstall_key" "$WINEPREFIX/user.reg" || fail "the user's uninstall entry is left behind"
echo "uninstalled for the user: nothing left"
wineserver -k || true
