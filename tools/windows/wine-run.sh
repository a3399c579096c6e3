#!/bin/sh
# Runs a Windows program of the cross build under Wine: wine-run.sh PREFIX SDK PROGRAM.exe ARGS...
# The prefix is made once (wineboot -i), under a lock, by whichever run comes first; Qt's and
# the compilers' DLLs are found where the SDK and Debian keep them, through WINEPATH.
set -eu
prefix=$1 locales=$1-locales
# Wine keeps the regional settings in the prefix and sets them from LANG when a program starts:
# programs started in different locales at once would change them under each other, so each
# locale has a prefix of its own, a copy of one that no program has run in.
template=$prefix-fresh
[ -n "${LANG:-}" ] && prefix="$prefix-$(printf %s "$LANG" | tr -c 'A-Za-z0-9_' _)"
export SORVEL_WINDOWS_SDK=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
sorvel_wine_env "$prefix"
sorvel_wine_locales "$locales"
sorvel_wine_prefix "$prefix" "$template"
exec wine "$@"
