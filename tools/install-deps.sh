#!/usr/bin/env bash
# Installs every Debian package the app and its tests need. Safe to run again.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-ttf-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libcurl4-openssl-dev libssl-dev libsqlite3-dev
  librsvg2-dev libpng-dev libjpeg-dev libcairo2-dev
  libtomlplusplus-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev
  libzip-dev
  fontconfig libfontconfig-dev fonts-sil-andika fonts-dejavu-core
  espeak-ng sox python3 librsvg2-bin
  clang libclang-rt-14-dev
  libwebkit2gtk-4.1-dev xvfb
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
