#!/usr/bin/env bash
# Whole-process render figures under Xvfb at 1080x1920 with Mesa's llvmpipe, one JSON line per
# process: the defaults first, then one setting changed at a time.
# Usage: scripts/bench_render.sh [build-dir] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --build "$build" --target render_bench >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1
unset LP_NUM_THREADS
run() {
  xvfb-run -a -s "-screen 0 1080x1920x24" "$build/render_bench" --seconds "$seconds" "$@" 2>/dev/null
}
for scene in Demo Gallery; do
  run --scene "$scene"
  run --scene "$scene" --skip off
  run --scene "$scene" --skip off --threads -1
  run --scene "$scene" --skip off --threads 0
  run --scene "$scene" --skip off --scale 0.5
  run --scene "$scene" --skip off --scale 0.5 --ui scaled
  run --scene "$scene" --skip off --scale 0.75 --ui scaled
  run --scene "$scene" --skip off --filter nearest
done
run --scene Gallery --content game
run --scene Gallery --release off
