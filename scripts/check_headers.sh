#!/usr/bin/env bash
# Checks that every header under src/ stands alone: each is compiled by itself, twice in one
# unit (include guards), and all of them together in one unit (names that clash once another
# header is seen first, as a namespace of the run hiding one of the framework). Syntax only, so it costs a few CPU-seconds a header.
#     scripts/check_headers.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
cxx=${CXX:-c++}
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc -I/usr/include/stb \
  $(pkg-config --cflags sdl2 SDL2_mixer SDL2_ttf bullet glesv2 egl)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

headers=$(cd src && find . -name '*.h' | sed 's|^\./||' | LC_ALL=C sort)
for h in $headers; do
  unit="$work/$(echo "$h" | tr '/' '_').cpp"
  printf '#include "%s"\n#include "%s"\n' "$h" "$h" >"$unit"
done
# Together: the layers below with the run, and with the hub (the two never include each other).
lower=$(echo "$headers" | grep -v -e '^run/' -e '^hub/' -e '^app/')
for top in run hub; do
  for h in $lower $(echo "$headers" | grep "^$top/"); do printf '#include "%s"\n' "$h"; done \
    >"$work/all_${top}_headers.cpp"
done

# shellcheck disable=SC2086
if ! ls "$work"/*.cpp | xargs -P "$jobs" -I{} sh -c "$cxx $flags -x c++ {} 2>{}.log || { echo 'headers: {} fails'; head -20 {}.log; exit 1; }"; then
  echo "headers: a header does not stand alone (above)" >&2
  exit 1
fi
echo "headers: $(echo "$headers" | wc -l) headers stand alone and together"
