#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the tutorial needs.
# Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git
  # window system and HTML view
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
  # video decoding and audio output
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev libsdl2-dev libpulse-dev ffmpeg
  # picture decoding
  libjpeg-dev
  # fonts with Cyrillic for the skin and the lesson pages
  fontconfig fonts-dejavu fonts-liberation2
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick procps python3-xlib openbox
  # artwork and course generators
  python3 python3-pil python3-numpy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Installing ${missing[*]} needs root; run: sudo $0" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
