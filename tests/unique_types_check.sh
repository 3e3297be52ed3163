#!/usr/bin/env bash
# The check of type names itself: two headers defining one class name fail, naming both headers,
# while one name in a header and another in a source file pass; then the project's src/ passes.
set -u
check="$1"
source_tree="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/ok/net" "$work/twice/net"
printf 'class Reader {\n int a;\n};\nstruct Pair : Base {};\n' >"$work/ok/net/a.h"
printf 'namespace {\nclass Reader {\n};\n}\n' >"$work/ok/net/a.cpp"
"$check" "$work/ok" >"$work/ok.log" 2>&1 || fail "distinct names were refused: $(cat "$work/ok.log")"

cp "$work/ok/net/a.h" "$work/twice/net/a.h"
printf 'class Reader final {\n long b;\n};\n' >"$work/twice/net/b.h"
"$check" "$work/twice" >"$work/twice.log" 2>&1 && fail "a class defined in two headers passed"
grep -q 'Reader is defined in more than one header: net/a.h net/b.h' "$work/twice.log" ||
  fail "the report does not name both headers: $(cat "$work/twice.log")"

"$check" "$source_tree" || fail "the project's headers define a type name twice"
[ "$failures" -eq 0 ] && echo "type name check: all cases pass"
exit $((failures > 0))
