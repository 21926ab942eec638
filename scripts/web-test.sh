#!/usr/bin/env bash
# The browser test: builds the browser version (scripts/web.sh, its libraries cached), serves it
# (scripts/serve-web.sh) and plays it in Debian's headless Chromium with software WebGL
# (web/test/browser-test.js): buy, merge, a run, a reload that finds the same hub, and a save of
# the desktop game (build/rollmerge, when it is built) copied into the browser's storage.
# Screenshots go to build-web/shots ($ROLLMERGE_WEB_BUILD/shots). Fails on any console error.
#
#   bash scripts/web-test.sh          # JOBS=N for the build (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
build=${ROLLMERGE_WEB_BUILD:-build-web}
bash scripts/web.sh

# puppeteer-core drives the installed Chromium; it never downloads a browser of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -f web/test/node_modules/.package-lock.json ] ||
   [ web/test/package-lock.json -nt web/test/node_modules/.package-lock.json ]; then
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi

tmp=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# A save made by the desktop game, and what the desktop game shows when it loads it.
native=()
if [ -x build/rollmerge ]; then
    build/rollmerge --headless --autoplay hub --time-scale 8 --frames 2400 --data-dir "$tmp/native" \
        >/dev/null 2>&1
    shown=$(build/rollmerge --headless --frames 70 --progress --read-only --data-dir "$tmp/native" 2>/dev/null |
        tail -1)
    level=$(sed -n 's/.* level=\([0-9]*\) .*/\1/p' <<<"$shown")
    merges=$(sed -n 's/.* merges=\([0-9]*\) .*/\1/p' <<<"$shown")
    [ -n "$level" ] && [ -n "$merges" ] || { echo "web-test: the desktop game showed no progress" >&2; exit 1; }
    native=("$tmp/native" "$level" "$merges")
else
    echo "web-test: no build/rollmerge: the desktop save is not tried"
fi

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
bash scripts/serve-web.sh "$port" "$build/site" >"$tmp/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    grep -q "serve-web:" "$tmp/serve.log" 2>/dev/null && break
    sleep 0.1
done

rm -rf "$build/shots"
node web/test/browser-test.js "http://127.0.0.1:$port/" "$build/shots" "${native[@]}"
echo "web-test: done in $(( $(date +%s) - start )) s"
