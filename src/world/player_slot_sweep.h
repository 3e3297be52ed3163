#pragma once
// The table of regions in play as a game starts: the regions a region absorbs are folded into it,
// then the regions left are numbered as player slots.
#include <cstdint>

class CWorld;

// Folds the regions that region `regionId` absorbs (its absorbedRegionIds, in order) into it, each
// absorbed region's own absorbed regions first: the absorbed region's totals move here and its id
// then names this region, or, for a "keepregion" region, it stays a region of its own with this
// one as its parent region. Each entry is cleared; an entry holding the region's own id stays. The
// id is flagged in play.
//
// Damaged data is dropped, never followed: an entry whose id names no record (index entry 0, a
// record number beyond the region table, an id beyond the index) or leads back to a region being
// folded on the way here (A absorbs B absorbs A), or to this region itself, is cleared unmerged.
void MergeAbsorbedRegions(CWorld& world, uint32_t regionId);

// Folds the absorbed regions of every region in play, then numbers the player slots in ascending
// region-id order (CWorld::RelinkPlayerRegions: every id resolved to the region that finally holds
// it, at most 255 slots, the playable count, the local slot).
void SweepPlayerSlotTables(CWorld& world);
