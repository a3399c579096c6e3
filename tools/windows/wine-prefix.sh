#!/bin/sh
# Makes the Wine prefix of a Windows build tree, once: wine-prefix.sh PREFIX SDK
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export SORVEL_WINDOWS_SDK=$2
. "$here/wine-env.sh"
sorvel_wine_env "$1"
sorvel_wine_prefix "$1"
