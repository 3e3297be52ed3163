#include "units/base_bound_missions.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "units/deploy_new_units.h"
#include "units/hex_entry.h"
#include "units/unit_combat_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_removal.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kTicksPerDay = 1440;
constexpr uint32_t kPreparationTicks = 720;
constexpr uint32_t kAwayFromBase = 0x1000;  // region-state flag word: a base-bound unit is out
constexpr int kKindCount = 7;               // unit kinds 0..6 (the position byte of a structure)
constexpr size_t kUnitTypeSlots = 22000;

// What makes a structure of the hex owner watch for agents: the type's second flag word without
// 0x1000, its category flags (column 94) with 0x10 but neither 0x20 nor 0x40, and its site kind
// (column 95) 4.
constexpr uint32_t kNoWatchFlag2 = 0x1000;
constexpr uint8_t kWatchCategory = 0x10;
constexpr uint8_t kNotWatchingCategories = 0x60;
constexpr uint8_t kWatchSiteKind = 4;
constexpr float kWatchStrength = 20.0f;

// The events of a mission.
namespace mission_event {
constexpr int kFoundOutOwner = 29;
constexpr int kFoundOutHexOwner = 25;
constexpr int kFoundOutWorld = 30;
constexpr int kSabotageOwner = 856, kSabotageOwnerOther = 857;
constexpr int kSabotageHexOwner = 847, kSabotageHexOwnerOther = 848;
constexpr int kTechnologyOwner = 841, kTechnologyHexOwner = 833;
constexpr int kDesignOwner = 908, kDesignHexOwner = 907;
constexpr int kShakenOwner = 890, kShakenHexOwner = 881;
constexpr int kExpired = 818;
}  // namespace mission_event

enum class Visit { kEnds, kDone, kGone };

struct MissionVisit {
  CWorld& world;
  CUnitList& unit;
  CRegion& owner;
  uint32_t hash = 0;
  uint32_t hex = 0;
  int hexOwner = 0;
  MissionRow row;
};

int OwnerOfHex(const CWorld& world, uint32_t hex) {
  const HexCell* cell = world.map.CellAt(hex);
  return cell != nullptr ? cell->LoadOwner() : 0;
}

bool OnTheMap(const UnitRecord& rec) {
  return (rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0;
}

// The first live, typed structure on the hex, not held back, of the kind.
CUnitList* StructureOfKind(CWorld& world, uint32_t hex, uint32_t kind) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  CUnitList* found = nullptr;
  if (!cell) return found;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    if (other.IsStructure() && other.IsLive() && !other.IsHeldBack() && other.rec.positionByte == kind) found = &other;
    return found == nullptr;
  });
  return found;
}

// The region-state mark of a unit out on a mission cleared in both copies.
void ClearAwayMark(CRegion& region) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  region.confirmed.stateFlags &= ~kAwayFromBase;
  region.working.stateFlags &= ~kAwayFromBase;
}

// The divisor of a chance, truncated: 0 (no chance) for anything below 1, NaN included.
uint32_t DivisorOf(float value) { return value >= 1.0f ? static_cast<uint32_t>(std::min(value, 4.0e9f)) : 0; }

uint16_t CounterUnits(float strength) { return static_cast<uint16_t>(std::clamp(strength, 0.0f, 65535.0f)); }

// Once per mission: what the unit does not need stays home as a new unit of its kind, and the
// strength out on missions is counted.
void Prepare(MissionVisit& visit) {
  CUnitList& unit = visit.unit;
  UnitRecord& rec = unit.rec;
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  const float cost = visit.row.strengthCost;
  if (rec.strength > cost) {
    std::vector<CUnitList*> made;
    DeployNewUnits(visit.world, rec.owner, kMissionUnitType, 1, unit.Position(), false, &made);
    if (!made.empty()) {
      CUnitList& stays = *made.front();
      stays.rec.strength = rec.strength - cost;
      stays.rec.fullStrength = rec.fullStrength - cost;
      stays.rec.positionByte = rec.positionByte;
      // It shares the unit's base, wherever the unit is sent from.
      const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
      StoreOrderWord(stays.rec.confirmedOrders, w::kBaseHex, base);
      StoreOrderWord(stays.rec.workingOrders, w::kBaseHex, base);
      rec.strength = rec.fullStrength = cost;
    }
  }
  visit.owner.missionCounter = static_cast<uint16_t>(std::min(visit.owner.missionCounter + CounterUnits(cost), 65535));
  ClearAwayMark(visit.owner);
  SetOrderBits(rec.confirmedOrders, w::kMask, kMissionPrepared);
}

// The watch the hex owner keeps on the hex: its watching structures and its base-bound units.
float WatchOn(CWorld& world, uint32_t hex, int hexOwner) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  float watch = 0.0f;
  if (!cell) return watch;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    const UnitRecord& rec = other.rec;
    if (rec.owner != hexOwner || !other.IsLive() || !OnTheMap(rec) || (rec.flags & unit_flags::kCarried) != 0)
      return true;
    if (other.IsStructure() && other.type != nullptr) {
      const UnitType& type = *other.type;
      if ((type.typeFlags2 & kNoWatchFlag2) == 0 && (type.byte162 & kWatchCategory) != 0 &&
          (type.byte162 & kNotWatchingCategories) == 0 && type.byte163 == kWatchSiteKind)
        watch += kWatchStrength;
    }
    if ((rec.flags & unit_flags::kBaseBound) != 0) watch += rec.strength;
    return true;
  });
  return watch;
}

// The detection roll. A unit without readiness cannot be found out: no roll divides by it.
bool FoundOut(MissionVisit& visit) {
  const float watch = WatchOn(visit.world, visit.hex, visit.hexOwner);
  const uint32_t threshold = watch > 0.0f ? static_cast<uint32_t>(4.0f * watch) + 20 : 0;
  const uint32_t range = DivisorOf(QualityA(visit.unit.rec) * 500000.0f);
  return range != 0 && visit.hash % range <= threshold;
}

void RaiseOn(CWorld& world, int region, int id, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4) {
  if (CRegion* receiver = world.PlayerRegion(region); receiver != nullptr)
    receiver->RaiseEvent(world, region, id, nullptr, p1, p2, p3, p4, 0, false);
}

void Expose(MissionVisit& visit) {
  CWorld& world = visit.world;
  CRegion& owner = visit.owner;
  const int ownerNumber = owner.regionNumber;
  CRegion* hexOwner = world.PlayerRegion(visit.hexOwner);
  CRegion* offended = hexOwner;
  if (hexOwner != nullptr && hexOwner->parentRegion != 0) {
    if (CRegion* overlord = world.FindRegionById(hexOwner->parentRegion); overlord != nullptr) offended = overlord;
  }
  if (owner.GetRelationClass(true, visit.hexOwner) != relation_class::kAtWar) {
    if (offended != nullptr) offended->AddTension(world, ownerNumber, 0.1f);
    owner.ApplyPoliticalEffects(world, -0.01f, 1.0f, 0.0f, 0.1f, 0.1f, 0.0f, -0.5f);
  }
  const uint32_t orderType = visit.unit.rec.confirmedOrders.word[w::kOrderType];
  RaiseOn(world, ownerNumber, mission_event::kFoundOutOwner, static_cast<uint32_t>(visit.hexOwner), visit.hex, 0, 0);
  RaiseOn(world, visit.hexOwner, mission_event::kFoundOutHexOwner, static_cast<uint32_t>(ownerNumber), orderType,
          visit.hex, 0);
  owner.RaiseEventForAll(world, mission_event::kFoundOutWorld, mission_event::kFoundOutWorld,
                         mission_event::kFoundOutWorld, mission_event::kFoundOutWorld, nullptr,
                         static_cast<uint32_t>(visit.hexOwner), static_cast<uint32_t>(ownerNumber), 0, 0, 0);
}

// Mission bit 0x4: a facility of the drawn kind loses 30 percent of its strength.
bool Sabotage(MissionVisit& visit) {
  UnitRecord& rec = visit.unit.rec;
  const float readiness = QualityA(rec);
  const uint32_t range = readiness > 0.0f ? DivisorOf(5760.0f / readiness) : 0;
  if (range == 0 || visit.hash % range != 0) return false;
  const uint32_t tick = visit.world.gameState.currentTick;
  CUnitList* target = StructureOfKind(visit.world, visit.hex, (tick + rec.id) % kKindCount);
  if (target == nullptr) return false;
  const uint32_t targetType = target->rec.typeNumber;
  const auto hexOwner = static_cast<uint32_t>(visit.hexOwner);
  if ((visit.owner.regionNumber + tick) % 20 < 10) {
    RaiseOn(visit.world, rec.owner, mission_event::kSabotageOwner, targetType, hexOwner, visit.hex, 0);
    RaiseOn(visit.world, visit.hexOwner, mission_event::kSabotageHexOwner, targetType, visit.hex, 0, 0);
  } else {
    RaiseOn(visit.world, rec.owner, mission_event::kSabotageOwnerOther, targetType, hexOwner, visit.hex, 0);
    RaiseOn(visit.world, visit.hexOwner, mission_event::kSabotageHexOwnerOther, targetType, rec.owner, visit.hex, 0);
  }
  target->SetStrength(true, target->rec.strength * 0.7f);
  QualityB(rec) += 0.05f;
  return true;
}

// The owner's research entry for an item marked done, first as this machine's view, then as the game.
void MarkTaken(CWorld& world, CRegion& owner, int index, int kind) {
  const CResearchList* entry = owner.FindItemEntry(world, true, index, kind);
  if (entry == nullptr) return;
  const uint32_t id = entry->rec.id;
  owner.MarkItemResearched(world, false, id, false);
  owner.MarkItemResearched(world, true, id, false);
}

// A technology the hex owner knows and the owner does not, when the owner knows what it rests on.
void TakeTechnology(MissionVisit& visit) {
  CWorld& world = visit.world;
  const size_t count = std::min<size_t>(world.gameState.techCount, world.techs.size());
  if (count == 0) return;
  const auto tech = static_cast<int>((visit.unit.rec.id + visit.hash) % count);
  CRegion* hexOwner = world.PlayerRegion(visit.hexOwner);
  CRegion& owner = visit.owner;
  if (hexOwner == nullptr || !hexOwner->HasTech(world, tech) || owner.HasTech(world, tech) ||
      !owner.KnowsPrerequisitesOf(world, tech))
    return;
  MarkTaken(world, owner, tech, item_kind::kTechnology);
  world.techs[static_cast<size_t>(tech)].knownBy.Add(owner.regionNumber);
  RaiseOn(world, owner.regionNumber, mission_event::kTechnologyOwner, static_cast<uint32_t>(tech),
          static_cast<uint32_t>(visit.hexOwner), visit.hex, 0);
  RaiseOn(world, visit.hexOwner, mission_event::kTechnologyHexOwner, static_cast<uint32_t>(tech),
          static_cast<uint32_t>(owner.regionNumber), visit.hex, 0);
}

// A design of the target's branch that the hex owner may build and the owner may not, when the owner
// knows both technologies it needs. True when it was taken.
bool TakeDesign(MissionVisit& visit, int branch) {
  CWorld& world = visit.world;
  const auto design = static_cast<int>((visit.unit.rec.id + visit.hash) % kUnitTypeSlots);
  if (static_cast<size_t>(design) >= world.unitTypes.size()) return false;
  UnitType& type = world.unitTypes[static_cast<size_t>(design)];
  CRegion* hexOwner = world.PlayerRegion(visit.hexOwner);
  CRegion& owner = visit.owner;
  if (BranchOfType(type) != branch || hexOwner == nullptr || !hexOwner->IsUnitTypeAvailable(world, design) ||
      owner.IsUnitTypeAvailable(world, design))
    return false;
  for (const uint16_t tech : type.requiredTechs)
    if (!owner.HasTech(world, tech)) return false;
  MarkTaken(world, owner, design, item_kind::kUnitType);
  type.regionSet.Add(owner.regionNumber);
  RaiseOn(world, owner.regionNumber, mission_event::kDesignOwner, static_cast<uint32_t>(visit.hexOwner),
          static_cast<uint32_t>(design), type.classIndex, visit.hex);
  RaiseOn(world, visit.hexOwner, mission_event::kDesignHexOwner, static_cast<uint32_t>(design), type.classIndex,
          visit.hex, 0);
  QualityB(visit.unit.rec) += 0.1f;
  return true;
}

// Mission bit 0x2. True when a design was taken (the mission is done).
bool Theft(MissionVisit& visit) {
  CWorld& world = visit.world;
  UnitRecord& rec = visit.unit.rec;
  const bool certain = !world.techs.empty() && world.techs[0].cost == 1.0f;
  if (!certain) {
    const float level = static_cast<float>(world.sessionSettings.difficulty[0]);
    const float weight = std::sqrt(std::min(QualityB(rec), 3.0f) + 1.0f) * QualityA(rec);
    const uint32_t range = weight > 0.0f ? DivisorOf((1440.0f * level + 4320.0f) / weight) : 0;
    if (range == 0 || visit.hash % range != 0) return false;
  }
  const CUnitList* target = StructureOfKind(world, visit.hex, (rec.id + visit.hash) % kKindCount);
  if (target == nullptr) return false;
  const uint16_t targetType = target->rec.typeNumber;
  if (targetType == kTechnologyTheftTarget) {
    TakeTechnology(visit);
    return false;
  }
  if (targetType < kFirstDesignTheftTarget || targetType > kLastDesignTheftTarget) return false;
  return TakeDesign(visit, targetType - kFirstDesignTheftTarget);
}

// Mission bit 0x8: a hex owner that is neither neutral to the blocs, nor a human player, nor steady
// is shaken.
bool Destabilise(MissionVisit& visit) {
  if (visit.hash % 200009 != 0) return false;
  CRegion* hexOwner = visit.world.PlayerRegion(visit.hexOwner);
  if (hexOwner == nullptr || hexOwner->IsNeutralToBlocs() || hexOwner->status == region_status::kActiveHuman ||
      !(hexOwner->loyalty < 0.55f))
    return false;
  hexOwner->loyalty *= 0.9f;
  hexOwner->civApproval *= 0.96f;
  hexOwner->milApproval *= 0.98f;
  hexOwner->nationalStanding *= 0.96f;
  uint32_t kind = visit.world.gameState.currentDay % 6;
  if (kind == 4) kind = 5;
  RaiseOn(visit.world, visit.owner.regionNumber, mission_event::kShakenOwner, kind,
          static_cast<uint32_t>(visit.hexOwner), visit.hex, 0);
  RaiseOn(visit.world, visit.hexOwner, mission_event::kShakenHexOwner, kind, visit.hex, 0, 0);
  QualityB(visit.unit.rec) += 0.1f;
  return true;
}

// A prepared mission's visit after its preparation time: the travel, or the work at its hex.
Visit Carry(MissionVisit& visit, uint32_t bits) {
  CWorld& world = visit.world;
  CUnitList& unit = visit.unit;
  UnitRecord& rec = unit.rec;
  const uint32_t tick = world.gameState.currentTick;
  if (tick - rec.orderStamp <= kPreparationTicks) return Visit::kEnds;
  const uint32_t destination = rec.confirmedOrders.word[w::kDestination];
  if (destination != 0 && destination != unit.Position()) {
    LeaveHex(world, unit);
    if (!EnterHex(world, unit, destination, 0) || !unit.IsLive()) return Visit::kGone;
    return Visit::kEnds;
  }
  visit.hex = unit.Position();
  visit.hexOwner = OwnerOfHex(world, visit.hex);
  if (visit.hexOwner != rec.owner) {
    if (FoundOut(visit)) {
      Expose(visit);
      RemoveUnitFromGame(world, unit, true);
      return Visit::kGone;
    }
    if ((bits & mission_bits::kSabotage) != 0 && Sabotage(visit)) return Visit::kDone;
    if ((bits & mission_bits::kTheft) != 0 && Theft(visit)) return Visit::kDone;
    if ((bits & mission_bits::kDestabilise) != 0 && Destabilise(visit)) return Visit::kDone;
  }
  const uint32_t days = (tick - rec.orderStamp) / kTicksPerDay;
  if (!(static_cast<float>(days) > visit.row.durationDays)) return Visit::kEnds;
  if ((bits & (mission_bits::kTheft | mission_bits::kSabotage | mission_bits::kDestabilise)) != 0)
    RaiseOn(world, rec.owner, mission_event::kExpired, 0, 0, 0, 0);
  return Visit::kDone;
}

// A visit with mission bits: the mission is called off, carried on, or done.
Visit RunMission(MissionVisit& visit, uint32_t bits) {
  UnitRecord& rec = visit.unit.rec;
  const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
  const uint32_t destination = rec.confirmedOrders.word[w::kDestination];
  if (rec.hexMoveCost == 0 || destination == base) return Visit::kDone;
  if ((bits & mission_bits::kAnyHex) == 0 && destination != 0 && OwnerOfHex(visit.world, destination) == rec.owner)
    return Visit::kDone;
  if ((rec.confirmedOrders.word[w::kMask] & kMissionPrepared) == 0) Prepare(visit);
  return Carry(visit, bits);
}

// The unit back at its base: it joins a waiting unit of its kind there, or stands there itself.
bool GoHome(CWorld& world, CUnitList& unit, CRegion& owner) {
  UnitRecord& rec = unit.rec;
  const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
  if (unit.Position() == base) {
    ClearAwayMark(owner);
    return true;
  }
  LeaveHex(world, unit);
  const std::optional<uint32_t> cell = world.map.CellIndexOf(base);
  CUnitList* waiting = nullptr;
  if (cell) {
    world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
      const UnitRecord& o = other.rec;
      if (&other != &unit && other.IsLive() && (o.flags & unit_flags::kBaseBound) != 0 && o.owner == rec.owner &&
          o.positionByte == rec.positionByte && (o.confirmedOrders.word[w::kMask] & kMissionPrepared) == 0)
        waiting = &other;
      return waiting == nullptr;
    });
  }
  if (waiting != nullptr) {
    waiting->rec.strength += rec.strength;
    waiting->rec.fullStrength += rec.fullStrength;
    QualityB(waiting->rec) += QualityB(rec);
    StoreOrderWord(rec.confirmedOrders, w::kBaseHex, 0);
    RemoveUnitFromGame(world, unit, true);
    return false;
  }
  if (!EnterHex(world, unit, base, 0) || !unit.IsLive()) return false;
  ClearAwayMark(owner);
  return true;
}

}  // namespace

uint32_t MissionHash(uint32_t unitId, uint32_t tick, uint32_t day, uint32_t sessionValue, uint32_t missionIndex) {
  return (((unitId * 2u) ^ tick) * 4u + day + sessionValue) * unitId * missionIndex + day;
}

bool RunBaseBoundActivities(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
  const CUnitList* home = base != 0 ? StructureOfKind(world, base, rec.positionByte) : nullptr;
  CRegion* owner = world.PlayerRegion(rec.owner);
  if (home == nullptr || owner == nullptr || OwnerOfHex(world, base) != rec.owner || !(home->rec.strength > 0.0f) ||
      !OnTheMap(home->rec)) {
    RemoveUnitFromGame(world, unit, true);
    return false;
  }
  const uint32_t bits = rec.confirmedOrders.word[w::kExtraFlags] & mission_bits::kAll;
  if (bits != 0) {
    const uint32_t orderType = rec.confirmedOrders.word[w::kOrderType];
    const int index = MissionIndexOf(orderType);
    MissionVisit visit{world, unit, *owner};
    visit.row = MissionRowOf(world.training[static_cast<size_t>(index)]);
    visit.hash = MissionHash(rec.id, world.gameState.currentTick, world.gameState.currentDay,
                             world.sessionSettings.sessionRandom, static_cast<uint32_t>(index));
    const Visit outcome = RunMission(visit, bits);
    if (outcome == Visit::kGone) return false;
    if (outcome == Visit::kEnds) return true;
    // Only a prepared mission counted its strength out.
    const bool prepared = (rec.confirmedOrders.word[w::kMask] & kMissionPrepared) != 0;
    CancelOrdersBySimulation(world, unit);
    if (prepared) {
      const uint16_t cost = CounterUnits(visit.row.strengthCost);
      owner->missionCounter = static_cast<uint16_t>(owner->missionCounter > cost ? owner->missionCounter - cost : 0);
    }
  }
  return GoHome(world, unit, *owner);
}
