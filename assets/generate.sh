#!/usr/bin/env bash
# Builds the skin's generator (needs libcairo2-dev and the DejaVu and Liberation
# fonts) and writes every picture, sound and preview under assets/ anew.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${MELODRIX_ASSETS_BUILD:-$here/../build-assets}"
cmake -S "$here/generator" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j"$(nproc)" --target melodrix-assets
rm -f "$here"/pictures/*.bmp "$here"/sounds/*.wav "$here"/preview/*.png "$here"/icon/*.png
"$build/melodrix-assets" "$here"
echo "Wrote $(ls "$here"/pictures/*.bmp | wc -l) pictures, $(ls "$here"/sounds/*.wav | wc -l) sounds, $(ls "$here"/preview/*.png | wc -l) previews."
