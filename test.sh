#!/usr/bin/env bash
# Builds Melodrix with warnings as errors and AddressSanitizer/UBSan, then runs every test.
# Installs missing system packages first (apt, sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DMELODRIX_WERROR=ON -DMELODRIX_SANITIZE=ON
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))" --timeout 600
