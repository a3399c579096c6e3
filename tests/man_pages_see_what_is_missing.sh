#!/bin/bash
# Makes sure that tools/check-man-pages.sh fails on pages that leave out an option or a command:
# each case edits a copy of the pages and names the complaint the check must make.
# Usage: tests/man_pages_see_what_is_missing.sh CHECK PACKAGING_MAN_FOLDER BIN_FOLDER
set -u
check=$1
man_folder=$2
bin=$3
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The Russian locale made once for every run of the check, as it would make it each time.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' &&
   localedef -i ru_RU -f UTF-8 "$scratch/ru_RU.UTF-8" 2>/dev/null; then
  export LOCPATH=$scratch
fi

# page | sed program applied to it | what the check must say
cases=(
  'ru/man1/sorvel2-cli.1|/accept\\-truncated/d|ru/man1/sorvel2-cli.1 does not document --accept-truncated'
  'man1/sorvel2-cli.1|/accept\\-truncated/d|man1/sorvel2-cli.1 does not document --accept-truncated'
  'man1/sorvel-cli.1|s/\\-\\-calculate/\\-\\-calculated/g|man1/sorvel-cli.1 does not document --calculate'
  'ru/man1/sorvel2-cli.1|s/\\-\\-output\([^\\]\)/\\-\\-output\\-dir\1/g; s/\\-\\-output$/\\-\\-output\\-dir/|ru/man1/sorvel2-cli.1 does not document --output'
  'man1/sorvel2-cli.1|s/^\.SS export$/.SS exports/|man1/sorvel2-cli.1 has no section .SS export'
)
for one in "${cases[@]}"; do
  IFS='|' read -r page edit expected <<<"$one"
  rm -rf "$scratch/man"
  cp -r "$man_folder" "$scratch/man"
  sed -i "$edit" "$scratch/man/$page"
  if cmp -s "$man_folder/$page" "$scratch/man/$page"; then
    echo "FAIL: the edit '$edit' changed nothing in $page" >&2
    status=1
    continue
  fi
  if "$check" "$scratch/man" "$bin" 2>"$scratch/err"; then
    echo "FAIL: the check passed $page after '$edit'" >&2
    status=1
  elif ! grep -qF -- "check-man-pages: $scratch/man/$expected" "$scratch/err"; then
    echo "FAIL: after '$edit' the check did not say '$expected' but: $(head -3 "$scratch/err")" >&2
    status=1
  fi
done
exit $status
