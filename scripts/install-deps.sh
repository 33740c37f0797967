#!/usr/bin/env bash
# Installs the Debian packages the tutorial needs: by default those that building and
# running it take (the compiler, the libraries, the fonts, the packaging tools);
# with --test also those of the tests and benchmarks (test frameworks, the private
# X server and its tools, the package checkers). Safe to run again: apt skips what is
# already there.
set -euo pipefail

runtime=(
  # build
  cmake ninja-build g++ pkg-config git
  # fuzz targets (libFuzzer)
  clang libclang-rt-14-dev
  # window system and HTML view
  qt6-base-dev qt6-declarative-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
  # Qt's print and file dialogs in Russian
  qt6-translations-l10n
  # video decoding and audio output
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev libsdl2-dev libpulse-dev
  # MIDI music of course pages, synthesised with a General MIDI sound font
  libfluidsynth-dev timgm6mb-soundfont
  # the pictures of those clips, drawn in windows of their own inside the shell's; the
  # desktop's scale and screens, read before the windows are made
  libxcb1-dev libxcb-shape0-dev libxcb-randr0-dev
  # picture decoding
  libjpeg-dev
  # reading the lessons aloud with the desktop's speech (loaded when first used)
  libspeechd-dev
  # the teacher's journal of the self-test's attempts, on the machine and on the school's server
  libsqlite3-dev libpq-dev
  # fonts with Cyrillic for the skin and the lesson pages
  fontconfig fonts-dejavu fonts-liberation2
  # the Debian package: its library dependencies and its archive
  dpkg-dev file
)
testing=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick procps python3-xlib openbox
  # the keyboard's and the screen reader's window tests: PDF text, a private session bus, AT-SPI
  poppler-utils dbus-daemon dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # the self-test taken with a screen reader, and the lessons read aloud with a Russian voice
  orca speech-dispatcher speech-dispatcher-espeak-ng
  # a private sound server with a null sink for the sync benchmark and the sound tests
  pulseaudio pulseaudio-utils
  # test clips, and the artwork and course generators
  ffmpeg python3 python3-pil python3-numpy
  # checks of the package, its menu entry and its metainfo
  lintian desktop-file-utils appstream
  # what the page engine sends, watched from outside
  strace
  # the store read back by the format's own editors (Wine's regedit and reg)
  wine wine64
  # the journal on a school's server: a private PostgreSQL cluster the tests start and stop
  postgresql
)

case "${1:-}" in
  "") packages=("${runtime[@]}") ;;
  --test) packages=("${runtime[@]}" "${testing[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The Ruffle player of Flash movies in pages comes from the npm registry; a machine whose npm
# came with its Node.js keeps that one.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Installing ${missing[*]} needs root; run: sudo $0 $*" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
