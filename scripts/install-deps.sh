#!/usr/bin/env bash
# Installs the Debian packages Melodrix needs, only those that are missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libpixman-1-dev libfontconfig-dev libx11-dev libxext-dev
    fonts-dejavu-core fonts-liberation2
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev libcairo2-dev fonts-liberation2
    xvfb xauth openbox
    pulseaudio pulseaudio-utils appstream desktop-file-utils dpkg-dev fakeroot
)

case "${1:-run}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
