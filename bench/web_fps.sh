#!/usr/bin/env bash
# Frame rate of the browser build on software WebGL (headless Chromium, SwiftShader) in the hub
# and in a run, and the download a player makes (gzip, without and with the font for Chinese,
# Japanese and Korean, which is fetched only when such text is drawn). Needs scripts/web.sh first.
#
#   bash bench/web_fps.sh [SECONDS] [WIDTHxHEIGHT] [DEVICE_PIXEL_RATIO]
set -euo pipefail
cd "$(dirname "$0")/.."
site=build-web/site
[ -f "$site/rollmerge.wasm" ] || { echo "web_fps: build with scripts/web.sh first" >&2; exit 1; }
(cd web/test && [ -d node_modules ] || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

total=0
for f in index.html rollmerge.js rollmerge.worker.js rollmerge.wasm rollmerge.data; do
    n=$(gzip -6c "$site/$f" | wc -c)
    total=$((total + n))
    printf 'size: %-20s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$n"
done
cjk=$(gzip -6c "$site/fonts/wqy-microhei.ttc" | wc -c)
echo "size: download $total bytes gzipped ($(( total / 1024 )) KiB); the CJK font adds $cjk when fetched"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
bash scripts/serve-web.sh "$port" "$site" >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "serve-web:" "$log" && break; sleep 0.1; done
node web/test/fps.js "http://127.0.0.1:$port/" "${1:-10}" "${2:-405x720}" "${3:-1}"
