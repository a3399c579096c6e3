#!/bin/sh
# Runs a Windows program of the cross build under Wine: wine-run.sh PREFIX SDK PROGRAM.exe ARGS...
# The prefix is made once (wineboot -i), under a lock, by whichever run comes first; Qt's and
# the compilers' DLLs are found where the SDK and Debian keep them, through WINEPATH.
set -eu
prefix=$1
export SORVEL_WINDOWS_SDK=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
sorvel_wine_env "$prefix"
sorvel_wine_prefix "$prefix"
exec wine "$@"
