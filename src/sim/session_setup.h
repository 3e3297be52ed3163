#pragma once
// The set-up a session's start gives a new game before its clock runs, from the session settings:
// every machine of the game runs it alike on the same loaded world. Its random draws come from one
// generator seeded by the session's shared random number (sim/session_random.h), in slot order, so
// peers whose local players differ still set up equal worlds.
#include <cstdint>

class CWorld;
class HexMap;

// The scale of the economy and production levels: 0.2, 0.5, 1, 2, 4, 6 (higher levels take the last).
float SessionLevelScale(int level);

// A start hex as the game keeps it: 0 when it lies off the map; on a wrapping map its column is
// brought in.
uint32_t StartHexOnMap(const HexMap& map, uint32_t position);

// The set-up of a game that has just been loaded and set up as a new game (window thread, before the
// session's threads start):
// - in single player the local region takes the lobby's attitude when one was chosen (its band
//   follows: 0 below -0.4, 2 above 0.4, else 1) and fills its cabinet posts afresh (its head of
//   state stays);
// - each active region of slots 1..N draws its three start draws 0..5;
// - a start event of 0 becomes 499;
// - the start stocks: the world region's divided by the economy level's scale, each active region's
//   (services apart) multiplied by the production level's, a level more for a human region when the
//   economy level is below 2;
// - the funds mode: 1 halves each active region's treasury, 3 multiplies it by 4; "debtfree:" clears
//   its national debt and debt ratio;
// - the AI-activity term d = 0.2 - level x 0.1: a human region adds it to its approvals and
//   integrities, a computer-led region subtracts it from its integrities (each clamped to 0..1);
// - the AI stance moves each computer-led region's tension, opinion and regard toward every other
//   active region by the stance's mode (1 hostile, 2 cool, 3 warm, 4 one of 0..3 per region from its
//   rounded credit rating, the session's random number and its slot), scaled by the variation level
//   (4 when option bit 31 is set) and lowered for human regions by the AI-activity term, then clamped;
// - "nounits:" removes every unit but placed structures, units flagged to stay and special units;
// - the dates: the settings' start date and the days already run, and the closing date (explicit, or
//   for game kinds 3..9 the length in months after the start, 50 years when no length is given);
// - reviews due by the start fall four years on, two days later per slot;
// - game kind 1 sets option bit 9; the session's start hex (0 when off the map) into the game state;
// - the scheduled actions due by now are caught up, without news.
void ApplySessionSetUp(CWorld& world);

// The set-up of a fresh world (a bare map, or the map editor's), which holds no game state yet: the
// hex sweep's steps per tick (cells / 720 + 1), the map-scale factors from the hex size (the first two
// the square root of a tenth of it, the third a quarter), the alliances and wars, one day per batch,
// the settings' start date when given; an eliminated region of slots 1..N hands its units on and
// leaves its slot (status 0); every active region chooses its head of state and cabinet in slot
// order, drawing from the session's shared generator; the clock one tick on with 1,439 ticks left in
// the day; the view centred on the map.
void ApplyFreshWorldSetUp(CWorld& world);
