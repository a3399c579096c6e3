# Debian packages the project needs to build, test and run; sourced by ./run and ./test.
SORVEL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine wine64 nsis icoutils zip
  nlohmann-json3-dev libcli11-dev
  clang-14 libclang-rt-14-dev clang-format-14
  xvfb xauth xclip fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  poppler-utils librsvg2-bin python3-openpyxl libreoffice-writer-nogui
  desktop-file-utils appstream locales dpkg-dev file xdotool x11-xkb-utils lintian man-db
  unzip zlib1g-dev
)

ensure_packages() {
  local missing=()
  local p
  for p in "${SORVEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
