#!/usr/bin/env bash
# Installs what is missing, builds everything as a player gets it (Release) and runs every test.
# Warnings stop the build; a packager's build may pass ROLLMERGE_WERROR=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DROLLMERGE_WERROR="${ROLLMERGE_WERROR:-ON}"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
