#!/usr/bin/env bash
# The committed seed corpus must be what the seed writer makes: writes the seeds afresh into a
# temporary folder and compares. Usage: check_seeds.sh <make_fuzz_seeds> <committed corpus folder>
set -euo pipefail
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$1" "$fresh"
diff -r "$fresh" "$2"
