// Research and build entries: their commands (384 add, 385 finished with its cascade, 386 status bits) and
// the lookups by item.
//
// An entry that the working pass of command 384 makes exists on the posting machine only until the command's
// confirmed pass takes it over: it is held back, and nothing that the confirmed copy decides sees it, so
// every machine's confirmed copy holds the same entries with the same values.
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/debug_trace.h"
#include "platform/float_mode.h"
#include "regions/technology_table.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

// True when the selected copy may see the entry.
bool SeenBy(const CResearchList& entry, bool confirmed) { return !(confirmed && entry.heldBack); }

// The entry with the id when this region owns it and the selected copy sees it.
CResearchList* OwnEntry(CWorld& world, const CRegion& region, bool confirmed, uint32_t itemId) {
  if (itemId == 0 || itemId >> 24 != region.regionNumber) return nullptr;
  CResearchList* entry = world.FindResearchItemById(itemId);
  return entry != nullptr && SeenBy(*entry, confirmed) ? entry : nullptr;
}

bool IsKnownItem(const CWorld& world, int kind, int index) {
  return PrerequisitesOfItem(world, kind, index).has_value();
}

// Gives the entry its item, id and value; the status words are the caller's.
void FillEntry(const CWorld& world, const CRegion& region, CResearchList& entry, uint32_t itemId, int kind, int index) {
  entry.rec.itemIndex = static_cast<uint32_t>(index);
  entry.rec.kind = static_cast<uint8_t>(kind);
  entry.rec.id = itemId;
  entry.rec.cost = region.GetItemValue(world, kind, index);
}

// True when finishing technology `tech` finishes the item too: an enabled technology that has it as a
// prerequisite, or a unit type in use that requires it.
bool DependsDirectlyOn(const CWorld& world, const CResearchList& entry, int tech) {
  const int index = static_cast<int>(entry.rec.itemIndex);
  if (entry.rec.kind == item_kind::kTechnology) {
    const TechRecord* record = TechInPlay(world, index);
    return record != nullptr && (record->prerequisites[0] == tech || record->prerequisites[1] == tech);
  }
  if (entry.rec.kind == item_kind::kUnitType) {
    const UnitType* type = UnitTypeInTable(world, index);
    return type != nullptr && IsBuildableType(*type) &&
           (type->requiredTechs[0] == tech || type->requiredTechs[1] == tech);
  }
  return false;
}

}  // namespace

CResearchList* CRegion::FindItemEntry(CWorld& world, bool confirmed, int index, int kind) {
  CResearchList* found = nullptr;
  world.ForEachResearchItem(regionNumber, [&](CResearchList& entry) {
    if (found == nullptr && SeenBy(entry, confirmed) && entry.rec.kind == kind &&
        entry.rec.itemIndex == static_cast<uint32_t>(index))
      found = &entry;
  });
  return found;
}

bool CRegion::IsItemEntryOpen(CWorld& world, bool confirmed, int index, int kind) {
  const CResearchList* entry = FindItemEntry(world, confirmed, index, kind);
  return entry != nullptr && entry->IsOpen(confirmed);
}

void CRegion::InitItemEntry(CWorld& world, CResearchList& entry) {
  entry.rec.workingStatus = entry.rec.confirmedStatus = item_status::kGiven;
  entry.rec.cost = 0.0f;
  const size_t at = entry.rec.itemIndex;
  if (entry.rec.kind == item_kind::kTechnology && TechInTable(world, static_cast<int>(at)) != nullptr)
    world.techs[at].knownBy.Add(regionNumber);
  else if (entry.rec.kind == item_kind::kUnitType && UnitTypeInTable(world, static_cast<int>(at)) != nullptr)
    world.unitTypes[at].regionSet.Add(regionNumber);
}

void CRegion::AddResearchItem(CWorld& world, bool confirmed, uint32_t itemId, int kind, int index, uint32_t status) {
  if (itemId == 0 || itemId >> 24 != regionNumber) {
    DebugTrace("research item %08X refused: not an id of region %d\n", itemId, regionNumber);
    return;
  }
  if (!IsKnownItem(world, kind, index)) {
    DebugTrace("research item %08X refused: no item %d of kind %d\n", itemId, index, kind);
    return;
  }
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kResearch));
    CResearchList* entry = world.FindResearchItemById(itemId);
    if (entry == nullptr) {
      auto made = std::make_unique<CResearchList>();
      {
        // The value must come out the same here as in the confirmed pass on the other machines.
        const platform::ScopedGameFloatMode gameMode;
        FillEntry(world, *this, *made, itemId, kind, index);
      }
      made->rec.confirmedStatus = status;
      made->rec.workingStatus = status | item_status::kQueued;
      made->heldBack = !confirmed;
      entry = world.AddResearchItem(std::move(made));
    } else if (confirmed && entry->heldBack) {
      // Taken over from this machine's working pass: made again as the other machines make it.
      FillEntry(world, *this, *entry, itemId, kind, index);
      entry->rec.confirmedStatus = status;
      entry->heldBack = false;
    }
    if (confirmed) entry->rec.confirmedStatus |= item_status::kQueued;
  }
  FinishChange(confirmed);
}

void CRegion::SetItemStatusBits(CWorld& world, CResearchList& entry, bool confirmed, uint32_t mask, bool set) {
  if (OwnEntry(world, *this, confirmed, entry.rec.id) != &entry) {
    DebugTrace("research item %08X: status of another region's or an unconfirmed entry not changed\n", entry.rec.id);
    return;
  }
  uint32_t& status = entry.Status(confirmed);
  status = set ? status | mask : status & ~mask;
  FinishChange(confirmed);
}

void CRegion::MarkItemResearched(CWorld& world, bool confirmed, uint32_t itemId, bool cascade) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kResearch));
  CResearchList* first = OwnEntry(world, *this, confirmed, itemId);
  if (first == nullptr) return;
  first->Status(confirmed) |= item_status::kFinished;
  // Finished technologies whose dependants are still to be looked at. An entry is marked once (it is finished
  // from then on), so prerequisite loops in the data end the cascade.
  std::vector<int> finished;
  if (cascade && first->rec.kind == item_kind::kTechnology) finished.push_back(static_cast<int>(first->rec.itemIndex));
  while (!finished.empty()) {
    const int tech = finished.back();
    finished.pop_back();
    // Each dependent item counts by its first entry, as a lookup by item finds it.
    std::set<std::pair<int, uint32_t>> looked;
    world.ForEachResearchItem(regionNumber, [&](CResearchList& entry) {
      if (!SeenBy(entry, confirmed) || !looked.emplace(entry.rec.kind, entry.rec.itemIndex).second) return;
      const uint32_t status = entry.Status(confirmed);
      if ((status & (item_status::kQueued | item_status::kUnderWay)) == 0 || (status & item_status::kFinished) != 0 ||
          !DependsDirectlyOn(world, entry, tech))
        return;
      entry.Status(confirmed) |= item_status::kFinished;
      if (entry.rec.kind == item_kind::kTechnology) finished.push_back(static_cast<int>(entry.rec.itemIndex));
    });
  }
  FinishChange(confirmed);
}
