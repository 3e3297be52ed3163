// Ids become records here: regions through the region-id index, units, research items and loans by
// walking their lists from the newest item back, with a one-entry cache per kind.
#include <algorithm>
#include <iterator>

#include "world/region_rank.h"
#include "world/world.h"

namespace {

// The last record of `list` whose id is `id`, or null.
template <typename Record>
Record* FindNewestById(const std::vector<std::unique_ptr<Record>>& list, uint32_t id) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->rec.id == id) return it->get();
  return nullptr;
}

}  // namespace

CRegion* CWorld::FindRegionById(uint32_t id) {
  if (id == 0) return playerSlots[0];
  if (id >= kRegionIdLimit) return nullptr;
  const uint16_t recordIndex = regionIdIndex[id];
  if (recordIndex != 0 && recordIndex < kRegionTableSize && regionTable[recordIndex] != nullptr)
    return regionTable[recordIndex].get();
  const int highest = HighestSlot();
  for (int slot = 0; slot <= highest; ++slot)
    if (playerSlots[slot] != nullptr && playerSlots[slot]->regionId == id) return playerSlots[slot];
  return nullptr;
}

bool CWorld::RelinkPlayerRegions() {
  playerSlots[0] = regionTable[0].get();
  int highest = 0;
  gameState.playableCount = 0;
  for (uint32_t id = 1; id < kRegionIdLimit && highest < kPlayerSlotCount - 1; ++id) {
    if (regionIdPresent[id] == 0 || regionIdIndex[id] == 0) continue;
    // Follow merged regions to the region that finally holds the id; a chain longer than the index
    // (a loop in a damaged file) is given up.
    std::vector<uint32_t> visited;
    uint32_t currentId = id;
    uint16_t recordIndex = regionIdIndex[id];
    CRegion* region = nullptr;
    for (size_t steps = 0; steps < kRegionIdLimit; ++steps) {
      if (recordIndex == 0 || recordIndex >= kRegionTableSize) break;
      region = regionTable[recordIndex].get();
      if (region == nullptr || region->regionId == currentId) break;
      visited.push_back(currentId);
      currentId = region->regionId;
      region = nullptr;
      if (currentId >= kRegionIdLimit) break;
      recordIndex = regionIdIndex[currentId];
    }
    if (region == nullptr) continue;
    for (uint32_t passed : visited) regionIdIndex[passed] = recordIndex;
    if (region->regionNumber != 0) continue;
    ++highest;
    region->regionNumber = static_cast<uint8_t>(highest);
    playerSlots[highest] = region;
    if ((region->regionFlags & region_flags::kNonPlayable) == 0 && region->parentRegion == 0) ++gameState.playableCount;
  }
  gameState.highestSlot = highest;
  const bool slotOneInUse = highest >= 1;
  gameState.localSlot = slotOneInUse ? 1 : 0;
  return slotOneInUse;
}

int CWorld::CountRegionsAbove(float RegionRecord::*field, float value, bool lowerIsBetter) {
  return RankAmongRegions(
      *this, [field](const CRegion& region) { return region.*field; }, value, lowerIsBetter);
}

CUnitList* CWorld::FindUnitById(uint32_t id) {
  if (id == 0) {
    unitCache_.Clear();
    return nullptr;
  }
  const auto live = [](const CUnitList* unit) { return (LoadUnitField(unit->rec.flags) & unit_flags::kDead) == 0; };
  if (CUnitList* cached = unitCache_.Get(id); cached != nullptr && live(cached)) return cached;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  auto [first, last] = units_.equal_range(id);
  // The newest live record of the id: a dead one awaiting reclamation is no unit any more.
  CUnitList* found = nullptr;
  for (auto it = last; it != first && found == nullptr;) {
    --it;
    if (live(it->second.get())) found = it->second.get();
  }
  // Stored under the units lock, so a unit being freed cannot be cached after it was forgotten.
  unitCache_.Set(found != nullptr ? id : 0, found);
  return found;
}

CResearchList* CWorld::FindResearchItemById(uint32_t id) {
  if (id == 0) {
    researchCache_.Clear();
    return nullptr;
  }
  if (CResearchList* cached = researchCache_.Get(id)) return cached;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kResearch));
  CResearchList* found = FindNewestById(researchLists_[id >> 24], id);
  researchCache_.Set(found != nullptr ? id : 0, found);
  return found;
}

CLoans* CWorld::FindLoanById(uint32_t id) {
  if (id == 0) {
    loanCache_.Clear();
    return nullptr;
  }
  if (CLoans* cached = loanCache_.Get(id)) return cached;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kLoans));
  CLoans* found = FindNewestById(loans_, id);
  loanCache_.Set(found != nullptr ? id : 0, found);
  return found;
}

CResearchList* CWorld::AddResearchItem(std::unique_ptr<CResearchList> item) {
  if (item == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kResearch));
  // Ascending id order, an equal id after those already listed.
  auto& list = researchLists_[item->rec.id >> 24];
  const uint32_t id = item->rec.id;
  const auto after = std::upper_bound(list.begin(), list.end(), id,
                                      [](uint32_t key, const auto& entry) { return key < entry->rec.id; });
  return list.insert(after, std::move(item))->get();
}

void CWorld::RemoveResearchItem(CResearchList* item) {
  if (item == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kResearch));
  researchCache_.Forget(item);
  auto& list = researchLists_[item->rec.id >> 24];
  std::erase_if(list, [item](const auto& entry) { return entry.get() == item; });
}

CLoans* CWorld::AddLoan(std::unique_ptr<CLoans> loan) {
  if (loan == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kLoans));
  return loans_.emplace_back(std::move(loan)).get();
}

void CWorld::RemoveLoan(CLoans* loan) {
  if (loan == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kLoans));
  loanCache_.Forget(loan);
  std::erase_if(loans_, [loan](const auto& entry) { return entry.get() == loan; });
}
