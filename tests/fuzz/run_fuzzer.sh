#!/usr/bin/env bash
# Runs one fuzz target: over its seed corpus and then RUNS mutated inputs with a fixed seed,
# so that a run in the tests is the same every time. New inputs go to a scratch folder, never
# into the committed corpus; an input that crashes is kept beside the target as crash-*.
#   run_fuzzer.sh TARGET CORPUS RUNS [more libFuzzer options]
set -euo pipefail
target=$1 corpus=$2 runs=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
exec_dir=$(dirname "$target")
"$target" -seed=1 -runs="$runs" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$exec_dir/" -print_final_stats=1 "$@" "$scratch" "$corpus"
