#!/usr/bin/env bash
# Test programs build their sources in batches (one compiler run reads several test files), so a
# file-local name of one test file must never meet another's: every test file keeps its helpers in
# a namespace named after the file, never in an unnamed one, whose names a batch would share.
# Usage: check-test-namespaces.sh [tests folder]   (default: the project's tests/)
set -u
tests="${1:-$(dirname "$0")/../tests}"
failed=0
while IFS= read -r file; do
  if grep -n '^namespace {' "$file" >/dev/null; then
    line=$(grep -n '^namespace {' "$file" | head -1 | cut -d: -f1)
    stem=$(basename "$file" .cpp)
    echo "$file:$line: an unnamed namespace in a test file; name it after the file: namespace $stem {"
    failed=1
  fi
done < <(find "$tests" -name '*_test.cpp' -not -path '*/support/*' -not -path '*/shell_support/*' -not -path '*/fuzz/*' | sort)
exit $failed
