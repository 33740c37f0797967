#!/usr/bin/env bash
# Sets up, builds and runs every test, headless: without a display, a private X server
# (Xvfb) is started for the tests that drive real windows, and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] || [ -n "${ULIX_TEST_OWN_DISPLAY:-}" ]; then
  # -displayfd writes the free display number the server took.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
  [ -s "$runtime/display" ] || { echo "Xvfb did not start:" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$runtime/display")"
fi

ctest --preset release -j "$(nproc)" "$@"
