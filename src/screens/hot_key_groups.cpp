// Hot-key groups: a number 1..255 that the player gives the units of the local region, kept in
// each unit's group byte so that a saved game keeps it. The byte is the player's own mark: only this
// thread writes it during a game, each machine for its own player's units, and the world digest
// leaves it out. It is written under the units lock with atomic stores, since a save or a digest on
// the simulation thread copies the unit records meanwhile.
#include <atomic>
#include <mutex>

#include "data/game_options.h"
#include "screens/game_interface.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

constexpr uint32_t kGroupsFromElevenBit = 1u << 24;  // "bbattlegroupten:" of options word 3
constexpr int kFirstGroup = 1;
constexpr int kFirstGroupFromEleven = 11;

uint8_t GroupOf(const CUnitList& unit) { return LoadUnitField(unit.rec.groupNumber); }
void SetGroup(CUnitList& unit, int group) {
  std::atomic_ref<uint8_t>(unit.rec.groupNumber).store(static_cast<uint8_t>(group), std::memory_order_relaxed);
}

}  // namespace

bool CGameInterface::AssignSelectionToGroup(int group, bool add) {
  if (!IsGroupNumber(group)) return false;
  CWorld& world = TheWorld();
  const int local = LocalRegionIndex(world);
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  if (!add && group != 0) {
    world.ForEachUnit([&](CUnitList& unit) {
      if (GroupOf(unit) == group && unit_reads::Owner(unit) == local) SetGroup(unit, 0);
      return true;
    });
  }
  for (uint32_t id : unitSelection.Selection()) {
    CUnitList* unit = world.FindUnitById(id);
    if (unit != nullptr && IsSelectableUnit(*unit, local)) SetGroup(*unit, group);
  }
  if (group != 0) unitGroups[static_cast<size_t>(group)].number = group;
  return true;
}

bool CGameInterface::ClearGroup(int group) {
  if (!IsGroupNumber(group)) return false;
  CWorld& world = TheWorld();
  const int local = LocalRegionIndex(world);
  world.ForEachUnit([&](CUnitList& unit) {
    if ((group == 0 || GroupOf(unit) == group) && unit_reads::Owner(unit) == local) SetGroup(unit, 0);
    return true;
  });
  if (group == 0)
    for (UnitGroupEntry& record : unitGroups) record.number = 0;
  else
    unitGroups[static_cast<size_t>(group)].number = 0;
  return true;
}

bool CGameInterface::RenumberGroup(int from, int to) {
  if (!IsGroupNumber(from) || !IsGroupNumber(to)) return false;
  if (from == 0) return true;
  CWorld& world = TheWorld();
  const int local = LocalRegionIndex(world);
  bool moved = false;
  world.ForEachUnit([&](CUnitList& unit) {
    if (GroupOf(unit) == from && IsSelectableUnit(unit, local) && !unit.IsHeldBack()) {
      SetGroup(unit, to);
      moved = true;
    }
    return true;
  });
  if (moved && to != 0) unitGroups[static_cast<size_t>(to)].number = to;
  return true;
}

bool CGameInterface::SetGroupOfUnits(std::span<const uint32_t> unitIds, int group) {
  if (!IsGroupNumber(group)) return false;
  CWorld& world = TheWorld();
  const int local = LocalRegionIndex(world);
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  for (uint32_t id : unitIds) {
    CUnitList* unit = id != 0 ? world.FindUnitById(id) : nullptr;
    if (unit != nullptr && IsSelectableUnit(*unit, local)) SetGroup(*unit, group);
  }
  if (group != 0) unitGroups[static_cast<size_t>(group)].number = group;
  return true;
}

int CGameInterface::AssignFreeGroup(std::span<const uint32_t> unitIds, int group) {
  if (!IsGroupNumber(group)) return -1;
  if (group == 0) {
    // A group is taken while its record is in use or a unit of the player's still carries it (a
    // loaded game brings its groups on the units alone).
    std::array<bool, UnitSelection::kGroups> taken{};
    for (const UnitGroupEntry& record : unitGroups)
      if (record.number != 0 && IsGroupNumber(record.number)) taken[static_cast<size_t>(record.number)] = true;
    CWorld& world = TheWorld();
    const int local = LocalRegionIndex(world);
    world.ForEachUnit([&](CUnitList& unit) {
      if (IsSelectableUnit(unit, local)) taken[GroupOf(unit)] = true;
      return true;
    });
    const bool fromEleven = (Options().flagWords[3] & kGroupsFromElevenBit) != 0;
    group = UnitSelection::kNoFreeGroup;
    for (int candidate = fromEleven ? kFirstGroupFromEleven : kFirstGroup; candidate <= UnitSelection::kLastFreeGroup;
         ++candidate) {
      if (!taken[static_cast<size_t>(candidate)]) {
        group = candidate;
        break;
      }
    }
  }
  SetGroupOfUnits(unitIds, group);
  return group;
}
