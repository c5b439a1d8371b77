#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian, only when something is missing:
# the Emscripten toolchain, the tools that unpack and prepare Debian source packages, the SVG
# rasteriser that makes the page's PNG icons, and Chromium. Adds Debian's source lines to apt when none are there, so `apt-get source` works.
set -euo pipefail

packages=(emscripten dpkg-dev tcl librsvg2-bin chromium fonts-wqy-microhei fonts-dejavu-core ninja-build cmake make)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

sources=/etc/apt/sources.list.d/pasture-web-src.sources
need_update=0
if ! grep -rqs '^\(Types: .*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source lines to apt ($sources)"
  "${sudo[@]}" tee "$sources" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${sudo[@]}" apt-get update -qq
fi
# The machine's own Node.js may not come from Debian; npm is only needed when none is there.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
