// The operations planner's look at one of the region's installations: how many units should guard it
// and how urgently (a request), its level, a new installation beside a base, the hand-over of a
// claimed hex to a hostile claimant, and other regions' agents sent against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "sim/ai_operations.h"
#include "sim/ai_operations_pass.h"
#include "units/unit_branch_masks.h"
#include "world/command_codes.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// Second type flags of an installation and of the units on its hex.
constexpr uint32_t kHostType = 0x10;      // a base that hosts units
constexpr uint32_t kWideCoverage = 0x80;  // with 0x100 and without 0x40: a coastal post
constexpr uint32_t kNeedsWater = 0x100;
constexpr uint32_t kCityType = 0x40;
constexpr uint32_t kGarrisonType = 0x20;
constexpr uint32_t kNoSecondHost = 0x8;
constexpr uint32_t kCentreType = 0x1000;  // the level rule applies
constexpr uint32_t kAirBaseType = 0x100;  // type flag word 1: doubles the need; odd-parity hosts

constexpr int kNearCapital = 10;
constexpr int kCloseToCapital = 5;
constexpr float kRichTreasury = 2e9f;
constexpr uint16_t kInstallationTypes[2] = {21210, 21211};  // by parity of v
constexpr int kUnitKinds = 6;

// Defence orders and options.
constexpr uint32_t kNoLevelChanges = 0x10;    // defence option word
constexpr uint32_t kOrdersStrong = 0x200000;  // defence orders: one level more, no lowering
constexpr uint32_t kOrdersLight = 0x400000;   // three levels fewer, lowered when unguarded
constexpr uint32_t kPlacementOrders = 0x10;   // a human region's installations are placed
constexpr int kManyGroundUnits = 50;
constexpr int kMostGuards = 7;
constexpr int kHighestLevel = 7;

constexpr int kAgentType = 349;
constexpr uint32_t kOrdersAllowAgents = 0x10000000;  // a human region's state department orders
constexpr float kSphereGap = 0.75f;
constexpr int32_t kAgentKindAgainstInstallation = 61;
constexpr int32_t kAgentKindUnrest = 62;
constexpr int32_t kAgentKindClaim = 64;
constexpr uint32_t kUnitAttached = 0x800;

// One installation's look.
struct Guard {
  OperationsPass& pass;
  CUnitList& unit;
  const UnitType& type;
  uint32_t hex = 0;
  uint32_t cell = 0;
  const HexCell* hexCell = nullptr;
  HexRanks ranks;
  int n = 0;
  int w = 0;
  bool claim1 = false;
  bool claim2 = false;
  bool claim3 = false;
  bool ownerDiffers = false;
  int count = 0;
  uint8_t level = 0;

  bool City() const { return (hexCell->LoadCellFlags() & hex_cell_flags::kCity) != 0; }
  int S() const { return ranks.LowSum(); }
  int S2() const { return ranks.HighSum(); }
};

bool PlacedLiving(const CUnitList& unit) {
  return unit.IsStructure() && unit.IsLive() && unit.type != nullptr && !unit.IsHeldBack();
}

// A unit of the hex that hosts others: a placed base with slots or weapons.
bool IsHost(const CUnitList& unit) {
  if (!PlacedLiving(unit) || (unit.type->typeFlags2 & kHostType) == 0) return false;
  return unit.type->byte13 != 0 || HasAttackRatings(*unit.type);
}

// A second host of the parity's kind on the hex, and no unit of the kind v mod 6 there.
bool RoomForInstallation(Guard& g, uint32_t parity) {
  bool secondHost = false;
  bool kindTaken = false;
  const uint32_t kind = g.pass.v % kUnitKinds;
  g.pass.world.ForEachUnitOnHex(g.cell, [&](CUnitList& other) {
    if (!other.IsStructure() || !other.IsLive() || other.type == nullptr) return true;
    if (other.rec.category == kind) kindTaken = true;
    const UnitType& type = *other.type;
    if ((type.typeFlags2 & kHostType) != 0 && type.byte13 != 0 && (type.typeFlags2 & kNoSecondHost) == 0 &&
        ((type.typeFlags & kAirBaseType) != 0) == (parity == 1))
      secondHost = true;
    return true;
  });
  return secondHost && !kindTaken;
}

// A base on the hex: how many guard it, and now and then a new installation beside it.
void HostFound(Guard& g) {
  OperationsPass& pass = g.pass;
  g.ownerDiffers = false;
  g.n = g.type.byte13 + 1;
  if ((g.type.typeFlags & kAirBaseType) != 0) g.n *= 2;
  g.w = (g.n + 2) * 500;
  int q = 0;
  if (pass.region.LoadStatus() == region_status::kActiveHuman)
    q = (pass.defenceOrders & kPlacementOrders) != 0 ? 10 : 0;
  else if (pass.working.defcon > 0)
    q = 100 / pass.working.defcon;
  if ((g.type.typeFlags2 & kCityType) != 0 || q == 0 || pass.v % static_cast<uint32_t>(q) != 0 ||
      pass.region.treasury <= kRichTreasury)
    return;
  const uint32_t parity = pass.v % 2;
  if (!RoomForInstallation(g, parity)) return;
  const uint16_t placed = kInstallationTypes[parity];
  if (pass.region.IsUnitTypeAvailable(pass.world, placed))
    pass.Post(command_code::kPlaceUnit, g.hex, placed, std::bit_cast<int32_t>(1.0f));
}

// The hex's resource value, as the planner weighs it.
float ResourceWeight(const Guard& g) {
  const uint32_t* entry = g.pass.world.map.ValueEntry(g.cell);
  float r = entry != nullptr ? static_cast<float>(DecodeHexValue(HexValueCode(*entry))) : 0.0f;
  r *= 0.001f;
  if (r > 1000.0f) r = std::sqrt(r * 0.001f) * 1000.0f;
  return r;
}

void NoHost(Guard& g, bool near) {
  if ((g.type.typeFlags2 & kGarrisonType) != 0) {
    g.claim3 = false;
    g.n = near ? 2 : 1;
    g.w = near ? 1000 : 500;
    return;
  }
  if ((g.type.typeFlags2 & kCityType) == 0) return;
  g.claim2 = g.claim3 = false;
  const int m = static_cast<int>(ResourceWeight(g) * 0.33333334f) * (g.S() + 1);
  if (m <= (g.S2() == 0 ? 40 : 80)) return;
  g.n = m <= 300 ? 1 : m <= 1000 ? 2 : 3;
  g.w = m + 500;
}

// The installation's level by the region's manpower, difficulty, orders and "defcon".
void AdjustLevel(Guard& g) {
  OperationsPass& pass = g.pass;
  const bool human = pass.region.LoadStatus() == region_status::kActiveHuman;
  const uint32_t d = pass.defenceOrders;
  const float m = pass.region.popMinReserve;
  int k = 0;
  if (m > 200000.0f && !(human && (d & kOrdersStrong) == 0))
    k = static_cast<int>(m * 5e-6f);
  else if (m < 50000.0f)
    k = static_cast<int>(m * 0.0001f) - 5;
  const int difficulty = pass.world.sessionSettings.difficulty[0];
  if (!human && difficulty > 2 && m > 50000.0f) k += difficulty - 2;
  if ((d & kOrdersStrong) != 0)
    k += 1;
  else if ((d & kOrdersLight) != 0)
    k -= 3;
  if (pass.working.defcon < 2)
    k /= 2;
  else
    k += pass.working.defcon - 2;
  if (k < 0 && g.level > 0)
    pass.Post(command_code::kHexByte43, g.hex, 0);
  else if (k >= 1 && g.level < k + g.n && g.level < kHighestLevel)
    pass.Post(command_code::kHexByte43, g.hex, 1);
}

int CountGuards(Guard& g, uint32_t relationMask) {
  return CountGuards(g.pass.world, g.pass.slot, g.cell, relationMask);
}

// Light defence orders lower the level of an installation that needs no guards.
void LowerUnguarded(Guard& g) {
  const OperationsPass& pass = g.pass;
  const uint32_t options = pass.working.settingRows[department::kDefence].options;
  if ((options & kNoLevelChanges) == 0 && (pass.defenceOrders & kOrdersStrong) == 0 &&
      (pass.defenceOrders & kOrdersLight) != 0 && g.level > 0)
    g.pass.Post(command_code::kHexByte43, g.hex, 0);
}

// The rank terms, the level and the request for guards.
void AskForGuards(Guard& g) {
  OperationsPass& pass = g.pass;
  const int s = g.S();
  if (g.n == 0) {
    if (s > 2) {
      g.w = std::max(g.w, s * 1000 + 1500);
      g.n = s - 2;
    }
  } else {
    g.n = std::max(0, g.n + s - 2);
    if (s > 1) g.w += s * 500;
  }
  if (g.n == 0) {
    LowerUnguarded(g);
    return;
  }
  g.count = CountGuards(g, kAllGuards);
  const uint32_t options = pass.working.settingRows[department::kDefence].options;
  if ((options & kNoLevelChanges) == 0 && s > 1 && g.S2() < 5 && (g.type.typeFlags2 & kCentreType) != 0) AdjustLevel(g);
  if (pass.ai.availableCounts[0] > kManyGroundUnits && g.n < kMostGuards) ++g.n;
  if (g.count < g.n) {
    g.w -= g.count * 1000;
    if (g.w > 0) pass.Raise(HotspotRequestKind(g.S2()), g.w, g.hex, g.n - g.count, g.count);
  }
  if (g.count >= 2 || (g.count == 1 && !g.City())) g.ownerDiffers = false;
}

// The installation's own needs: by its kind, the hex's base, resources and claim, its distance to the
// capital; then the rank terms and the request.
void Examine(Guard& g) {
  OperationsPass& pass = g.pass;
  const UnitOrders& confirmed = g.unit.rec.confirmedOrders;
  const bool reserveScaled = (confirmed.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0 &&
                             (confirmed.word[order_word::kMask] & order_word12::kRefit) != 0;
  const bool inField = (confirmed.word[order_word::kDeployment] & order_word15::kReserve) == 0;
  if (!inField && !reserveScaled) {
    AskForGuards(g);
    return;
  }
  const uint32_t capital = PackHexPosition(pass.working.capitalX, pass.working.capitalY);
  const int dc = static_cast<int>(HexStepDistance(pass.world.map, g.hex, capital));
  const bool near = dc < kNearCapital;
  const uint32_t flags2 = g.type.typeFlags2;
  if ((flags2 & kNeedsWater) != 0 && (flags2 & kWideCoverage) != 0 && (flags2 & kCityType) == 0) {
    g.n = near ? 2 : 1;
    g.w = near ? 5000 : 500;
    AskForGuards(g);
    return;
  }
  const size_t terrain = g.hexCell->TerrainIndex();
  const bool land = terrain < pass.world.terrainTypes.size() && pass.world.terrainTypes[terrain].values12[0] != 0;
  if (!land && !g.City()) {
    AskForGuards(g);
    return;
  }
  const bool claim = g.hexCell->LoadSecondRegion() != g.hexCell->LoadOwner();
  g.claim1 = g.claim2 = g.claim3 = g.ownerDiffers = claim;
  bool hosted = false;
  pass.world.ForEachUnitOnHex(g.cell, [&](CUnitList& other) {
    hosted = IsHost(other);
    return !hosted;
  });
  if (hosted)
    HostFound(g);
  else
    NoHost(g, near);
  PlaceProductionFacility(pass, g.type, g.hex, g.cell);
  if (reserveScaled && g.n != 0) {
    const float strength = g.unit.rec.strength;
    g.n = std::max(1, static_cast<int>(static_cast<float>(g.n) * strength));
    g.w = static_cast<int>(static_cast<float>(g.w) * strength);
  }
  if (dc < kCloseToCapital) {
    g.n += kCloseToCapital - dc;
    g.w += dc == 0 ? 7500 : 3000;
  }
  AskForGuards(g);
}

// An installation of a poorly ranked zone loses a level.
void LowerInPoorZone(Guard& g) {
  const OperationsPass& pass = g.pass;
  const uint32_t options = pass.working.settingRows[department::kDefence].options;
  if (g.S() < 2 && g.ranks.continentHigh != 1 && g.ranks.areaHigh != 1 && (options & kNoLevelChanges) == 0 &&
      (pass.defenceOrders & kOrdersStrong) == 0 && g.level > 0)
    g.pass.Post(command_code::kHexByte43, g.hex, 0);
}

// A hostile claimant at war with the region takes a poorly held, unpopular hex back.
void HandOver(Guard& g) {
  OperationsPass& pass = g.pass;
  const int difficulty = pass.world.sessionSettings.difficulty[0];
  if (!g.ownerDiffers || difficulty == 0) return;
  // Difficulty 5 or more would leave no period: every day is a hand-over day then.
  const int period = std::max(1, (5 - difficulty) * 20);
  if ((g.unit.rec.id + pass.day + static_cast<uint32_t>(g.n)) % static_cast<uint32_t>(period) != 0) return;
  const int claimant = g.hexCell->LoadSecondRegion();
  CRegion* other = pass.world.PlayerRegion(claimant);
  if (!RegionIsActive(other, false) || other->GetRelationClass(true, pass.slot) != relation_class::kAtWar) return;
  if (g.n == 0) {
    const int guards = CountGuards(g, kOwnAndAlliedGuards);
    if (guards > 1 || (guards == 1 && !g.City())) return;
  }
  const float x = static_cast<float>(4 - pass.region.confirmed.defcon) * 0.1f + static_cast<float>(difficulty) * 0.1f;
  const CRegion& own = pass.region;
  if (own.civApproval < x * 0.5f + 0.35f && other->opinion[pass.slot] < -0.5f - x &&
      own.worldIntegrity * 2.0f - x < 2.0f &&
      std::min(static_cast<float>(g.hexCell->level) * (1.0f / 240.0f), 1.0f) > 0.7f - x)
    pass.Post(command_code::kSpawnFormerOwnerUnit, g.hex, claimant);
}

// The agent of `owner` nearest to the installation: a living type-349 unit in the field, neither
// carried nor attached, at full strength or more, with no orders.
const CUnitList* NearestAgent(OperationsPass& pass, int owner, uint32_t hex) {
  const CUnitList* nearest = nullptr;
  uint32_t best = 0;
  pass.world.ForEachUnit([&](CUnitList& agent) {
    const UnitRecord& rec = agent.rec;
    if (rec.owner != owner || rec.typeNumber != kAgentType || !agent.IsLive() || agent.IsStructure()) return true;
    const UnitOrders& working = rec.workingOrders;
    if (rec.carrier != 0 || (working.word[order_word::kDeployment] & order_word15::kReserve) != 0 ||
        rec.strength < 1.0f || rec.category != 0 || working.word[order_word::kExtraFlags] != 0 ||
        working.word[order_word::kKinds] != 0 || (working.word[order_word::kWord13] & (1u << 30)) != 0)
      return true;
    if ((rec.flags & kUnitAttached) != 0 &&
        (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0)
      return true;
    const uint32_t distance = hex == 0 ? 0 : HexStepDistance(pass.world.map, hex, agent.Position());
    if (nearest == nullptr || distance < best) {
      nearest = &agent;
      best = distance;
    }
    return hex != 0;
  });
  return nearest;
}

// Another region sends an agent against the installation.
void SendAgents(Guard& g) {
  OperationsPass& pass = g.pass;
  const int highest = pass.world.HighestSlot();
  if (highest < 1) return;
  const int r = static_cast<int>((g.unit.rec.id + pass.day + pass.v) % static_cast<uint32_t>(highest)) + 1;
  CRegion* other = pass.world.PlayerRegion(r);
  const uint32_t column = static_cast<uint16_t>(HexColumn(g.hex));
  if (r == pass.slot || !RegionIsActive(other, false) || (column + pass.v) % 2 != 0) return;
  const int relation = pass.region.GetRelationClass(true, r);
  if (relation == relation_class::kAllied) return;
  if (other->LoadStatus() == region_status::kActiveHuman &&
      (other->confirmed.settingRows[department::kState].orders & kOrdersAllowAgents) == 0)
    return;
  bool a1 = g.claim1;
  bool a3 = g.claim3;
  if (relation == relation_class::kNeutral) {
    g.claim2 = false;
    if (std::fabs(other->sphere - pass.region.sphere) < kSphereGap) a3 = false;
    if (other->opinion[pass.slot] > 0.0f) a1 = false;
  }
  if (other->intelligenceUnits <= 0) return;
  int32_t kind = a1 ? kAgentKindAgainstInstallation : 0;
  if (a3 && pass.day % 7 == 0) kind = kAgentKindUnrest;
  if (g.claim2 && pass.day % 13 == 0) kind = kAgentKindClaim;
  if (kind == 0) return;
  const CUnitList* agent = NearestAgent(pass, r, g.hex);
  if (agent == nullptr) return;
  PlannedCommand planned;
  planned.code = command_code::kIssueMoveOrder;
  planned.region = r;
  planned.arg0 = g.hex;
  planned.arg1 = static_cast<int32_t>(agent->rec.id);
  planned.arg2 = kind;
  planned.byte0 = 0xFF;
  planned.agentSent = true;
  pass.commands.push_back(planned);
}

}  // namespace

void GuardInstallation(OperationsPass& pass, CUnitList& unit) {
  Guard g{pass, unit, *unit.type};
  pass.v += unit.rec.id;
  g.hex = unit.Position();
  const std::optional<uint32_t> cell = pass.world.map.CellIndexOf(g.hex);
  if (!cell) return;
  g.cell = *cell;
  g.hexCell = pass.world.map.Cell(g.cell);
  g.ranks = RanksAt(pass.world, g.hex, pass.slot);
  g.level = OrderByte43(unit.rec.workingOrders);

  const int16_t column = static_cast<int16_t>(HexColumn(g.hex));
  const int16_t row = static_cast<int16_t>(HexRow(g.hex));
  const int16_t pattern = static_cast<int16_t>(column ^ row);
  const bool hasCapital = pass.working.capitalX != 0 || pass.working.capitalY != 0;
  // Each installation is examined on the one day in P that its position picks.
  if (NonNegativeModulo(pattern, pass.period) == pass.residue && hasCapital) Examine(g);
  LowerInPoorZone(g);
  HandOver(g);
  SendAgents(g);
}
