#pragma once
// Who may stand where: whether a region lets its units of a branch stand on a hex of another owner.
// The one rule that the free-unit turn (its stay permission), the base status and the arrival read.

class CRegion;

// From the region's confirmed state: its own hexes, branch 3 anywhere, unowned hexes where it opens
// them (water unless it keeps off unowned water, land where it opens unowned land), another owner's
// where its passage rules share the branch's map knowledge with that owner and do not exclude it.
bool RegionLetsUnitsStand(const CRegion& region, int branch, int hexOwner, bool water);

// Whether the region shares its map knowledge for the branch (0..2) with `other` (treaties 13 to 15):
// its passage set for the branch.
bool SharesBranchKnowledge(const CRegion& region, int branch, int other);
