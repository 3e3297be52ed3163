#!/usr/bin/env bash
# Fails, naming file and line, when a source folder includes a folder of a higher layer, or, inside
# the simulation (layer 3), a folder of a higher floor.
# Layers from the ground up: 1 platform, 2 data, 3 world units regions sim (its floors in this
# order), 4 gfx gui mapview screens sound net, 5 app (and main.cpp at the top of the tree).
# Usage: check-layers.sh [source folder]   (default: the project's src/)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

# A folder's place: its layer and, inside layer 3, its floor (3.1 world .. 3.4 sim), written as one
# number (layer x 10 + floor) so that one comparison orders both.
layer_of() {
  case $1 in
    platform) echo 10 ;;
    data) echo 20 ;;
    world) echo 31 ;;
    units) echo 32 ;;
    regions) echo 33 ;;
    sim) echo 34 ;;
    gfx|gui|mapview|screens|sound|net) echo 40 ;;
    app|.) echo 50 ;;
    *) echo 0 ;;
  esac
}

# 31 -> "layer 3.1", 40 -> "layer 4".
place_name() {
  if [ "${1:1}" = 0 ]; then echo "layer ${1:0:1}"; else echo "layer ${1:0:1}.${1:1}"; fi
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
      higher="layer"
      [ "${theirs:0:1}" = "${own:0:1}" ] && higher="floor"
      echo "$relative:$line: includes \"$target\", a higher $higher ($included is $(place_name "$theirs"), $folder is $(place_name "$own"))"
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
