#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing. Debian's apt only.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfmt-dev libgmp-dev libsqlite3-dev libfontconfig-dev zlib1g-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core xvfb xauth help2man desktop-file-utils appstream python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
