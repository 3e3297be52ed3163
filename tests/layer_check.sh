#!/usr/bin/env bash
# The layer check itself: a planted upward include fails naming its file and line, includes of the
# own and lower layers pass, a folder of no layer fails; inside the simulation the floors (world <
# units < regions < sim) are held the same way; then the project's src/ passes.
set -u
check="$1"
source_tree="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/ok/world" "$work/ok/units" "$work/ok/regions" "$work/ok/sim" "$work/ok/gui" "$work/ok/platform"
printf '#include "platform/files.h"\n#include "data/data_reader.h"\n#include "world/region.h"\n' >"$work/ok/world/a.h"
printf '#include "world/world.h"\n#include "units/unit_speed.h"\n' >"$work/ok/units/e.cpp"
printf '#include "units/hex_capture.h"\n#include "world/region.h"\n' >"$work/ok/regions/f.cpp"
printf '#include "regions/command_drain.h"\n#include "units/unit_tick.h"\n#include "world/world.h"\n' >"$work/ok/sim/g.cpp"
printf '#include "world/world.h"\n#include <SDL.h>\n#include "gfx/graphics.h"\n' >"$work/ok/gui/b.cpp"
printf '#include "platform/files.h"\n' >"$work/ok/platform/c.cpp"
"$check" "$work/ok" >"$work/ok.log" 2>&1 || fail "a tree of downward includes was refused: $(cat "$work/ok.log")"

cp -r "$work/ok" "$work/up"
printf '// a comment\n#include "world/hex_map.h"\n  #include "gui/screen.h"\n' >"$work/up/world/planted.cpp"
if "$check" "$work/up" >"$work/up.log" 2>&1; then
  fail "a planted upward include passed"
fi
grep -q 'world/planted.cpp:3: includes "gui/screen.h"' "$work/up.log" || fail "the report does not name the file and line: $(cat "$work/up.log")"
grep -q 'planted.cpp:2' "$work/up.log" && fail "an include of the own layer was reported"

cp -r "$work/ok" "$work/floors"
printf '#include "world/world.h"\n#include "units/unit_speed.h"\n' >"$work/floors/world/planted.cpp"
printf '#include "regions/command_intake.h"\n' >"$work/floors/units/planted.h"
printf '#include "sim/game_clock.h"\n' >"$work/floors/regions/planted.cpp"
if "$check" "$work/floors" >"$work/floors.log" 2>&1; then
  fail "a planted include of a higher floor of the simulation passed"
fi
for expected in 'world/planted.cpp:2: includes "units/unit_speed.h"' 'units/planted.h:1: includes "regions/command_intake.h"' \
                'regions/planted.cpp:1: includes "sim/game_clock.h"'; do
  grep -qF "$expected" "$work/floors.log" || fail "the floor report misses '$expected': $(cat "$work/floors.log")"
done
grep -q 'world/planted.cpp:1' "$work/floors.log" && fail "an include of the own floor was reported"
grep -q 'failed: 3 upward include(s)' "$work/floors.log" ||
  fail "the floor report counts other than the three planted includes: $(cat "$work/floors.log")"

mkdir -p "$work/stray/unknown"
printf '#include "platform/files.h"\n' >"$work/stray/unknown/d.cpp"
"$check" "$work/stray" >"$work/stray.log" 2>&1 && fail "a folder of no layer passed"

"$check" "$source_tree" || fail "the project's sources include upward"
[ "$failures" -eq 0 ] && echo "layer check: all cases pass"
exit $((failures > 0))
