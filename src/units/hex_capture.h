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

// Reviews the units of the hex's owner that are bound for the hex (schedule entries recorded at it),
// of the kinds `kindFilter` names (-1 all, 2 also kind 3): reserve units whose manpower cost the
// reserve covers are woken (at most 8 of those still in reserve) or, with `handOver`, handed to
// `region` (-1: their owner); units on the map lose their waiting flag; units under repair are handed
// over with `absorb`, else given to `region` when one is named. With `absorb` the hex's centre
// structure clears its counter of the kind (all four for -1).
void ReviewUnitsBoundForHex(CWorld& world, uint32_t cell, bool absorb, bool handOver, int region, int kindFilter);

// Hands the units bound for the hex over to `region`: the review with absorb and hand-over set.
void ClaimHexForRegion(CWorld& world, uint32_t cell, int region, int kindFilter);
