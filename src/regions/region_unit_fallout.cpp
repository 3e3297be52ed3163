// The units of a region whose standing fell (eliminated, annexed, or eliminated in a saved game at
// session start): each unit of its schedule lists is handed to the region whose land it stands on or
// belongs to, or removed.
#include <vector>

#include "platform/debug_trace.h"
#include "units/unit_change_owner.h"
#include "units/unit_removal.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSurvivesFall = 0x400;      // second flag word: the unit stays when it has no new owner
constexpr uint32_t kGoesWithAnnexation = 0x1;  // last word of the confirmed orders
constexpr int kOrderHexWord = 4;               // unit +220/+222: the hex the orders name
constexpr int kOrderLinkWord = 8;              // unit +236: a linked unit
constexpr int kScheduledKinds = 4;

int OwnerAt(CWorld& world, uint32_t position) {
  if (position == 0) return 0;
  const HexCell* hex = world.map.CellAt(position);
  return hex != nullptr ? hex->LoadOwner() : 0;
}

// The region the unit goes to: the first of these places that has an owner.
int NewOwnerOf(CWorld& world, const CRegion& region, CUnitList& unit) {
  if (region.confirmed.annexationTarget != 0) return region.confirmed.annexationTarget;
  if (const int owner = OwnerAt(world, unit.Position()); owner >= 1) return owner;
  const uint32_t link = unit.rec.carrier != 0 ? unit.rec.carrier : unit.rec.confirmedOrders.word[kOrderLinkWord];
  if (CUnitList* linked = link != 0 ? world.UnitByIdentity(link) : nullptr;
      linked != nullptr && linked->Position() != 0) {
    if (const int owner = OwnerAt(world, linked->Position()); owner >= 1) return owner;
    if (const int owner = OwnerAt(world, linked->rec.confirmedOrders.word[kOrderHexWord]); owner >= 1) return owner;
  }
  if (const int owner = OwnerAt(world, unit.rec.confirmedOrders.word[kOrderHexWord]); owner >= 1) return owner;
  const RegionState& state = region.confirmed;
  const bool hasCapital = state.capitalX != 0 || state.capitalY != 0;
  return OwnerAt(world, hasCapital ? PackHexPosition(state.capitalX, state.capitalY) : region.largestCityPosition);
}

}  // namespace

void CRegion::UpdateSchedulesAfterChange(CWorld& world, bool flag) {
  const bool unitsFall = !flag && (world.sessionSettings.setupFlags & session_setup::kRegionFallUnitDie) != 0;
  for (int table = 0; table < UnitScheduleTables::kTables; ++table) {
    for (int kind = 0; kind < kScheduledKinds; ++kind) {
      UnitScheduleList* list = world.schedules.List(table, regionNumber, kind);
      if (list == nullptr) continue;
      std::vector<CUnitList*> units;
      for (uint32_t index = 1; index < list->Count(); ++index)
        if (UnitScheduleEntry* entry = list->Entry(index); entry != nullptr && entry->unit != nullptr)
          units.push_back(entry->unit);
      for (CUnitList* unit : units) {
        const bool survives = (unit->rec.moveFlags & kSurvivesFall) != 0;
        if (unitsFall) {
          if (!survives) RemoveUnitFromGame(world, *unit, true);
          continue;
        }
        if ((unit->rec.flags & unit_flags::kCarried) != 0) {
          const uint8_t target = confirmed.annexationTarget;
          if (flag && (unit->rec.confirmedOrders.word[15] & kGoesWithAnnexation) != 0 && target != 0)
            ChangeOwner(world, *unit, target, flag);
          else
            RemoveUnitFromGame(world, *unit, true);
          continue;
        }
        const int owner = NewOwnerOf(world, *this, *unit);
        if (owner >= 1)
          ChangeOwner(world, *unit, owner, flag);
        else if (!survives)
          RemoveUnitFromGame(world, *unit, true);
      }
    }
  }
}
