// The strike on the opposing bloc leader (command 189): a region with a strategic force declares war
// on the other bloc's leader, which answers in kind, and launches part of its force (as its strike
// setting says) and its launch facilities at the enemy's structures, the most valuable first.
// Everything after the declaration happens in the confirmed pass only and reads confirmed state.
#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "regions/relation_rules.h"
#include "regions/strike_launch.h"
#include "units/strike_services.h"
#include "units/unit_combat_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_stack_release.h"
#include "units/unit_transfer.h"
#include "world/command_outbox.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

using namespace relation_rules;

namespace {

constexpr int kStrikeSound = 47;
constexpr int kStrikeFanOut = 909;
constexpr int kStrikeNoticeToNeutral = 910;
constexpr uint32_t kStrikePolicyBits = 0x1002;
constexpr int kCategories = 5;
constexpr int kFacilityList = 4;

using LaunchLists = std::array<std::vector<CUnitList*>, kCategories>;

// The units stacked on `carrier`, in stack order; a damaged chain (a loop) ends the walk.
std::vector<CUnitList*> StackOf(CWorld& world, const CUnitList& carrier) {
  std::vector<CUnitList*> stack;
  for (uint32_t link = carrier.rec.stackNext; link != 0 && stack.size() < world.UnitCount();) {
    CUnitList* unit = world.UnitByIdentity(link);
    if (unit == nullptr || unit == &carrier || std::find(stack.begin(), stack.end(), unit) != stack.end()) break;
    stack.push_back(unit);
    link = unit->rec.stackNext;
  }
  return stack;
}

// The live payload a launcher carries: units of strength 1 or more in its stack that it carries.
std::vector<CUnitList*> PayloadOf(CWorld& world, const CUnitList& launcher) {
  std::vector<CUnitList*> payload;
  for (CUnitList* unit : StackOf(world, launcher))
    if (unit->rec.carrier == launcher.rec.storedIdentity && unit->rec.strength >= 1.0f) payload.push_back(unit);
  return payload;
}

bool InReserve(const CUnitList& unit) { return (unit.rec.confirmedOrders.word[15] & order_word15::kReserve) != 0; }

// A launch facility of the region: a placed, live, present structure whose type launches (a speed
// figure, flag 0x10 without 0x1000 and 0x60, hex kind 2).
bool IsLaunchFacility(const CUnitList& unit, int region) {
  const UnitType* type = unit.type;
  if (!unit.IsStructure() || !unit.IsLive() || type == nullptr || unit.IsHeldBack() || InReserve(unit) ||
      unit.rec.owner != region)
    return false;
  const uint32_t flags = type->typeFlags2;
  return type->speedFigure != 0 && (flags & 0x1000) == 0 && (flags & 0x60) == 0 && (flags & 0x10) != 0 &&
         type->hexKindByte == 2;
}

// Steps 1 and 2 of a launch: the force's own units, then the facilities, by the strike setting.
LaunchLists ChooseLaunchers(CWorld& world, CRegion& region, CUnitList& force, std::vector<CUnitList*>& payload) {
  LaunchLists lists;
  const int setting = region.confirmed.strikeSetting & 0x3;
  int counter = 0;
  for (CUnitList* unit : StackOf(world, force)) {
    if ((unit->rec.flags & unit_flags::kCarried) != 0) {
      payload.push_back(unit);
      continue;
    }
    const bool taken = counter <= setting;
    counter = counter == 3 ? 0 : counter + 1;
    if (!taken || unit->rec.category >= kCategories) continue;
    lists[unit->rec.category].push_back(unit);
    DetachFromStack(world, force, *unit);
    const float perElement = unit->type != nullptr ? unit->type->supplyCapacity : 0.0f;
    ProductStock(unit->rec) = 4.0f * unit->rec.strength * perElement;
    // The cancel clears the second hex: the launch point is written after it.
    CancelOrders(world, *unit, true);
    StoreOrderWord(unit->rec.confirmedOrders, 6, unit->Position());
  }
  if (UnitScheduleList* facilities = world.schedules.List(0, region.regionNumber, kFacilityList)) {
    for (uint32_t index = 1; index < facilities->Count(); ++index) {
      const UnitScheduleEntry* entry = facilities->Entry(index);
      if (entry == nullptr || entry->unit == nullptr || !IsLaunchFacility(*entry->unit, region.regionNumber)) continue;
      if (counter > setting) break;
      lists[kFacilityList].push_back(entry->unit);
      counter = counter == 3 ? 0 : counter + 1;
    }
  }
  return lists;
}

// Loads each payload unit onto the first launcher of a category its type may ride, in at most two
// passes over the launch lists.
void LoadPayload(CWorld& world, LaunchLists& lists, const std::vector<CUnitList*>& payload) {
  std::array<size_t, kCategories> cursors{};
  for (CUnitList* unit : payload) {
    const uint8_t rides = unit->type != nullptr ? unit->type->byte152 : 0;
    bool loaded = false;
    for (int pass = 0; pass < 2 && !loaded; ++pass) {
      for (int k = kCategories - 1; k >= 0 && !loaded; --k) {
        if ((rides & (0x10 >> (4 - k))) == 0) continue;
        // The cursor stays past the launcher that took the unit: the next payload unit goes on from there.
        for (size_t& at = cursors[static_cast<size_t>(k)]; at < lists[static_cast<size_t>(k)].size() && !loaded;) {
          CUnitList& launcher = *lists[static_cast<size_t>(k)][at++];
          SetOrderBits(unit->rec.confirmedOrders, 1, 0x80000000u);
          SetOrderByte43Value(unit->rec.confirmedOrders, 1);
          TransferWithTargetUnit(world, *unit, &launcher, false);
          loaded = unit->rec.carrier == launcher.rec.storedIdentity;
        }
      }
      if (!loaded) cursors = {};
    }
  }
}

// Sends the launchers at the targets, best first: each target takes the next launcher with a payload
// of every category; list 1's launchers fly to the target's hex themselves.
void AssignTargets(CWorld& world, LaunchLists& lists, const std::vector<StrikeTarget>& targets,
                   CommandOutbox& declarations) {
  std::array<size_t, kCategories> cursors{};
  std::array<bool, kCategories> exhausted{};
  for (const StrikeTarget& target : targets) {
    for (int k = kCategories - 1; k >= 0; --k) {
      std::vector<CUnitList*>& list = lists[static_cast<size_t>(k)];
      size_t& at = cursors[static_cast<size_t>(k)];
      if (exhausted[static_cast<size_t>(k)] || at >= list.size()) continue;
      if (PayloadOf(world, *list[at]).empty()) {
        if (++at >= list.size()) {
          if (k == 1) {
            exhausted[1] = true;
          } else {
            at = 0;
          }
          continue;
        }
        if (PayloadOf(world, *list[at]).empty()) continue;
      }
      CUnitList& launcher = *list[at];
      StoreOrderWord(launcher.rec.confirmedOrders, 7, target.unit->rec.storedIdentity);
      for (CUnitList* carried : PayloadOf(world, launcher)) {
        if (!carried->IsLive() || InReserve(*carried)) continue;
        const int stop = UpdateCarried(world, *carried, 1, &declarations);
        StoreOrderWord(carried->rec.confirmedOrders, 7, 0);
        StoreOrderWord(carried->rec.confirmedOrders, 5, 0);
        if (stop != 0) break;
      }
      if (k == 1) {
        SetOrderBits(launcher.rec.confirmedOrders, 11, 0x200);
        RedirectToHex(world, launcher, target.unit->Position(), false, true);
        SetUnitFlags(launcher.rec.moveFlags, 0x800);
        if (++at >= list.size()) exhausted[1] = true;
        break;  // the next target
      }
      if (++at >= list.size()) at = 0;
    }
  }
}

}  // namespace

void LaunchStrike(CWorld& world, CRegion& region, CUnitList& force) {
  // The launches decide on declarations of war under the units lock; a post takes the command-queue
  // lock, which comes before it, so they are posted once the lock is released.
  CommandOutbox declarations;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    std::vector<CUnitList*> payload;
    LaunchLists lists = ChooseLaunchers(world, region, force, payload);
    LoadPayload(world, lists, payload);
    AssignTargets(world, lists, ChooseStrikeTargets(world, region), declarations);
  }
  declarations.Flush(world);
}

void CRegion::StrikeOpposingBlocLeader(CWorld& world, bool confirmedPass, bool answering) {
  CUnitList* force = StrategicForceUnit(world, regionNumber);
  if (force == nullptr) return;
  WithSelectedCopy(*this, confirmedPass, [](RegionState& state) {
    state.stateFlags |= state_flags::kStrikeUnderWay;
    state.sharingFlags |= kStrikePolicyBits;
  });
  if (confirmedPass) regionFlags |= region_flags::kNeutralToBlocs;
  const uint8_t* leaders = world.gameState.blocLeaderSlots;
  const int opposing = leaders[0] == regionNumber ? leaders[1] : leaders[0];
  const bool atWar =
      WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) { return state.warSet.Has(opposing); });
  if (!atWar) DeclareWar(world, confirmedPass, opposing, false);
  if (!confirmedPass) return;

  if (!answering) {
    world.Port().PlayInterfaceSound(kStrikeSound, false);
    if (CRegion* leader = ActiveRegion(world, opposing)) {
      leader->StrikeOpposingBlocLeader(world, false, true);
      leader->StrikeOpposingBlocLeader(world, true, true);
    }
  }
  CRegion* local = world.localRegion;
  const bool localNeutral = local != nullptr && local->IsNeutralToBlocs();
  if (localNeutral && !answering && local != this)
    local->RaiseEvent(world, regionNumber, kStrikeNoticeToNeutral, nullptr, regionNumber, 0, 0, 0, 0, false);
  RaiseEventForAll(world, localNeutral ? 0 : kStrikeFanOut, kStrikeFanOut, kStrikeFanOut, kStrikeFanOut, nullptr,
                   regionNumber, static_cast<uint32_t>(opposing), 0, 0, 0);

  LaunchStrike(world, *this, *force);
  confirmed.stateFlags &= ~state_flags::kStrikeUnderWay;
  CopyToWorking(*this, [](RegionState& w, const RegionState&) { w.stateFlags &= ~state_flags::kStrikeUnderWay; });
}
