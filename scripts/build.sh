#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/. The runnable folder
# with the programs and the sample course is build/ulix/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
