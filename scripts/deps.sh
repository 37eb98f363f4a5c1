#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh play|test|bench
set -euo pipefail

# To build and run the game: the compiler and CMake; SDL2, SDL2_ttf, fontconfig
# and Xlib (libx11-dev comes with libsdl2-dev, and is named for our own use);
# the Japanese fonts of the dialog; the X core fonts that SDL's own message
# box draws with when the game must report a fatal error; libc6 for iconv's
# CP932 converter (gconv/CP932.so), which measures and writes the game's text.
common=(cmake g++ make libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
        fonts-ipafont-gothic fonts-ipafont-mincho xfonts-base libc6)
# The tests add GoogleTest and GoogleMock; a virtual X server (xvfb); xdotool
# for keys, clicks and window sizes; xwd (x11-apps) and xwininfo (x11-utils);
# convert and compare (imagemagick) for the screenshots; a small window
# manager (openbox) and wmctrl for close requests, stacking and focus;
# clang (clang++) and libclang-rt-14-dev (libFuzzer and clang's sanitizer
# runtimes) for the fuzz target of the settings file's reader; XTest
# (libxtst-dev) for the pilot that flies the helicopter in the menu test;
# alsa-utils for the voice samples of its speaker test, real WAV files that
# the sound loader's tests read.
# The benchmarks add Google Benchmark, and for the CPU figures in the real
# window what the tests use to find the screens: xvfb, xdotool, xwd, xprop and convert.
case "${1:-play}" in
  play) want=("${common[@]}") ;;
  test) want=("${common[@]}" libgtest-dev libgmock-dev xvfb xdotool x11-apps x11-utils imagemagick openbox wmctrl clang libclang-rt-14-dev libxtst-dev alsa-utils) ;;
  bench) want=("${common[@]}" libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick) ;;
  *) echo "usage: $0 play|test|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
