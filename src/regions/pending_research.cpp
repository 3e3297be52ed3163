// Stand-ins for the research entry services until they are merged.
#include "regions/region.h"
#include "regions/research_list.h"
#include "world/world.h"

// Full form: both prerequisites of the item are none, disabled or known.
bool CRegion::CanStartItem(const CWorld&, const CResearchList&) const { return true; }

// Full form: the entry becomes given (both status words), its cost 0, and the item known.
void CRegion::InitItemEntry(CWorld& world, CResearchList& entry) {
  entry.rec.workingStatus = item_status::kGiven;
  entry.rec.confirmedStatus = item_status::kGiven;
  entry.rec.cost = 0.0f;
  if (entry.rec.kind == item_kind::kTechnology) MarkTechKnown(world, static_cast<int>(entry.rec.itemIndex));
}

// Full form: a type in the table that this region's bit allows.
bool CRegion::IsUnitTypeAvailable(const CWorld& world, int typeId) const {
  if (typeId == 0) return true;
  if (typeId < 0 || static_cast<size_t>(typeId) >= world.unitTypes.size()) return false;
  return world.unitTypes[static_cast<size_t>(typeId)].regionSet.Has(regionNumber);
}
