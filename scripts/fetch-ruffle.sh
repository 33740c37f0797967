#!/usr/bin/env bash
# Fetches the Ruffle player, which plays the Flash movies of course pages, from the npm
# registry into build-ruffle/: the version tools/ruffle/package-lock.json pins, checked
# against the hash recorded there. Nothing is fetched when that version is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
target=build-ruffle
if [ -f "$target/node_modules/@ruffle-rs/ruffle/ruffle.js" ] && cmp -s tools/ruffle/package-lock.json "$target/package-lock.json"; then
  exit 0
fi
mkdir -p "$target"
cp tools/ruffle/package.json tools/ruffle/package-lock.json "$target/"
(cd "$target" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
