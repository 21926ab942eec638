#!/usr/bin/env bash
# Windowed play check: the game of an AddressSanitizer + UBSan build plays its scripted tour
# (--autoplay tour: hub bot, every hub button and what it opens closed with the back key, a run
# paused and resumed by back, lost and left through the finish screen and the run menu, the quit
# question) in a window under Xvfb with Mesa's software GL, resized between shapes, once per
# language, several languages at a time. Fails on a sanitizer report, a crash, a hang (watchdog),
# an error line or a tour that did not get to its end.
# Usage: scripts/windowed-check.sh [build-dir] [language...]
#   build-dir defaults to build-asan; languages default to every file in data/I18N.
#   WINDOWED_JOBS (default: nproc) plays that many at once; WINDOWED_TIMEOUT (default 180) is
#   the watchdog in seconds for one play.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-asan}
shift || true
cd "$root"
game="$build/rollmerge"
[ -x "$game" ] || { echo "windowed-check: no $game (build it first)"; exit 1; }
if [ $# -gt 0 ]; then
  langs=("$@")
else
  langs=()
  for f in data/I18N/*.txt; do langs+=("$(basename "$f" .txt)"); done
fi
jobs=${WINDOWED_JOBS:-$(nproc)}
watchdog=${WINDOWED_TIMEOUT:-180}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One play; prints one line, and on failure what made it fail. Returns non-zero on failure.
play() {
  local lang=$1 slot=$2 dir="$out/$1"  # $3: which half of the hub's buttons
  mkdir -p "$dir"
  sleep "$slot"  # xvfb-run -a picks a display by probing: do not start them all at once
  local start rc=0
  start=$(date +%s)
  # Each play presses half of the hub's buttons; every button is pressed in half the languages.
  ROLLMERGE_TOUR_BUTTONS="$3/2" timeout -k 10 "$watchdog" xvfb-run -a -s "-screen 0 1280x1280x24" \
    "$game" --size 360x640 --lang "$lang" --seed 7 --autoplay tour \
    --data-dir "$dir/data" --report "$dir/report.json" >"$dir/log" 2>&1 || rc=$?
  local took=$(( $(date +%s) - start )) why=""
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then why="hang: killed by the ${watchdog} s watchdog"
  elif [ "$rc" -ne 0 ]; then why="exit code $rc"
  fi
  if grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: (Address|Undefined)' "$dir/log"; then
    why="${why:+$why; }sanitizer report"
  fi
  if grep -q '^\[error\]' "$dir/log"; then why="${why:+$why; }error lines"; fi
  if [ -z "$why" ] && ! python3 -c "import json,sys; t=json.load(open(sys.argv[1]))['tour']; sys.exit(0 if t['done'] and t['runFinished'] else 1)" "$dir/report.json" 2>/dev/null; then
    why="the tour did not get to its end"
  fi
  if [ -z "$why" ]; then
    local summary
    summary=$(python3 -c "import json,sys; t=json.load(open(sys.argv[1]))['tour']; print('%d frames, %d buttons, %d back presses, %d resizes' % (t['frames'], t['buttons'], t['backPresses'], t['resizes']))" "$dir/report.json")
    echo "windowed-check: $lang ok in ${took} s ($summary)"
    return 0
  fi
  echo "windowed-check: $lang FAILED in ${took} s: $why"
  grep -E 'ERROR: |runtime error:|SUMMARY: |^\[error\]|^    #[0-9]+ ' "$dir/log" | head -40 | sed "s/^/  $lang| /"
  echo "  $lang| ... last lines:"
  tail -n 15 "$dir/log" | sed "s/^/  $lang| /"
  return 1
}
export -f play
export out game watchdog

start=$(date +%s)
status=0
i=0
for lang in "${langs[@]}"; do
  printf '%s %s %s\n' "$lang" "$(( i < jobs ? i : 0 ))" "$(( i % 2 ))"
  i=$(( i + 1 ))
done | xargs -P "$jobs" -n 3 bash -c 'play "$0" "$1" "$2"' || status=$?
if [ "$status" -ne 0 ]; then
  echo "windowed-check: FAILED (${#langs[@]} languages, $(( $(date +%s) - start )) s)"
  exit 1
fi
echo "windowed-check: all ${#langs[@]} languages passed in $(( $(date +%s) - start )) s"
