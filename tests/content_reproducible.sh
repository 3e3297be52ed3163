#!/usr/bin/env bash
# Runs every content tool into an empty folder and compares each file it writes with the committed
# one in content/: a tool changed without regenerating the content, or a tool whose output differs
# from run to run, fails here.
set -u
tools_dir="$1"
content="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for tool in "$tools_dir"/make_*; do
  if ! "$tool" "$work" >/dev/null; then echo "$tool failed"; status=1; fi
done
count=0
while IFS= read -r -d '' file; do
  relative="${file#"$work"/}"
  count=$((count + 1))
  if ! cmp -s "$file" "$content/$relative"; then echo "differs from content/: $relative"; status=1; fi
done < <(find "$work" -type f -print0)
[ "$count" -gt 0 ] || { echo "the tools wrote nothing"; status=1; }
exit $status
