#!/usr/bin/env bash
# Runs every libFuzzer program of build/fuzz for FUZZ_SECONDS each (default 60), starting from
# the seed corpus fuzz/corpus/<Target>/. New inputs collect in build/fuzz/corpus/<Target>/. An
# input that makes a target fail is written to build/fuzz/crashes/<Target>/: keep it in
# fuzz/regressions/<Target>/ with the fix, and `make test` replays it from then on.
set -euo pipefail
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
status=0
for program in "$build"/fuzzers/*Fuzz; do
  name=$(basename "$program" Fuzz)
  work="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$work" "$crashes"
  log="$build/$name.log"
  echo "== $name: $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "   FAILED: see $log and $crashes/"
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "$log" | sed 's/^/   /' || true
done
exit $status
