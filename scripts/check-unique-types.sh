#!/usr/bin/env bash
# Fails, naming the headers, when two headers of a source tree define a class or struct of the same
# name at the top level: the linker keeps one of their inline functions for both layouts, and the
# program reads one object as the other.
# Usage: check-unique-types.sh [source folder]   (default: the project's src/)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

definitions=$(cd "$root" && grep -rHoE --include='*.h' '^(class|struct) [A-Za-z_][A-Za-z_0-9]*( final)?( *:[^{;]*)? *\{' . |
              sed -E 's|^\./||; s|:(class\|struct) ([A-Za-z_0-9]+).*| \2|' | sort -k2,2 -k1,1)
twice=$(awk '{print $2}' <<<"$definitions" | uniq -d)
[ -z "$twice" ] && exit 0
for name in $twice; do
  echo "$name is defined in more than one header: $(awk -v n="$name" '$2 == n {printf "%s ", $1}' <<<"$definitions")"
done
exit 1
