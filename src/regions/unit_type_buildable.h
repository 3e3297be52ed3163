#pragma once
// Whether a region may build a unit type: the test behind the purchase lists and the planners.
// Reads the confirmed state of the region and the tables; changes nothing.
#include <cstdint>

class CWorld;

// What the caller asks beyond the type itself. A negative region asks about the type alone.
struct BuildableQuery {
  int region = -1;
  // The type must be available to the region (CRegion::IsUnitTypeAvailable) when true; when false
  // it must not be, nor may the region have an open research entry for it.
  bool wantAvailable = true;
  // Types whose size is below this are refused (0: no limit). The size of a one-element type of
  // category 0 or 3 or of class 8 counts a quarter.
  float sizeLimit = 0;
  // Bits by category (bit 0 for category 0, ...) that the type's category must hold (0: any).
  uint32_t categoryMask = 0;
  // The region's own limits (availability masks, technologies, level, successors) are not asked:
  // the interface's debug switch.
  bool ignoreRegionLimits = false;
};

// True when the region knows every prerequisite of the technology, and theirs, all the way down. A
// technology outside the table has none; a loop in the prerequisites ends the walk.
bool HasTechPrerequisites(CWorld& world, int region, int techId);

// True when the type may be built: a named type of a non-zero build count that is neither a
// structure nor switched off; then, for a region: a common bit of the two availability masks, the
// availability the query wants (and no open research entry when it wants none), both required
// technologies and their prerequisites known, a region level not above the type's maximum level,
// and no successor of the type that the region could build instead (asked the same way, or, when
// the query wants no availability, one the region already has or researches). A loop of successors
// in the data ends the walk. Then the size limit and the category mask.
bool IsBuildable(CWorld& world, int typeId, const BuildableQuery& query);
