#!/usr/bin/env bash
# Builds Melodrix and starts it. Installs missing system packages first (apt, sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMELODRIX_TESTS=OFF -DMELODRIX_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/melodrix
