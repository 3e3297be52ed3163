// Research and build items and the creation of units: stand-ins until these appliers are built.
// They make the counter steps of the full appliers and change nothing else.
#include "regions/region.h"
#include "world/world.h"

// Full form: creates (confirmed: also schedules) the unit with the given id. Counter step.
void CRegion::CreateUnit(CWorld&, bool confirmed, uint32_t, int, float, uint32_t, uint32_t) {
  FinishChange(confirmed);
}

// Full form: as CreateUnit, without placing the unit. Counter step.
void CRegion::CreateUnitRecord(CWorld&, bool confirmed, uint32_t, int, int32_t, uint32_t) {
  FinishChange(confirmed);
}

// Full form: moves a live unit's carried stocks into a region's stocks (called in the confirmed pass
// only); no counter step.
void CRegion::AbsorbUnitStocks(CWorld&, uint32_t, int) {}

// Full form: adds the item entry with the given id, or marks an existing one as queued. Counter step.
void CRegion::AddResearchItem(CWorld&, bool confirmed, uint32_t, int, int, uint32_t) { FinishChange(confirmed); }

// Full form: marks the item with the given id finished, with its cascade; nothing when there is none.
void CRegion::MarkItemResearched(CWorld& world, bool confirmed, uint32_t itemId, bool) {
  if (itemId == 0 || world.FindResearchItemById(itemId) == nullptr) return;
  FinishChange(confirmed);
}

// Full form: sets or clears the mask in the entry's selected status word. Counter step.
void CRegion::SetItemStatusBits(CWorld&, CResearchList&, bool confirmed, uint32_t, bool) { FinishChange(confirmed); }
