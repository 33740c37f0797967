#!/usr/bin/env bash
# Installs what is missing for building and testing, then configures and builds
# everything (programs, tests, benchmarks) into build/. The runnable folder with the
# programs and the sample course is build/ulix/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --test
./scripts/fetch-ruffle.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
