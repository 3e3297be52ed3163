// The world's unit list and the stored identities through which unit links name units.
#include "world/world.h"

uint32_t CWorld::DrawIdentity() {
  while (nextIdentity_ == 0 || unitsByIdentity_.count(nextIdentity_) != 0) ++nextIdentity_;
  return nextIdentity_++;
}

CUnitList* CWorld::AddUnit(std::unique_ptr<CUnitList> unit) {
  if (unit == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  CUnitList* added = unit.get();
  added->rec.storedIdentity = DrawIdentity();
  unitsByIdentity_[added->rec.storedIdentity] = added;
  units_.emplace(added->rec.id, std::move(unit));
  unitsAddedSinceReclaim_ = true;
  return added;
}

void CWorld::AdoptLoadedUnits(std::vector<std::unique_ptr<CUnitList>> units) {
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  // The file's identities name the units as the writer knew them; the first unit of an identity
  // keeps it when a damaged file repeats one.
  std::unordered_map<uint32_t, CUnitList*> byFileIdentity;
  for (auto& unit : units)
    if (unit != nullptr && unit->rec.storedIdentity != 0) byFileIdentity.emplace(unit->rec.storedIdentity, unit.get());

  std::vector<CUnitList*> adopted;
  for (auto& unit : units) {
    if (unit == nullptr) continue;
    UnitRecord& rec = unit->rec;
    rec.listNextSlot = rec.listPreviousSlot = 0;
    rec.ownedTextSlot = rec.ownedBufferSlot = 0;
    rec.pathSlots[0] = rec.pathSlots[1] = 0;
    rec.hexNextSlot = rec.typeSlot = rec.scheduleSlot = rec.scheduleCountdownSlot = 0;
    unit->type = rec.typeNumber < unitTypes.size() ? &unitTypes[rec.typeNumber] : nullptr;
    adopted.push_back(unit.get());
  }
  // Fresh identities first, then every link rewritten from the old identity to the new one.
  std::unordered_map<CUnitList*, uint32_t> fresh;
  for (CUnitList* unit : adopted) {
    const uint32_t identity = DrawIdentity();
    fresh[unit] = identity;
    unitsByIdentity_[identity] = unit;
  }
  for (CUnitList* unit : adopted) {
    for (size_t offset : kUnitLinkOffsets) {
      const uint32_t old = UnitLinkAt(unit->rec, offset);
      const auto target = old != 0 ? byFileIdentity.find(old) : byFileIdentity.end();
      SetUnitLinkAt(unit->rec, offset, target != byFileIdentity.end() ? fresh[target->second] : 0);
    }
  }
  for (auto& unit : units) {
    if (unit == nullptr) continue;
    unit->rec.storedIdentity = fresh[unit.get()];
    const uint32_t id = unit->rec.id;
    units_.emplace(id, std::move(unit));
  }
  unitsAddedSinceReclaim_ = true;
}

void CWorld::RemoveUnit(CUnitList* unit) {
  if (unit == nullptr) return;
  int64_t cell = -1;
  {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kHexChains));
    cell = unit->chainCell;
  }
  if (cell >= 0) RemoveUnitFromHex(static_cast<uint32_t>(cell), *unit);
  LeaveSchedule(*unit);
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  unitCache_.Forget(unit);
  auto [first, last] = units_.equal_range(unit->rec.id);
  for (auto it = first; it != last; ++it) {
    if (it->second.get() == unit) {
      unitsByIdentity_.erase(unit->rec.storedIdentity);
      units_.erase(it);
      return;
    }
  }
}

void CWorld::RetireUnit(CUnitList& unit) {
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  unitCache_.Forget(&unit);
  if ((unit.rec.flags & unit_flags::kDead) == 0) retiredIdentities_.push_back(unit.rec.storedIdentity);
  SetUnitFlags(unit.rec.flags, unit_flags::kDead);
}

size_t CWorld::ReclaimDeadUnits() {
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  // A reader that began before a dead unit left its chain may still hold it; one that begins later
  // cannot reach it. So a moment with no reader inside is enough.
  if (unitReaders_.load() != 0) return 0;
  std::lock_guard<std::recursive_mutex> chains(Lock(WorldLock::kHexChains));
  const auto reclaimable = [](const CUnitList& unit) {
    return (unit.rec.flags & unit_flags::kDead) != 0 && unit.chainCell < 0 && unit.scheduleEntry == nullptr;
  };
  size_t freed = 0;
  if (unitsAddedSinceReclaim_) {
    unitsAddedSinceReclaim_ = false;
    for (auto it = units_.begin(); it != units_.end();) {
      CUnitList& unit = *it->second;
      if (!reclaimable(unit)) {
        ++it;
        continue;
      }
      unitCache_.Forget(&unit);
      unitsByIdentity_.erase(unit.rec.storedIdentity);
      it = units_.erase(it);
      ++freed;
    }
  }
  // A retired identity names its record until the record is freed (identities are never drawn
  // twice); one that names none any more was freed above or by RemoveUnit.
  std::erase_if(retiredIdentities_, [&](uint32_t identity) {
    const auto found = unitsByIdentity_.find(identity);
    if (found == unitsByIdentity_.end()) return true;
    CUnitList& unit = *found->second;
    if (!reclaimable(unit)) return (unit.rec.flags & unit_flags::kDead) == 0;
    unitCache_.Forget(&unit);
    unitsByIdentity_.erase(found);
    const auto [first, last] = units_.equal_range(unit.rec.id);
    for (auto it = first; it != last; ++it)
      if (it->second.get() == &unit) {
        units_.erase(it);
        break;
      }
    ++freed;
    return true;
  });
  return freed;
}

CUnitList* CWorld::UnitByIdentity(uint32_t identity) {
  if (identity == 0) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  const auto found = unitsByIdentity_.find(identity);
  if (found == unitsByIdentity_.end()) return nullptr;
  return (LoadUnitField(found->second->rec.flags) & unit_flags::kDead) == 0 ? found->second : nullptr;
}

size_t CWorld::UnitCount() {
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
  return units_.size();
}
