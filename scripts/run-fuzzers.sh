#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS (default 60) each, from its written seeds
# (tests/fuzz/corpus/<subject>/), its hand-made seeds (tests/fuzz/inputs/<subject>/), the content and
# fixture folders it reads (below) and kept crash inputs (tests/fuzz/regressions/<subject>/). New
# inputs go to a temporary folder, never into the tree. Usage: run-fuzzers.sh <build folder>
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The folders of the content and of the test fixtures that hold files a target reads.
seed_folders() {
  case "$1" in
    screen) echo content/HAPS tests/fixtures/screens tests/fixtures/input ;;
    font_list) echo content/Localize/LOCALEN/FONTS ;;
    image) echo content/GRAPHICS content/Localize/LOCALEN/GRAPHICS ;;
    mesh) echo tests/fixtures/meshes ;;
    interface_tables) echo content/INI tests/fixtures/input ;;
  esac
}

status=0
for target in "$build"/fuzz_*; do
  subject=${target##*/fuzz_}
  echo "== $subject: ${seconds}s"
  mkdir -p "$work/$subject"
  dirs=("$work/$subject")
  for folder in "tests/fuzz/corpus/$subject" "tests/fuzz/inputs/$subject" $(seed_folders "$subject") \
                "tests/fuzz/regressions/$subject"; do
    [ -d "$root/$folder" ] && dirs+=("$root/$folder")
  done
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
