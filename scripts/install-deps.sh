#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Velmora need.
set -euo pipefail

packages=(
    build-essential cmake g++ clang libclang-rt-14-dev clang-format
    libglfw3-dev libglew-dev libimgui-dev libgl-dev libegl-dev libegl1-mesa-dev
    libgl1-mesa-dri libfreetype-dev libfontconfig-dev fonts-dejavu-core
    libx11-dev libpng-dev libcli11-dev libgtest-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick x11-apps
    python3-dev python3-numpy python3-pytest pybind11-dev python3-pybind11
    python3-venv python3-dask python3-distributed dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
