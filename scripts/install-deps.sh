#!/usr/bin/env bash
# Installs whatever the build, the game and the tests need and this machine lacks; with
# "windows", also what the Windows build, its packages and its tests under Wine need.
# Debian 12; run as root or with sudo available.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  qt6-wayland weston libegl-mesa0 openbox x11-utils
  fonts-dejavu-core fonts-liberation2
  clang clang-format libclang-rt-14-dev
  fiu-utils
  imagemagick xdotool
  desktop-file-utils appstream dpkg-dev file
)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix ninja-build nsis googletest wine64 unzip)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
