#!/usr/bin/env bash
# Runs every fuzzer in $1 for $2 seconds each, with a corpus folder per
# fuzzer under the build tree (seeded from fuzz/corpus/<name> when present).
set -u -o pipefail
dir=$1
seconds=$2
status=0
for f in "$dir"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  echo "== $name (${seconds}s)"
  if ! "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $seeds 2>&1 | tail -n 12; then
    status=1
  fi
done
[ $status -eq 0 ] && echo "fuzz: no crash" || echo "fuzz: FAILED"
exit $status
