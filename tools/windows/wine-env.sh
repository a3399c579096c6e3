# Shell functions for running the Windows programs under Wine (sourced by wine-run.sh, the
# installer tests and the screenshots).

# The SDK: $SORVEL_WINDOWS_SDK, else ../shared/windows-sdk beside the repository.
sorvel_windows_sdk() {
  if [ -n "${SORVEL_WINDOWS_SDK:-}" ]; then
    echo "$SORVEL_WINDOWS_SDK"
    return
  fi
  repo=$(cd "$(dirname "$0")/../.." && pwd)
  echo "$(cd "$repo/.." && pwd)/shared/windows-sdk"
}

# Wine's settings for one prefix: quiet, no desktop integration,
# the DLLs of Qt and of the compilers on the search path, no Mono or Gecko offered.
sorvel_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
  export WINEARCH=win64
  sdk=$(sorvel_windows_sdk)
  export WINEPATH="$(sorvel_windows_path "$sdk/qt6/bin");$(sorvel_windows_path \
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(sorvel_windows_path /usr/x86_64-w64-mingw32/lib)"
  export QT_PLUGIN_PATH="$(sorvel_windows_path "$sdk/qt6/plugins")"
  # Wine keeps the QT_ variables of the Unix side from its programs and passes WINEQT_ ones
  # under their own names instead.
  local name
  for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$name=$(printenv "$name")"
  done
}

# An absolute path as Wine's programs see it: Z: is the root folder.
sorvel_windows_path() {
  echo "Z:$1" | tr / '\\'
}

# Makes the prefix once; later calls wait for the first to finish. With a second argument, a
# prefix made once (wineboot takes seconds of both cores) is copied (a fraction of a second):
# sorvel_wine_prefix PREFIX [TEMPLATE].
sorvel_wine_prefix() {
  mkdir -p "$(dirname "$1")"
  (
    flock 9
    if [ ! -f "$1/system.reg" ]; then
      if [ -n "${2:-}" ] && [ "$2" != "$1" ]; then
        sorvel_wine_prefix "$2"
        rm -rf "$1"
        cp -a "$2" "$1"
      else
        WINEPREFIX="$1" wineboot -i >/dev/null 2>&1 || true
        WINEPREFIX="$1" wineserver -w
      fi
    fi
  ) 9>"$1.lock"
}

# The C library's data for the locales the tests run Wine in, made once into FOLDER: Wine names
# the Unix files in the character set of the C library's locale, and where ru_RU.UTF-8 or
# en_US.UTF-8 is not generated (a fresh machine has neither) that is ASCII, which holds no
# Cyrillic name. LOCPATH gives Wine these, and the rest of the system is left as it is.
sorvel_wine_locales() {
  mkdir -p "$1"
  (
    flock 9
    for locale in ru_RU en_US; do
      [ -f "$1/$locale.UTF-8/LC_CTYPE" ] ||
        localedef -i "$locale" -f UTF-8 "$1/$locale.UTF-8" >/dev/null 2>&1 || true
      [ -f "$1/$locale.UTF-8/LC_CTYPE" ] || echo "cannot make the $locale.UTF-8 locale" >&2
    done
  ) 9>"$1.lock"
  export LOCPATH="$1"
}
