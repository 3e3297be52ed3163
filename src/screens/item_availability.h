#pragma once
// Where a technology or a unit type stands for the player's region, as the research and production
// panels colour it.
#include <cstdint>

class CResearchList;
class CWorld;

// Status 0..6 of an item for the local region. A technology starts at 4 when known, else 0; a unit
// type at 4 when available, 2 when an open entry exists for it, else 0. An entry (which names the
// item and its kind in place of `item` and `kind`) that is neither finished nor given gives 3 while
// under way, else 2 when its confirmed status has bit 29, else 1. A status of 1 or 2 then becomes 5
// while the region has no research capacity, and 6 while a prerequisite (a technology's two, a unit
// type's two required technologies) is unknown.
int GetItemAvailabilityFlags(CWorld& world, const CResearchList* entry, int item, int kind);
