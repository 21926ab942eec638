#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
#   --web  also what the browser build and its test need (scripts/web.sh, scripts/web-test.sh):
#          Emscripten, Chromium, tclsh (SQLite's generator), npm, and Debian's source lists.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libsqlite3-dev libstb-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
  clang libclang-rt-14-dev
)

if [ "$web" = 1 ]; then
  packages+=(emscripten chromium tcl xz-utils)
  # npm comes with some node builds; Debian's own node needs the separate package.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser build compiles the libraries from Debian's sources: apt needs their lists.
need_sources=0
if [ "$web" = 1 ] && ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
  need_sources=1
fi

if [ ${#missing[@]} -eq 0 ] && [ "$need_sources" = 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if [ "$need_sources" = 1 ]; then
  echo "setup: adding Debian's source lists for $(. /etc/os-release && echo "$VERSION_CODENAME")"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/rollmerge-deb-src.sources >/dev/null
fi
"${sudo_cmd[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
