#!/usr/bin/env bash
# Sets up, builds and starts the tutorial on the bundled sample course.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/ulix/ulix
