#!/usr/bin/env bash
# Sets up, builds and starts the tutorial on the bundled sample course.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
# Started from its own folder, as from the course disc: the programs it starts find the
# clips there even before an installation has recorded where they lie.
cd build/ulix
exec ./ulix
