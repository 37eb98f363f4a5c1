#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh play|test|bench
set -euo pipefail

common=(cmake g++ make libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho)
case "${1:-play}" in
  play) want=("${common[@]}") ;;
  test) want=("${common[@]}" libgtest-dev libgmock-dev xvfb xdotool x11-apps x11-utils imagemagick xfonts-base openbox wmctrl) ;;
  bench) want=("${common[@]}" libbenchmark-dev xvfb xdotool x11-utils) ;;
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
