#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing,
# and any further packages named on the command line. Does nothing when all
# are there. Without apt-get it says what is missing instead.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  libhidapi-dev libudev-dev libcli11-dev nlohmann-json3-dev
  umockdev libumockdev-dev
  qt6-base-dev
  fonts-dejavu-core fonts-wqy-microhei
  desktop-file-utils appstream man-db
  "$@"
)

# Without Debian's package database, what a package brings is looked for
# directly.
present_without_dpkg() {
  case $1 in
  ninja-build) command -v ninja ;;
  g++) command -v c++ ;;
  libgtest-dev) pkg-config --exists gtest ;;
  libgmock-dev) pkg-config --exists gmock ;;
  libhidapi-dev) pkg-config --exists hidapi-hidraw ;;
  libudev-dev) pkg-config --exists libudev ;;
  umockdev) command -v umockdev-wrapper ;;
  libumockdev-dev) pkg-config --exists umockdev-1.0 ;;
  libcli11-dev) [ -f /usr/include/CLI/CLI.hpp ] || [ -f /usr/local/include/CLI/CLI.hpp ] ;;
  nlohmann-json3-dev) pkg-config --exists nlohmann_json ;;
  qt6-base-dev) pkg-config --exists Qt6Widgets ;;
  fonts-dejavu-core) find /usr/share/fonts /usr/local/share/fonts -iname 'DejaVuSans.ttf' | grep -q . ;;
  fonts-wqy-microhei) find /usr/share/fonts /usr/local/share/fonts -iname 'wqy-microhei*' | grep -q . ;;
  desktop-file-utils) command -v desktop-file-validate ;;
  appstream) command -v appstreamcli ;;
  man-db) command -v man ;;
  lib*-dev) pkg-config --exists "${1#lib}" ;;
  *) command -v "$1" ;;
  esac
} >/dev/null 2>&1

missing=()
for package in "${packages[@]}"; do
  if command -v dpkg-query >/dev/null; then
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  else
    present_without_dpkg "$package" || missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "Missing (by their Debian names): ${missing[*]}. Install them with this system's package manager." >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]})." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
