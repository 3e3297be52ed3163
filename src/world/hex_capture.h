#pragma once
// Taking a hex in play, with its consequences: neighbours that fall with it or stand, structures
// that change sides and lose strength, game events and AI notices, the victory hex; and the review
// of the units bound for a hex whose holder changes.
#include <cstdint>

class CWorld;

// Takes the hex for `newOwner` (or the ally its second region byte names, when liberating).
// `relationMask` holds the relations (bits of relation_mask) in which the old owner must stand to
// the taker; bit 8 (at war) makes it a war capture. `widen` lets open neighbours fall too. Quiet
// captures (placements, trades) raise no events or notices and never end the game. A `spare` word
// other than 0 keeps the treasury where it is. Returns the number of hexes taken, neighbours
// included; 0 for a cell off the map or a taker that is not an active region.
int32_t CaptureHex(CWorld& world, uint32_t cell, int newOwner, bool widen, uint32_t relationMask, int branchKind,
                   bool quiet, bool force, uint32_t spare = 0);

// Reviews the units of the hex's owner that are bound for the hex: reserve units that became
// affordable are woken, others handed to `region` (or -1 for none). `kindFilter` -1 reviews all kinds.
// Stand-in until the unit schedule review is built: it changes nothing.
void ReviewUnitsBoundForHex(CWorld& world, uint32_t cell, bool absorb, bool handOver, int region, int kindFilter);
