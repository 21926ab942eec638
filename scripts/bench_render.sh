#!/usr/bin/env bash
# Whole-process render figures under Xvfb at 1080x1920 with Mesa's llvmpipe.
# Usage: scripts/bench_render.sh [build-dir] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --build "$build" --target render_bench >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1
for scene in Demo Gallery; do
  for filter in linear nearest mipmap; do
    xvfb-run -a -s "-screen 0 1080x1920x24" "$build/render_bench" --scene "$scene" --filter "$filter" \
      --seconds "$seconds" 2>/dev/null
  done
done
