#!/usr/bin/env bash
# Runs a fuzz target for a fixed number of inputs from a fixed seed, on a copy
# of its seed corpus, so that the inputs it adds stay in the build folder.
# Usage: run_fuzz.sh TARGET SEEDS WORKDIR RUNS
set -euo pipefail
target=$1 seeds=$2 work=$3 runs=$4
rm -rf "$work"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
cd "$work"
exec "$target" -runs="$runs" -seed=1 -max_len=8192 -timeout=10 corpus
