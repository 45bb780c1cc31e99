#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Playmap need.
# Skips what is already installed; uses sudo when not run as root.
#   scripts/install-deps.sh        the desktop build and its tests
#   scripts/install-deps.sh web    also the web build and its browser tests (emscripten, Chromium,
#                                  Firefox ESR with Xvfb)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev
  nlohmann-json3-dev libstb-dev libpng-dev
  libwebp-dev
  pngquant
  libsndfile1-dev
  librsvg2-bin fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format python3
  dpkg-dev file desktop-file-utils appstream groff-base
  sox
  clang-14 libclang-rt-14-dev
)

if [ "${1:-}" = "web" ]; then
  # em++ 3.1.6 with its clang 14; node-acorn for its JavaScript optimizer (see NODE_PATH in the
  # Makefile); Chromium and Firefox ESR for the browser tests, Xvfb for Firefox's window (headless
  # Firefox has no WebGL).
  packages+=(emscripten node-acorn chromium firefox-esr xvfb)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm fetches the emoji art set at build time; a Node.js from elsewhere is fine too.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
