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

# One pass over the tree: every source file, and every include that names a folder, as
# "file<TAB>line<TAB>included path" (line 0 for the file itself, so a file without includes is
# still seen). Paths are relative to the root.
listing=$(
  cd "$root"
  find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed -E 's|^\./(.*)$|\1\t0\t|'
  { grep -r -n -H --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' . || true; } |
    sed -E 's|^\./([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*|\1\t\2\t\3|'
)
listing=$(printf '%s\n' "$listing" | sort -t $'\t' -k1,1 -k2,2n)

# The layer of every folder that holds a file or is included, asked of the table once each.
folder_of_file() { sed -E 's|^([^/]*)/.*|\1|; t; s|.*|.|'; }
layers=$(
  { cut -f1 <<<"$listing" | folder_of_file; cut -f3 <<<"$listing" | sed -n -E 's|^([^/]+)/.*|\1|p'; } | sort -u |
    while IFS= read -r folder; do printf '%s\t%s\n' "$folder" "$(layer_of "$folder")"; done
)

awk -F'\t' '
  # 31 -> "layer 3.1", 40 -> "layer 4".
  function place(n) { return (n % 10 == 0) ? "layer " int(n / 10) : "layer " int(n / 10) "." n % 10 }
  NR == FNR { layer[$1] = $2; next }
  {
    file = $1; folder = (index(file, "/") ? substr(file, 1, index(file, "/") - 1) : ".")
    own = layer[folder] + 0
    if ($2 == 0) {
      if (own == 0) { print file ": folder '\''" folder "'\'' belongs to no layer (add it to scripts/check-layers.sh)"; failed = 1 }
      next
    }
    if (own == 0) next
    included = substr($3, 1, index($3, "/") - 1); theirs = layer[included] + 0
    if (theirs != 0 && theirs > own) {
      higher = (int(theirs / 10) == int(own / 10)) ? "floor" : "layer"
      print file ":" $2 ": includes \"" $3 "\", a higher " higher " (" included " is " place(theirs) ", " folder " is " place(own) ")"
      count++; failed = 1
    }
  }
  END {
    if (failed) { print "layer check failed: " count + 0 " upward include(s)"; exit 1 }
    print "layer check passed: no upward includes"
  }
' <(printf '%s\n' "$layers") <(printf '%s\n' "$listing")
