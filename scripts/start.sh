#!/usr/bin/env bash
# Sets up, builds and starts the tutorial on the bundled sample course: only what running
# it takes is installed, and only the programs and the course are built (into
# build-programs/, without the tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Without the registry the tutorial still runs; its Flash movies then only say that they do not play.
./scripts/fetch-ruffle.sh || echo "Проигрыватель Flash (Ruffle) не загружен: Flash-ролики уроков не будут воспроизводиться." >&2
cmake --preset programs >/dev/null
cmake --build --preset programs -j "$(nproc)"
# Started from its own folder, as from the course disc: the programs it starts find the
# clips there even before an installation has recorded where they lie.
cd build-programs/ulix
exec ./ulix
