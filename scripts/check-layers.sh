#!/usr/bin/env bash
# Fails, naming file and line, when a source folder includes a folder of a higher layer.
# Layers from the ground up: 1 platform, 2 data, 3 world regions units sim,
# 4 gfx gui mapview screens sound net, 5 app (and main.cpp at the top of the tree).
# Usage: check-layers.sh [source folder]   (default: the project's src/)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

layer_of() {
  case $1 in
    platform) echo 1 ;;
    data) echo 2 ;;
    world|regions|units|sim) echo 3 ;;
    gfx|gui|mapview|screens|sound|net) echo 4 ;;
    app|.) echo 5 ;;
    *) echo 0 ;;
  esac
}

status=0
count=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  folder=${relative%%/*}
  [ "$folder" = "$relative" ] && folder=.
  own=$(layer_of "$folder")
  if [ "$own" = 0 ]; then
    echo "$relative: folder '$folder' belongs to no layer (add it to scripts/check-layers.sh)"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    included=${target%%/*}
    theirs=$(layer_of "$included")
    [ "$theirs" = 0 ] && continue
    if [ "$theirs" -gt "$own" ]; then
      echo "$relative:$line: includes \"$target\", a higher layer ($included is layer $theirs, $folder is layer $own)"
      count=$((count + 1))
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$file" \
             | sed -E 's|^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*|\1:\2|')
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$status" -ne 0 ]; then
  echo "layer check failed: $count upward include(s)"
else
  echo "layer check passed: no upward includes"
fi
exit $status
