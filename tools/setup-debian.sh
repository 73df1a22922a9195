#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, if any is missing.
# Safe to run again: with everything present it does nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  clang clang-tidy libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core qt6-gtk-platformtheme
  python3 python3-scikit-rf
  emscripten nodejs chromium
  g++-mingw-w64-x86-64-posix googletest wine wine64
  dpkg-dev lintian desktop-file-utils appstream shared-mime-info man-db xdg-utils
  librsvg2-bin file binutils git
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser page's packages come through npm; a nodejs build that brings
# its own npm needs no Debian npm.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
