#!/usr/bin/env bash
# Whole-process frame cost of the hub and the run against Extreme Tux Racer, windowed at
# 1080x1920 under Xvfb with Mesa's llvmpipe (see bench/README.md, "Frame cost").
# Usage: bench/frame_cost.sh [build-dir] [options of bench/frame_cost.py, e.g. --reps 5]
# Installs the peer game, xdotool and xwd (for --shots) when missing (root or sudo). Not run by CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  build=$1
  shift
fi
build=$(cd "$root" && cd "$build" && pwd)

missing=()
for p in extremetuxracer xdotool xvfb xauth libx11-dev libxext-dev x11-apps; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "frame_cost: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --build "$build" --target rollmerge hub_fixture -j4 >/dev/null
helpers=$build/frame_cost
mkdir -p "$helpers"
cc -O2 -shared -fPIC -o "$helpers/swap_count.so" "$root/bench/swap_count.c" -ldl
cc -O2 -o "$helpers/screen_watch" "$root/bench/screen_watch.c" -lX11 -lXext
work=$(mktemp -d "${TMPDIR:-/tmp}/frame_cost.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Mesa's software rasterizer, as a machine without a GPU has it.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
unset LP_NUM_THREADS  # each program chooses, or Mesa does
xvfb-run -a -s "-screen 0 1080x1920x24" \
  python3 "$root/bench/frame_cost.py" --build "$build" --helpers "$helpers" --work "$work" "$@"
