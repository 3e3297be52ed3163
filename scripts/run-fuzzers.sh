#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS (default 60) each, from its committed seeds
# (tests/fuzz/corpus/<subject>/) and kept crash inputs (tests/fuzz/regressions/<subject>/). New
# inputs go to a temporary folder, never into the tree. Usage: run-fuzzers.sh <build folder>
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "$build"/fuzz_*; do
  subject=${target##*/fuzz_}
  echo "== $subject: ${seconds}s"
  mkdir -p "$work/$subject"
  dirs=("$work/$subject" "$root/tests/fuzz/corpus/$subject")
  [ -d "$root/tests/fuzz/regressions/$subject" ] && dirs+=("$root/tests/fuzz/regressions/$subject")
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=4096 -artifact_prefix="$work/$subject-" \
       -print_final_stats=1 "${dirs[@]}" >"$work/$subject.log" 2>&1; then
    tail -n 60 "$work/$subject.log"
    mkdir -p "$build/fuzz-crashes"
    cp "$work/$subject"-* "$build/fuzz-crashes/" 2>/dev/null || true
    echo "== $subject FAILED (crash inputs in $build/fuzz-crashes/)"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$work/$subject.log" | tail -n 2
  fi
done
exit $status
