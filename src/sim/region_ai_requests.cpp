#include "sim/region_ai_requests.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sim/ai_command_post.h"
#include "sim/ai_hex_ranks.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_stack_values.h"
#include "world/ai_tables.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kUnitCategories = 4;
constexpr int kRowEntries = 8;
constexpr int kMergeKind = 15;
constexpr int kFollowUpKind = 7;        // asks the unit production for units
constexpr int kNoOnePassKind = 3;       // its units may be sent again by the next pass
constexpr uint32_t kMergeDistance = 3;  // a kind-15 request this close to its equal follows it
constexpr uint32_t kOrderLockTicks = 7 * 1440;
constexpr float kTicksPerDay = 1440.0f;
constexpr uint16_t kFixedInstallationType = 6001;
constexpr uint32_t kFarContinentDistance = 200;

// Order kinds the AI gives with command 356.
constexpr int32_t kMoveOrder = 1;
constexpr int32_t kOverseasOrder = 22;
constexpr int32_t kTransportOrder = 34;
constexpr int32_t kInterceptOrder = 41;

// Working order kind bits (word 11) other than plain movement keep a unit from being scored.
constexpr uint32_t kOrderKindBits = order_word11::kTargetKinds | order_word11::kMovementKinds;
constexpr uint32_t kPlainMovement = order_word11::kGoToDestination;

// Bits of a request-response entry's flag word.
constexpr uint32_t kEntryLargeOrNaval = 0x1;    // category 0: a type of size 20 or more; 1: group 13
constexpr uint32_t kEntryByDistanceOnly = 0x2;  // the score leaves the unit's strength out

constexpr uint32_t kCommitted = 0x200;           // unit stateFlags: deployment pending
constexpr uint32_t kMissileLike = 1u << 29;      // type flag: a kind-0 request may take several
constexpr uint32_t kStaysOnItsContinent = 0x10;  // second type flag word
constexpr uint8_t kFourthBranch = 8;             // type class
constexpr uint8_t kHexFlagBit4 = 0x10;           // cell flags: the ground pair of fortified values
constexpr int kNavalGroup = 13;
constexpr int kLargeTypeSize = 20;

// A unit under construction (confirmed word 15 bit 1) is not sent: an order would cancel its place
// at the base, and it would wait there unbuilt for good.
bool UnderConstruction(const UnitRecord& rec) {
  return (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0;
}

struct ResponseEntry {
  uint32_t flags = 0;
  int32_t unitClass = -1;
  bool used = false;
};

ResponseEntry EntryOf(const AiRequestResponseRow& row, int index) {
  ResponseEntry entry;
  entry.flags = static_cast<uint32_t>(row.values[3 * index]);
  const int32_t word = row.values[3 * index + 1];
  entry.unitClass = row.values[3 * index + 2];
  // An entry of three zeros is an empty one of the data row.
  entry.used = entry.flags != 0 || word != 0 || entry.unitClass != 0;
  return entry;
}

// The unit chosen for an entry: its place in the category arrays and its score (lower is better).
struct Choice {
  int category = -1;
  size_t index = 0;
  float score = 0;
  bool Empty() const { return category < 0; }
};

// The response levels of the region's working state (command 142): categories 0..2, the third
// standing for category 3 as well.
std::array<int, kUnitCategories> ResponseLevels(const CRegion& region) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  const uint8_t* bytes = ControlBytes(region.working);
  return {bytes[0], bytes[1], bytes[2], bytes[2]};
}

bool PriorityAnswered(int priority, int level) { return priority > (100 - level) * 100; }

// The type's attack and defence words against the target's ground (category 0: the fortified pair
// where the hex's flag bit 4 is set) or against its own kind of target for the other categories.
float CombatValue(const UnitType& type, int category, bool fortifiedGround) {
  static constexpr std::array<int, kUnitCategories> kAttackKind = {0, 3, 6, 7};
  static constexpr std::array<int, kUnitCategories> kDefenceMode = {attack_mode::kDirect, attack_mode::kAir,
                                                                    attack_mode::kDirect, attack_mode::kDirect};
  if (category == 0 && fortifiedGround)
    return static_cast<float>(AttackRating(type, 2) + DefenceRating(type, attack_mode::kFortified));
  return static_cast<float>(AttackRating(type, kAttackKind[category]) + DefenceRating(type, kDefenceMode[category]));
}

bool EntryAccepts(const ResponseEntry& entry, const AiUnitView& unit) {
  if (!entry.used || entry.unitClass != unit.type->classIndex) return false;
  if ((entry.flags & kEntryLargeOrNaval) == 0) return true;
  if (unit.category == 0) return unit.type->strength >= kLargeTypeSize;
  if (unit.category == 1) return unit.type->group == kNavalGroup;
  return true;
}

// What one serving knows of its request and region.
struct Serving {
  CWorld& world;
  int slot;
  CRegion& region;
  RegionAiState& ai;
  AiRequest& request;
  const AiRequestResponseRow& row;
  uint32_t now;
  uint32_t target = 0;
  bool fortifiedGround = false;
};

// True when posted (a region this machine may not act for gets none).
bool PostMoveOrder(Serving& s, uint32_t unitId, int32_t orderKind, uint8_t importance) {
  return PostAiCommand(s.world, s.slot, command_code::kIssueMoveOrder, s.target, static_cast<int32_t>(unitId),
                       orderKind, static_cast<int32_t>(s.request.targetUnitId), importance);
}

// The target hex: the target unit's, when the request names one that stands on the map with its
// orders settled and that the region sees; else the request's hex. 0 when the request must wait.
uint32_t TargetHex(CWorld& world, const CRegion& viewer, const RegionSet& sightSharing, const AiRequest& request) {
  if (request.targetUnitId == 0) return request.hex;
  std::lock_guard<std::recursive_mutex> units(world.Lock(WorldLock::kUnits));
  const CUnitList* unit = world.FindUnitById(request.targetUnitId);
  if (unit == nullptr || LoadUnitField(unit->rec.typeNumber) == 0) return 0;
  const int16_t column = LoadUnitField(unit->rec.column);
  const int16_t row = LoadUnitField(unit->rec.row);
  if (column < 0 || row < 0) return 0;
  if (LoadOrderWord(unit->rec.workingOrders, order_word::kKinds) !=
      LoadOrderWord(unit->rec.confirmedOrders, order_word::kKinds))
    return 0;
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0 &&
      LoadUnitField(unit->rec.owner) != viewer.regionNumber && !SeenWith(viewer.regionNumber, sightSharing, *unit))
    return 0;
  return PackHexPosition(column, row);
}

// The unit's score for the request (lower is better).
float ScoreOf(const Serving& s, const AiUnitView& unit, const ResponseEntry& entry) {
  const bool urgent = s.request.kind == 0 || s.request.kind == 1;
  const uint32_t distance = HexStepDistance(s.world.map, unit.position, s.target);
  float score = static_cast<float>(distance) / (unit.qualityA + 0.1f) * (1.0f + unit.combatBonus * 0.01f);
  if ((unit.workingKinds & kOrderKindBits) != 0) score *= 2.0f;
  if (urgent && unit.carried) score *= 0.1f;
  if (unit.inReserve) score *= 0.2f;
  const int64_t lockLeft = static_cast<int64_t>(unit.orderStamp) + kOrderLockTicks - s.now;
  if (lockLeft > 0) score *= static_cast<float>(lockLeft) / kTicksPerDay;
  if ((entry.flags & kEntryByDistanceOnly) == 0)
    score *= 2000.0f / (unit.strength * CombatValue(*unit.type, unit.category, s.fortifiedGround) + 10.0f);
  return score;
}

// Whether the unit may be scored at all (the rest may still go as naval transports).
bool Scorable(const Serving& s, const AiUnitView& unit) {
  if (unit.typeNumber == kFixedInstallationType) return false;
  if ((unit.workingKinds & kOrderKindBits & ~kPlainMovement) != 0) return false;
  if (unit.stackLoad > unit.strength) return false;
  if (unit.qualityD > 0.2f) return false;
  if (unit.loadAdjustedValue * 0.5f > unit.supplyStock) return false;
  if (unit.type->productNeed * unit.strength * 0.5f > unit.productStock) return false;
  if ((s.request.flags & ai_request_flags::kNotFromTargetArea) != 0 && !unit.carried) {
    const HexRanks at = RanksAt(s.world, unit.position, s.slot);
    const HexRanks target = RanksAt(s.world, s.target, s.slot);
    if (at.continent == target.continent && at.area == target.area) return false;
  }
  const bool urgent = s.request.kind == 0 || s.request.kind == 1;
  if (urgent) {
    const int64_t sinceOrder = static_cast<int64_t>(s.now) - unit.orderStamp;
    if (sinceOrder < kOrderLockTicks && !unit.carried) return false;
    return true;
  }
  const uint32_t toTarget = HexStepDistance(s.world.map, unit.position, s.target);
  if (toTarget < 2) return false;
  return toTarget < HexStepDistance(s.world.map, unit.position, unit.destination);
}

void MarkSent(Serving& s, const Choice& choice) { s.ai.units[choice.category][choice.index].id = 0; }

// Enters the unit into the entries it may fill: an entry keeps the best unit, and the unit it
// displaces competes for the later entries.
void Compete(Serving& s, std::array<Choice, kRowEntries>& chosen, Choice candidate) {
  for (int e = 0; e < kRowEntries && !candidate.Empty(); ++e) {
    const AiUnitView& unit = s.ai.units[candidate.category][candidate.index];
    if (!EntryAccepts(EntryOf(s.row, e), unit)) continue;
    if (chosen[e].Empty()) {
      chosen[e] = candidate;
      return;
    }
    if (candidate.score < chosen[e].score) std::swap(candidate, chosen[e]);
  }
}

void SearchCategory(Serving& s, int category, std::array<Choice, kRowEntries>& chosen) {
  std::vector<AiUnitView>& units = s.ai.units[category];
  const bool transportsWanted = category == 2 && (s.request.flags & ai_request_flags::kTransportWanted) != 0;
  for (size_t i = 0; i < units.size(); ++i) {
    AiUnitView& unit = units[i];
    if (unit.id == 0 || !unit.usable) continue;
    if (s.ai.onePassUnits.erase(unit.id) != 0) continue;
    if (transportsWanted && TransportCapacity(*unit.type) > 0 && unit.cargoLoad > 0.0f) {
      // A transport order the table does not carry out leaves the ship as it is.
      if (OrderTypeMoves(kTransportOrder) && PostMoveOrder(s, unit.id, kTransportOrder, 3)) unit.id = 0;
      continue;
    }
    if (!Scorable(s, unit)) continue;
    for (int e = 0; e < kRowEntries; ++e) {
      const ResponseEntry entry = EntryOf(s.row, e);
      if (!EntryAccepts(entry, unit)) continue;
      Compete(s, chosen, Choice{category, i, ScoreOf(s, unit, entry)});
      break;
    }
  }
}

// The order kind a chosen unit goes with, or 0 when it does not go.
int32_t OrderKindFor(Serving& s, const AiUnitView& unit, float score) {
  const int category = unit.category;
  const int32_t available = s.ai.availableCounts[category];
  float reach = s.request.priority * 0.125f;
  if (s.world.sessionSettings.difficulty[0] > 1) reach *= 2.0f;
  if (available > 50) reach *= std::min(1.0f + 0.02f * static_cast<float>(available), 4.0f);
  const HexCell* targetCell = s.world.map.CellAt(s.target);
  if (targetCell == nullptr || targetCell->LoadOwner() != s.slot) reach *= 0.5f;
  const float hexSize = static_cast<float>(s.world.header.hexSize);
  const float range = (category == 1 ? 1.0f : 4.0f) * unit.type->speed + 4.0f * hexSize;
  if (std::max(reach, range) > hexSize * score) {
    if (s.request.kind == 0 && (unit.type->group == 0 || (available > 100 && s.request.priority >= 1000 - available)))
      return kInterceptOrder;
    return kMoveOrder;
  }
  if (category != 0 || unit.type->group == 0 || unit.type->classIndex == kFourthBranch ||
      (unit.type->typeFlags2 & kStaysOnItsContinent) != 0)
    return 0;
  const HexRanks from = RanksAt(s.world, unit.position, s.slot);
  const HexRanks to = RanksAt(s.world, s.target, s.slot);
  if (from.continent != to.continent && HexStepDistance(s.world.map, unit.position, s.target) > kFarContinentDistance) {
    const bool played = s.region.LoadStatus() == region_status::kActiveHuman;
    const bool worth = played ? to.continentRank > from.continentRank : to.continentRank >= from.continentRank;
    return worth ? kOverseasOrder : 0;
  }
  if (from.area != to.area) return to.areaRank > from.areaRank ? kMoveOrder : 0;
  return 0;
}

// The order kind the game's order table lets the unit go with: an interception the table does not
// carry out goes as the plain move to the same hex; an overseas order it does not carry out is not
// sent (a plain move would leave the unit at the shore). 0: none.
int32_t OrderKindTheTableCarries(int32_t orderKind) {
  if (orderKind == 0 || OrderTypeMoves(static_cast<uint32_t>(orderKind))) return orderKind;
  return orderKind == kInterceptOrder && OrderTypeMoves(kMoveOrder) ? kMoveOrder : 0;
}

void SendChosen(Serving& s, std::array<Choice, kRowEntries>& chosen) {
  AiRequest& request = s.request;
  const int start = (request.assigned + ((s.world.sessionSettings.aiStance & 0x3) != 0 ? 0 : 1)) % kRowEntries;
  const uint8_t importance = static_cast<uint8_t>(std::clamp(request.priority / 2000, 0, 3));
  for (int step = 0; step < kRowEntries && request.assigned < request.needed; ++step) {
    const Choice& choice = chosen[(start + step) % kRowEntries];
    if (choice.Empty()) continue;
    const AiUnitView& unit = s.ai.units[choice.category][choice.index];
    if (unit.id == 0 || !unit.usable) continue;
    const int32_t orderKind = OrderKindTheTableCarries(OrderKindFor(s, unit, choice.score));
    if (orderKind == 0) continue;
    const uint32_t unitId = unit.id;
    const bool missileLike = (unit.type->typeFlags & kMissileLike) != 0;
    const bool first = request.assigned == 0;
    const bool fromReserve = unit.inReserve;
    if (!PostMoveOrder(s, unitId, orderKind, importance)) return;
    // A unit in the reserve stands off the map: the order alone would leave it there for good. The
    // computer's mark makes it deploy once supplied and then go.
    if (fromReserve)
      PostAiCommand(s.world, s.slot, command_code::kAddOrderFlags, 0, static_cast<int32_t>(unitId),
                    static_cast<int32_t>(order_word11::kDeployOnReady), 0);
    if (request.kind != kNoOnePassKind) s.ai.onePassUnits.insert(unitId);
    ++request.assigned;
    --s.ai.availableCounts[choice.category];
    MarkSent(s, choice);
    if (first && orderKind == kOverseasOrder) {
      // The unit crosses to another continent: the unit production is asked for one more there.
      AiRequest* followUp = s.world.aiRequests.Take();
      followUp->kind = kFollowUpKind;
      followUp->priority = request.priority;
      followUp->needed = 1;
      followUp->hex = request.hex;
      followUp->tick = s.now;
      AiServeRequest(s.world, s.slot, s.ai, *followUp, false);
    }
    if (request.kind == 0 && !missileLike) break;
  }
}

}  // namespace

bool AiRequestExpired(const AiRequest& request, uint32_t now) {
  return static_cast<int64_t>(request.tick) + request.priority < static_cast<int64_t>(now);
}

void InsertAiRequest(CWorld& world, int slot, AiRequest& request) {
  AiRequest** link = &world.aiRequests.ListHead(slot);
  while (*link != nullptr && (*link)->priority > request.priority) link = &(*link)->next;
  request.next = *link;
  *link = &request;
  const AiRequest* follower = request.next;
  if (request.kind == kMergeKind && follower != nullptr && follower->kind == kMergeKind &&
      follower->tick == request.tick && HexStepDistance(world.map, request.hex, follower->hex) < kMergeDistance)
    request.needed = 0;
}

void RefreshAiUnitViews(CWorld& world, int slot, RegionAiState& ai) {
  // The simulation thread changes unit records inside the simulation lock and frees them inside the
  // units lock: with both held every field is whole and every record alive.
  std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  std::lock_guard<std::recursive_mutex> units(world.Lock(WorldLock::kUnits));
  if (const CRegion* region = world.PlayerRegion(slot)) ai.sightSharing = region->confirmed.sharingSet30;
  for (int category = 0; category < kUnitCategories; ++category) {
    for (AiUnitView& view : ai.units[category]) {
      if (view.id == 0) continue;
      CUnitList* unit = world.FindUnitById(view.id);
      if (unit == nullptr || unit->type == nullptr) {
        view.id = 0;
        continue;
      }
      UnitRecord& rec = unit->rec;
      view.type = unit->type;
      view.typeNumber = rec.typeNumber;
      view.category = static_cast<uint8_t>(category);
      view.usable = unit->IsLive() && !unit->IsHeldBack() && (rec.stateFlags & kCommitted) == 0 && rec.owner == slot &&
                    !UnderConstruction(rec);
      view.carried = rec.carrier != 0;
      view.inReserve = InReserve(rec);
      view.position = unit->Position();
      view.destination = rec.workingOrders.word[order_word::kDestination];
      view.workingKinds = rec.workingOrders.word[order_word::kKinds];
      view.orderStamp = rec.orderStamp;
      view.strength = rec.strength;
      view.qualityA = QualityA(rec);
      view.qualityD = QualityD(rec);
      view.combatBonus = rec.combatBonus;
      view.supplyStock = SupplyStock(rec);
      view.productStock = ProductStock(rec);
      view.stackLoad = StackLoad(world, *unit, false, true, true);
      view.loadAdjustedValue = LoadAdjustedValue(world, *unit);
      view.cargoLoad = StackCarryLoad(world, *unit);
    }
  }
}

void ServeAiRequest(CWorld& world, int slot, RegionAiState& ai, AiRequest& request) {
  CRegion* region = world.PlayerRegion(slot);
  const std::vector<AiRequestResponseRow>& rows = SimTables().aiRequestResponses;
  if (region == nullptr || request.kind < 0 || static_cast<size_t>(request.kind) >= rows.size()) return;
  const std::array<int, kUnitCategories> levels = ResponseLevels(*region);
  const int highest = *std::max_element(levels.begin(), levels.end());
  if (!PriorityAnswered(request.priority, highest) || request.assigned >= request.needed) return;
  Serving s{world, slot, *region, ai, request, rows[static_cast<size_t>(request.kind)], LoadCurrentTick(world)};
  s.target = TargetHex(world, *region, ai.sightSharing, request);
  if (s.target == kNoPosition) return;
  const HexCell* targetCell = world.map.CellAt(s.target);
  s.fortifiedGround = targetCell != nullptr && (targetCell->LoadCellFlags() & kHexFlagBit4) != 0;

  uint32_t rowClasses = 0;
  for (int e = 0; e < kRowEntries; ++e) {
    const ResponseEntry entry = EntryOf(s.row, e);
    if (entry.used && entry.unitClass >= 0 && entry.unitClass < 32) rowClasses |= 1u << entry.unitClass;
  }
  std::array<Choice, kRowEntries> chosen{};
  for (int category = 0; category < kUnitCategories; ++category) {
    if ((ai.classesPresent[category] & rowClasses) == 0) continue;
    if (!PriorityAnswered(request.priority, levels[category])) continue;
    SearchCategory(s, category, chosen);
  }
  SendChosen(s, chosen);
}

void AiServeRequest(CWorld& world, int slot, RegionAiState& ai, AiRequest& request, bool listed) {
  std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
  if (!listed) InsertAiRequest(world, slot, request);
  ServeAiRequest(world, slot, ai, request);
}

void AiServePendingRequests(CWorld& world, int slot, RegionAiState& ai) {
  AiRequest* taken = world.aiRequests.TakeAll(slot);
  if (taken == nullptr) return;
  // The stack holds the newest first; entering the oldest first puts each later request before the
  // earlier ones of its priority.
  AiRequest* oldestFirst = nullptr;
  while (taken != nullptr) {
    AiRequest* next = taken->next;
    taken->next = oldestFirst;
    oldestFirst = taken;
    taken = next;
  }
  RefreshAiUnitViews(world, slot, ai);
  std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
  while (oldestFirst != nullptr) {
    AiRequest* request = oldestFirst;
    oldestFirst = request->next;
    AiServeRequest(world, slot, ai, *request, false);
  }
}

namespace {

// Whether the region at `slot` looks after the requests of the region `other`: an active ally (or
// a partner of its treaty 10) without a parent region other than this one.
bool HelpsRegion(CWorld& world, const CRegion& helper, int other) {
  const CRegion* region = world.PlayerRegion(other);
  if (!RegionIsActive(region, false)) return false;
  const bool allied =
      helper.GetRelationClass(true, other) == relation_class::kAllied || helper.confirmed.treatySets[10].Has(other);
  if (!allied) return false;
  const uint16_t parent =
      std::atomic_ref<uint16_t>(const_cast<uint16_t&>(region->parentRegion)).load(std::memory_order_relaxed);
  return parent == 0 || parent == helper.regionId;
}

void UpkeepList(CWorld& world, int slot, RegionAiState& ai, int owner, uint32_t now) {
  AiRequest** link = &world.aiRequests.ListHead(owner);
  while (*link != nullptr) {
    AiRequest* request = *link;
    if (request->assigned >= request->needed || AiRequestExpired(*request, now)) {
      *link = request->next;
      request->next = nullptr;
      world.aiRequests.Recycle(request);
      continue;
    }
    ServeAiRequest(world, slot, ai, *request);
    // Serving may enter a follow-up request before this one: the walk goes on after this one.
    link = &request->next;
  }
}

}  // namespace

void AiPlanMilitary(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  // The relations are the confirmed state's, which the simulation thread changes inside its lock.
  std::vector<int> helped;
  {
    std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
    const int highest = world.HighestSlot();
    for (int other = 1; other <= highest; ++other)
      if (other != slot && HelpsRegion(world, *region, other)) helped.push_back(other);
  }
  RefreshAiUnitViews(world, slot, ai);
  const uint32_t now = LoadCurrentTick(world);
  std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
  UpkeepList(world, slot, ai, slot, now);
  for (const int other : helped) UpkeepList(world, slot, ai, other, now);
}
