#pragma once
// Which of a region's bases has the most room for one more unit of a branch: what the AI asks before
// it buys a unit to be built at a base.
class CUnitList;
class CWorld;

// The region's placed base (a live structure whose type serves `branch`, 0..3, and has slots) whose
// hex has the most free places: the slots of the hex's bases of the branch, minus the branch's count of
// the hex's facility, minus the region's units hosted there (CountRegionUnits). A hex with fewer places
// than units scores the shortfall divided by the base's slots. The first base of the unit list wins a
// tie; null when no base qualifies. Walks the unit list under the units lock; an AI thread holds the
// simulation lock around the call, so the records do not change under it.
CUnitList* FindBestUnitForTask(CWorld& world, int region, int branch);
