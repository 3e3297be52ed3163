#pragma once
// The regions that binding codes name, shared by the content refresh and the action dispatch: the
// owner of a hex cell, of a unit's hex or its destination, the regions a news item names, and the
// region a region's parent stands for. Hex owners and unit fields are read through their atomic
// loads (docs/threads.md).
class CNewsList;
class CRegion;
class CUnitList;
class CWorld;
struct HexCell;

namespace binding_regions {

int LocalNumber(const CWorld& world);
// The region a region's screens deal with in its place: its parent found by id, when that is not
// the local player's region; null when it has none.
CRegion* Overlord(CWorld& world, int number);
// The owner of a cell (its second region with `second`); null without a cell or a record.
CRegion* CellOwner(CWorld& world, const HexCell* cell, bool second);
// The owner of a unit's hex, or of its working destination (its own hex without one); null off the
// map, and null with `missing` set for a hex whose owner has no region record.
CRegion* UnitHexOwner(CWorld& world, const CUnitList& unit, bool destination, bool& missing);
// The regions of a news item: 0 its source, 1 its subject, 2 and 3 the first and second it names.
CRegion* NewsRegion(CWorld& world, const CNewsList* news, int which);

}  // namespace binding_regions
