#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with the given options.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DROLLMERGE_TESTS=OFF -DROLLMERGE_BENCH=OFF
cmake --build build -j"$(nproc)" --target rollmerge
exec build/rollmerge "$@"
