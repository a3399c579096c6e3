#!/bin/bash
# Checks the man pages in packaging/man: each English page (man1) renders in the C locale and
# each Russian one (ru/man1) in ru_RU.UTF-8 without a warning from man or groff; the English
# pages are plain ASCII, as a C locale shows them; and every command and option that a
# program's --help lists is in both of its pages.
# Usage: tools/check-man-pages.sh PACKAGING_MAN_FOLDER BIN_FOLDER
set -u
man_folder=$1
bin=$2
status=0
fail() { echo "check-man-pages: $*" >&2; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A build machine need not have the Russian locale generated: make it here from its source
# (unless the caller made it in $LOCPATH already).
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' &&
   [ ! -d "${LOCPATH:-/nonexistent}/ru_RU.UTF-8" ]; then
  localedef -i ru_RU -f UTF-8 "$scratch/ru_RU.UTF-8" 2>/dev/null ||
    { echo "check-man-pages: cannot make the ru_RU.UTF-8 locale (package locales)" >&2; exit 1; }
  export LOCPATH=$scratch
fi

# Renders `page` in `locale`; any word on stderr is a warning.
render() {
  local page=$1 locale=$2
  env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE LANG="$locale" MANWIDTH=80 man -l "$page" \
    >"$scratch/out" 2>"$scratch/err" || fail "man cannot show $page in $locale"
  [ ! -s "$scratch/err" ] || fail "man warns about $page in $locale: $(head -3 "$scratch/err")"
  [ -s "$scratch/out" ] || fail "man shows nothing of $page"
  preconv "$page" | groff -ww -man -Tutf8 -z 2>"$scratch/err" >/dev/null
  [ ! -s "$scratch/err" ] || fail "groff -ww warns about $page: $(head -3 "$scratch/err")"
}

for page in "$man_folder"/man1/*.1; do
  render "$page" C
  ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$page" ||
    fail "$page is not plain ASCII: $(LC_ALL=C grep -n '[^[:print:][:space:]]' "$page" | head -1)"
done
for page in "$man_folder"/ru/man1/*.1; do
  render "$page" ru_RU.UTF-8
done
for page in "$man_folder"/man1/*.1; do
  [ -e "$man_folder/ru/man1/${page##*/}" ] || fail "${page##*/} has no Russian page"
done

# The long options of a --help text ("  -o,--output ФАЙЛ", "  -h, --help"), one a line.
options_of() { grep -oE '^  (-[[:alnum:]], ?)?--[[:alnum:]-]+' | grep -oE -- '--[[:alnum:]-]+'; }
# The commands of a tool's --help: the lines under "Команды:".
commands_of() { sed -n '/^Команды:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' '; }

# `word` as a page's source spells it (every "-" as "\-"), as a whole option: "\-\-output" is
# not found in "\-\-output\-dir", nor "\-\-calc" in "\-\-calculate". What may follow it is a
# font or other escape ("\fR"), a blank, punctuation or the line's end.
in_pages() {
  local program=$1 word=$2
  local pattern=${word//-/\\\\-}'(\\[^-]|[^[:alnum:]\\]|$)'
  for page in "$man_folder/man1/$program.1" "$man_folder/ru/man1/$program.1"; do
    grep -qE -- "$pattern" "$page" || fail "$page does not document $word"
  done
}

# The window programs are not built without Qt Widgets; the command-line tools always are.
for program in sorvel2-cli sorvel-cli Sorvel2 sorvel; do
  if [ ! -x "$bin/$program" ]; then
    case $program in *-cli) fail "no program $bin/$program to check its pages against" ;; esac
    continue
  fi
  [ -e "$man_folder/man1/$program.1" ] || { fail "$program has no man page"; continue; }
  help=$(QT_QPA_PLATFORM=offscreen "$bin/$program" --help)
  for option in $(options_of <<<"$help"); do in_pages "$program" "$option"; done
  for command in $(commands_of <<<"$help"); do
    for page in "$man_folder/man1/$program.1" "$man_folder/ru/man1/$program.1"; do
      grep -qx "\.SS $command" "$page" || fail "$page has no section .SS $command"
    done
    for option in $(options_of <"$("$bin/$program" "$command" --help >"$scratch/help"; echo "$scratch/help")"); do
      in_pages "$program" "$option"
    done
  done
done
exit $status
