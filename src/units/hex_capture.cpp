/*
 * Hands one map cell to another region and settles what the change costs the loser and earns the
 * taker. CaptureHex may first take neighbouring cells, then tests the cell itself, may pass it on
 * to an allied second region and gathers the facts of the capture once. Each standing structure
 * with a type goes through StructureTaken, which picks one handler for it while the cell still has
 * its old owner. TakeOver then stores the new owner and resets the structures, and the victory
 * test comes last. A quiet capture changes the owner too, but its handlers push no notices and
 * scale no approvals.
 */
#include "units/hex_capture.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/debug_trace.h"
#include "units/capture_context.h"
#include "units/unit_order_setters.h"
#include "world/cell_position.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/hex_owner.h"
#include "world/hex_unit_queries.h"
#include "world/world.h"

namespace {

constexpr uint32_t kGarrisonFlag2 = unit_type_flags2::kManpowerType;
constexpr uint32_t kSupplyFlag2 = 0x20;
constexpr uint32_t kCityFlag2 = unit_type_flags2::kCity;
constexpr uint32_t kAllRelations = 15;
constexpr uint32_t kTerrainNoUnownedCapture = 0x1;
constexpr uint32_t kOrder12Hold = 0x8000000;       // bit 27 of order word 12
constexpr uint32_t kOrderByte43Mask = 0xFF000000;  // byte 43 of a block: the high byte of word 10
constexpr uint32_t kGuardsProducts = 0x10;         // the loser's policy word guards the products of its mask
constexpr uint8_t kCellFlagSupported = 0x20;
constexpr int kSupplyProducts = 11;

namespace event_id {
constexpr int kCapitalFalls = 150;
constexpr int kCapitalLost = 167;
constexpr int kTributeTaken = 140;
constexpr int kTributePaid = 141;
constexpr int kCapitalTaken = 999;
constexpr int kCityLiberated = 1000;
constexpr int kCityTaken = 397;
constexpr int kSupplyTaken = 398;
constexpr int kGarrisonTaken = 337;
}  // namespace event_id

// The facts the handlers of one cell share, worked out before its structures change, so the last
// structure is judged by the same values as the first. Only structureEventRaised and force are
// written afterwards.
struct Capture {
  CaptureCall& call;
  uint32_t cell;
  uint32_t position;
  int from;
  bool builtUp;
  bool isolated;
  // A multiplier on strength, not the part lost: at 0.9 a strength of 0.5 becomes 0.45.
  float lossFactor;
  float value;  // the hex's population value
  bool structureEventRaised = false;
  bool force = false;
  // Gates the strength losses, the events to all regions, the approvals and the counters. Treasury
  // moves do not depend on it.
  bool Loud() const { return !call.quiet && call.WarCapture(); }
  int FromParent() const { return ParentOrSelf(call.world, from); }
};

// False for a built-up cell even when it stands alone, so isolated and builtUp are never both
// true. Directions without a neighbour give UINT32_MAX and are passed over.
bool IsIsolated(CWorld& world, uint32_t cell) {
  if (HexIsBuiltUp(world, *world.map.Cell(cell))) return false;
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t at = NeighbourCell(world, cell, direction);
    if (at != UINT32_MAX && HexIsBuiltUp(world, *world.map.Cell(at))) return false;
  }
  return true;
}

uint32_t CapitalPosition(const CRegion& region) {
  const RegionState& state = region.confirmed;
  // Coordinates 0, 0 stand for no capital, so a capital at that hex would not be recognised.
  if (state.capitalX == 0 && state.capitalY == 0) return kNoPosition;
  return PackHexPosition(state.capitalX, state.capitalY);
}

// Approvals stay numbers in 0..1 when capped; a factor never turns them negative.
void Scale(float& field, float factor, bool capAtOne) {
  field *= std::max(factor, 0.0f);
  if (capAtOne) field = std::min(field, 1.0f);
}

// The bound is a threshold tested before the step, not a ceiling: with step 20 and bound 200, 199
// becomes 219 and 200 stays. The cap at 255 keeps the byte from wrapping.
void CounterUp(uint8_t& counter, int step, int below) {
  if (counter < below) counter = static_cast<uint8_t>(std::min(counter + step, 255));
}
// A step above 51 could wrap the byte; the largest one passed is 40, which takes 51 to 11. A
// counter of 50 or less stays as it is.
void CounterDown(uint8_t& counter, int step) {
  if (counter > 50) counter = static_cast<uint8_t>(counter - step);
}

// The share of the loser's treasury that the hex's population carries; a loser without a
// reference population pays no share (a trace instead of a division by 0).
float PopulationShare(const Capture& capture, const CRegion& loser) {
  const float reference = loser.refPopulation;
  if (!(std::isfinite(reference) && reference > 0.0f)) {
    DebugTrace("region %d has no reference population: no share of its treasury moves\n", loser.regionNumber);
    return 0.0f;
  }
  return capture.value / reference;
}

// The loser's treasury must not be negative, because the clamp needs an upper bound of at least 0;
// both callers test for more than 0 first. The loser cannot be overdrawn, a non-finite amount
// counts as 0, and the result is what was moved.
float MoveTreasury(CRegion& loser, CRegion& taker, float amount) {
  amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, loser.treasury);
  loser.treasury -= amount;
  taker.treasury += amount;
  return amount;
}

// Chosen by the hex's position and not by the structure's type, so a city or garrison at the
// centre of the capital hex gets this handler instead of its own.
void CapitalTaken(Capture& capture, CRegion& loser, CRegion& taker) {
  CaptureCall& call = capture.call;
  CWorld& world = call.world;
  const int parent = capture.FromParent();
  if (!call.quiet) {
    PushCaptureNotice(world, parent, capture_notice::kAttacked, capture.cell, kAiRequestPriorityLimit, 42,
                      NoticeOption(world) != 0);
    PushCaptureNotice(world, parent, capture_notice::kThreatened, capture.cell, kAiRequestPriorityLimit, 36, false);
    PushCaptureNotice(world, parent, capture_notice::kCapitalOrCity, capture.cell, kAiRequestPriorityLimit, 36, false);
  }
  if (capture.Loud()) {
    loser.RaiseEventForAll(world, event_id::kCapitalFalls, event_id::kCapitalFalls, event_id::kCapitalFalls,
                           event_id::kCapitalFalls, nullptr, static_cast<uint32_t>(capture.from), capture.position, 0,
                           0, 0);
    loser.RaiseEvent(world, capture.from, event_id::kCapitalLost, nullptr, static_cast<uint32_t>(call.taker),
                     CapitalPosition(loser), 0, 0, 0, false);
    CRegion& loserParent = *CaptureRegion(world, parent);
    Scale(loser.civApproval, 0.9f, false);
    Scale(loserParent.civApproval, 0.9f, false);
    Scale(loserParent.milApproval, 0.9f, false);
    Scale(taker.civApproval, 1.1f, true);
    Scale(taker.milApproval, 1.1f, true);
    CounterUp(loser.captureCounter, 20, 200);
    CounterDown(taker.captureCounter, 40);
  }
  // Half of the hex's population share plus a flat tenth moves, in a quiet capture too: a share of
  // 0.2 and a treasury of 1000 give 100 + 100 = 200. With a nonzero spare or an empty treasury no
  // money moves and the plain capital event is raised instead.
  if (loser.treasury > 0.0f && call.spare == 0) {
    const float treasury = loser.treasury;
    const float amount =
        MoveTreasury(loser, taker, PopulationShare(capture, loser) * treasury * 0.5f + treasury * 0.1f);
    // Event parameters are integers, so the amount travels as the raw bits of the float, and
    // whoever reads it must cast the bits back the same way.
    const uint32_t bits = std::bit_cast<uint32_t>(amount);
    taker.RaiseEvent(world, call.taker, event_id::kTributeTaken, nullptr, static_cast<uint32_t>(capture.from), bits, 0,
                     0, 0, false);
    loser.RaiseEvent(world, capture.from, event_id::kTributePaid, nullptr, bits, static_cast<uint32_t>(call.taker), 0,
                     0, 0, false);
  } else {
    taker.RaiseEvent(world, call.taker, event_id::kCapitalTaken, nullptr, static_cast<uint32_t>(capture.from),
                     CapitalPosition(loser), 0, 0, 0, false);
  }
}

// Gives 0, 500 or 1000: each pair of flag bits adds 500 once, whether one or both of its bits are
// set.
uint32_t LinkWeight(const HexCell& hex) {
  const uint8_t flags = hex.LoadLinkFlags(true);
  return ((flags & 0x03) ? 500u : 0u) + ((flags & 0x30) ? 500u : 0u);
}

// The one handler that needs no loser, so structures on an unowned cell can come here too.
void PlainStructureTaken(Capture& capture, CUnitList& unit) {
  CWorld& world = capture.call.world;
  if (unit.rec.strength < 1.0f) unit.SetOrderFlag31(world, true, true);
  if (!capture.Loud()) return;
  const uint32_t links = LinkWeight(*world.map.Cell(capture.cell));
  // An isolated cell is not built up, so one that has links pushes no notice. In a built-up cell,
  // links of 1000 give a weight of 2000 before the limit and (1 + 4) * 6 = 30; links of 500 give
  // 1500 and, by integer division, 24.
  if (capture.isolated && links == 0)
    PushCaptureNotice(world, capture.FromParent(), capture_notice::kFront, capture.cell, 2500, 24, false);
  else if (capture.builtUp)
    PushCaptureNotice(world, capture.FromParent(), capture_notice::kBuiltUp, capture.cell,
                      std::min<uint32_t>(kAiRequestPriorityLimit, links + 1000), (links / 1000 + 4) * 6, false);
}

void CityCentreTaken(Capture& capture, CUnitList& unit, CRegion& loser, CRegion& taker) {
  CaptureCall& call = capture.call;
  CWorld& world = call.world;
  const HexCell& hex = *world.map.Cell(capture.cell);
  if (capture.Loud()) {
    const int id = hex.secondRegion == call.taker ? event_id::kCityLiberated : event_id::kCityTaken;
    taker.RaiseEventForAll(world, id, id, id, id, nullptr, static_cast<uint32_t>(capture.from), unit.rec.typeNumber,
                           capture.position, static_cast<uint32_t>(call.taker), 0);
    // A level of 240 or more counts as 1, and 120 as 0.5.
    const float level = std::min(1.0f, hex.level / 240.0f);
    // g weighs the notice and the approval changes below. A cell whose second region is the loser
    // adds a fifth of level: facing 0.4 and level 0.5 make g 0.5, the weight about 4500 and the
    // number after it (4 + 4) * 6 = 48.
    float g = std::isfinite(unit.rec.facing) ? unit.rec.facing : 0.0f;
    if (hex.secondRegion == capture.from) g = std::min(1.0f, level * 0.2f + g);
    const uint32_t weight = static_cast<uint32_t>(std::clamp(g * 9000.0f, 0.0f, 9000.0f));
    PushCaptureNotice(world, capture.FromParent(), capture_notice::kCapitalOrCity, capture.cell,
                      std::min<uint32_t>(kAiRequestPriorityLimit, weight), (weight / 1000 + 4) * 6,
                      NoticeOption(world) >= 2);
    Scale(loser.civApproval, 0.995f - 0.01f * g, false);
    Scale(CaptureRegion(world, capture.FromParent())->milApproval, 0.99f - 0.01f * g, false);
    // Raised only after the loser's share is settled, so the level of a regained city adds to the
    // taker's gain alone.
    if (hex.secondRegion == call.taker) g = std::min(1.0f, level + g);
    if (taker.civApproval < 0.75f) taker.civApproval = std::min(1.0f, (1.0f + 0.01f * g) * taker.civApproval);
    taker.milApproval = std::min(1.0f, (1.01f + 0.01f * g) * taker.milApproval);
    CounterUp(loser.captureCounter, 1, 200);
    CounterDown(taker.captureCounter, 2);
  }
  // Half the population share without the capital's flat tenth, and no event: a share of 0.2 of
  // 1000 moves 100. This stands outside the Loud test, so a quiet capture moves it too.
  if (loser.treasury > 0.0f && call.spare == 0)
    MoveTreasury(loser, taker, PopulationShare(capture, loser) * loser.treasury * 0.5f);
}

// Supply and garrison structures share the flag, so the first one to report decides which of the
// two events the cell raises.
void RaiseStructureEventOnce(Capture& capture, CRegion& loser, int id, uint32_t p1, uint32_t p2, uint32_t p3,
                             uint32_t p4, bool ownClassOnly) {
  if (capture.structureEventRaised) return;
  capture.structureEventRaised = true;
  if (ownClassOnly)
    loser.RaiseEventForAll(capture.call.world, id, 0, 0, 0, nullptr, p1, p2, p3, p4, 0);
  else
    loser.RaiseEventForAll(capture.call.world, id, id, id, id, nullptr, p1, p2, p3, p4, 0);
}

// The product the type makes most of (the first at a tie; only amounts above 0), or -1.
int MainProduct(const UnitType& type) {
  if ((type.typeFlags2 & unit_type_flags2::kProducer) == 0 || !type.production) return -1;
  int best = -1;
  for (int k = 0; k < kSupplyProducts; ++k)
    if ((*type.production)[k] > 0.0f && (best < 0 || (*type.production)[k] > (*type.production)[best])) best = k;
  return best;
}

// A loser that guards the product of a supply structure (policy flag and the product's bit) keeps
// less of it: the structure's loss is held by its alert and military approval.
float SupplyLossFactor(const Capture& capture, const CUnitList& unit, const CRegion& loser) {
  const int product = MainProduct(*unit.type);
  const RegionState& state = loser.confirmed;
  if (product < 0 || (state.sharingFlags & kGuardsProducts) == 0 || ((state.productPolicyMask >> product) & 1u) == 0)
    return capture.lossFactor;
  const HexCell& hex = *capture.call.world.map.Cell(capture.cell);
  const float a = loser.alertLevel + loser.milApproval;
  const bool home = hex.secondRegion == capture.from || (hex.LoadCellFlags() & kCellFlagSupported) != 0;
  // The limit is a multiplier, so a smaller one leaves less strength. With a = 0.6 it is 0.7 at
  // home and 0.94 elsewhere; against a loss factor of 0.9 the results are 0.7 and 0.9.
  const float limit = home ? std::max(0.5f, 1.0f - 0.5f * a) : std::max(0.8f, 1.0f - 0.1f * a);
  return std::isfinite(limit) ? std::min(capture.lossFactor, limit) : capture.lossFactor;
}

void SupplyStructureTaken(Capture& capture, CUnitList& unit, CRegion& loser, CRegion& taker) {
  if (!capture.Loud()) return;
  CWorld& world = capture.call.world;
  unit.SetStrength(true, unit.rec.strength * SupplyLossFactor(capture, unit, loser));
  RaiseStructureEventOnce(capture, loser, event_id::kSupplyTaken, static_cast<uint32_t>(capture.from),
                          unit.rec.typeNumber, capture.position, static_cast<uint32_t>(capture.call.taker), true);
  // The clamp keeps the cast defined for negative or huge strengths. A strength of 0.5 gives w =
  // 1500 and (1 + 4) * 6 = 30; the priority limit caps the weight but not that second number.
  const uint32_t w = static_cast<uint32_t>(std::clamp(unit.rec.strength * 3000.0f, 0.0f, 1e6f));
  const uint32_t weight = std::min<uint32_t>(kAiRequestPriorityLimit, w);
  if (capture.isolated)
    PushCaptureNotice(world, capture.FromParent(), capture_notice::kFront, capture.cell, weight, (w / 1000 + 4) * 6,
                      false);
  else if (capture.builtUp)
    PushCaptureNotice(world, capture.FromParent(), capture_notice::kSupply, capture.cell, weight, (w / 1000 + 4) * 6,
                      false);
  CounterUp(loser.captureCounter, 1, 160);
  CounterDown(taker.captureCounter, 2);
}

void GarrisonTaken(Capture& capture, CUnitList& unit, CRegion& loser, CRegion& taker) {
  CWorld& world = capture.call.world;
  // Done in a quiet capture as well; TakeOver later clears the same bit in the confirmed block.
  SetOrderMask12(world, unit, true, kOrder12Hold, false);
  if (capture.Loud()) {
    unit.SetStrength(true, unit.rec.strength * capture.lossFactor);
    unit.RecomputeCombatValues();
  }
  if (unit.rec.strength < 1.0f) unit.SetOrderFlag31(world, true, true);
  if (!capture.Loud()) return;
  for (float& stock : unit.rec.stocks) stock = 0.0f;
  ClearUnitFlags(unit.rec.flags, 1u << 26);
  ClearUnitFlags(unit.rec.moveFlags, 1u << 3);
  RaiseStructureEventOnce(capture, loser, event_id::kGarrisonTaken, static_cast<uint32_t>(capture.call.taker),
                          static_cast<uint32_t>(capture.from), unit.rec.typeNumber, capture.position, false);
  // An unmanned garrison counts as w = 0 but still pushes its notice. A manpower byte of 2 gives a
  // weight of 3000 before the limit, then (3 * 2 + 12) * 2 = 36, and a factor of 0.98 on the
  // loser's civil approval.
  const bool manned = unit.IsLive() && (unit.rec.confirmedOrders.word[15] & 1) == 0 && unit.rec.carrier == 0;
  const uint32_t w = manned ? unit.type->manpowerByte : 0;
  PushCaptureNotice(world, capture.FromParent(), capture_notice::kGarrison, capture.cell,
                    std::min<uint32_t>(kAiRequestPriorityLimit, (w + 1) * 1000), (3 * w + 12) * 2,
                    NoticeOption(world) >= 2);
  // A manpower byte above 100 makes this factor negative, and the floor in Scale turns it into 0.
  Scale(loser.civApproval, 1.0f - 0.01f * w, false);
  Scale(CaptureRegion(world, capture.FromParent())->milApproval, 0.99f - 0.01f * w, false);
  Scale(taker.civApproval, 1.01f, true);
  Scale(taker.milApproval, 1.02f, true);
  CounterUp(loser.captureCounter, 10, 180);
  CounterDown(taker.captureCounter, 20);
}

// Whether the structure last examined makes the hand-over forced.
bool ForcesActivation(const CUnitList& unit) {
  // StructureTaken calls this after the handler, so the strength tested is the one the handler
  // left. A centre type forces the hand-over when placement bit 0x8 is set or bit 0x2 is clear;
  // with 0x2 alone it has to pass the garrison test in between.
  if (!unit.IsLive() || unit.type == nullptr || (unit.rec.confirmedOrders.word[15] & 1) != 0) return false;
  const UnitType& type = *unit.type;
  const bool centreType = (type.typeFlags2 & unit_type_flags2::kCentreType) != 0;
  if (centreType && (type.placementByte & 0x8) != 0) return true;
  if (type.manpowerByte == 0 && unit.rec.strength > 0.2f && (type.typeFlags2 & kGarrisonFlag2) != 0 &&
      type.hexKindByte == 0 && ((type.typeFlags2 & 0x8) != 0 || (type.typeFlags & 0x100) != 0))
    return true;
  return centreType && (type.placementByte & 0x2) == 0;
}

void StructureTaken(Capture& capture, CUnitList& unit, CRegion* loser, CRegion& taker) {
  CaptureCall& call = capture.call;
  CWorld& world = call.world;
  const bool centre = unit.rec.positionByte == kHexCentrePosition;
  if (centre && unit.rec.copyCount != 0.0f) {
    if (!call.quiet) {
      unit.ReleaseQueuedUnits(world);
    } else {
      // The count and byte 43 go together and in both order blocks, so the blocks do not differ in
      // that byte.
      unit.rec.copyCount = 0.0f;
      ClearOrderBits(unit.rec.confirmedOrders, 10, kOrderByte43Mask);
      ClearOrderBits(unit.rec.workingOrders, 10, kOrderByte43Mask);
    }
  }
  const uint32_t flags2 = unit.type->typeFlags2;
  // A cell without a position and a region without a capital both give kNoPosition, which must not
  // count as a match. After the capital the type flags decide: a type with both garrison and
  // supply flags is handled as a garrison, and a city flag away from the centre as a plain
  // structure.
  if (loser != nullptr && centre && capture.position != kNoPosition && capture.position == CapitalPosition(*loser)) {
    CapitalTaken(capture, *loser, taker);
  } else if ((flags2 & (kGarrisonFlag2 | kSupplyFlag2)) == 0 && !((flags2 & kCityFlag2) && centre)) {
    PlainStructureTaken(capture, unit);
  } else if ((flags2 & (kGarrisonFlag2 | kSupplyFlag2)) == 0) {
    if (loser != nullptr) CityCentreTaken(capture, unit, *loser, taker);
  } else if ((flags2 & kGarrisonFlag2) == 0) {
    if (loser != nullptr) SupplyStructureTaken(capture, unit, *loser, taker);
  } else if (loser != nullptr) {
    GarrisonTaken(capture, unit, *loser, taker);
  }
  // Overwritten at each structure, so unless the caller forces it, the last one visited decides
  // for the whole cell.
  capture.force = call.force || ForcesActivation(unit);
}

void ClearStructureOrders(CWorld& world, uint32_t cell) {
  for (uint8_t position = 0; position <= kHexCentrePosition; ++position) world.SetHexUnitByte(cell, true, 0, position);
}

bool HoldsGarrisonType(CWorld& world, uint32_t cell) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    found = IsStandingStructure(unit) && unit.type != nullptr && (unit.type->typeFlags2 & kGarrisonFlag2) != 0;
    // Stops the walk at the first match; going on would let a later unit overwrite the result.
    return !found;
  });
  return found;
}

bool Eligible(CaptureCall& call, const HexCell& hex, int from) {
  CWorld& world = call.world;
  const size_t terrain = hex.TerrainIndex();
  const bool noUnowned =
      terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kTerrainNoUnownedCapture);
  // The terrain flag swaps the rule: with it unowned cells are refused and branch 2 may capture,
  // without it branch 2 is refused and unowned cells may pass.
  if (noUnowned ? from == 0 : call.branch == 2) return false;
  CRegion& taker = *CaptureRegion(world, call.taker);
  if (call.mask != kAllRelations && call.branch >= 0 && call.branch <= 2) {
    const std::optional<RegionSet> entry = taker.RecomputeShareMasks(world, call.branch, 0);
    if (!entry || !entry->Has(from)) return false;
  }
  return from != call.taker && taker.HasRelation(true, from, call.mask);
}

void TakeOver(Capture& capture, bool force) {
  CaptureCall& call = capture.call;
  CWorld& world = call.world;
  RecountHexCapabilities(world, capture.cell);
  // Without a loser region only the taker's count changes. Both sides use the builtUp value from
  // before the handlers ran, so they count the cell alike.
  if (CRegion* loser = CaptureRegion(world, capture.from)) loser->AddTerritoryChange(-1, capture.builtUp);
  CaptureRegion(world, call.taker)->AddTerritoryChange(1, capture.builtUp);
  world.map.StoreOwner(capture.cell, static_cast<uint8_t>(call.taker));
  ClearStructureOrders(world, capture.cell);
  HandStructuresTo(world, capture.cell, call.taker);
  world.ForEachUnitOnHex(capture.cell, [&](CUnitList& unit) {
    if (!IsStandingStructure(unit)) return true;
    ClearOrderBits(unit.rec.confirmedOrders, 12, kOrder12Hold);
    std::fill(std::begin(unit.rec.counters), std::end(unit.rec.counters), uint8_t{0});
    unit.SetActiveState(world, false, false, force);
    unit.SetActiveState(world, true, false, force);
    CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
    return true;
  });
}

void CheckVictory(CaptureCall& call, uint32_t position) {
  CWorld& world = call.world;
  CGameState& state = world.gameState;
  // The kNoPosition test keeps a cell without a position from matching when no hex is designated.
  if (call.quiet || state.designatedHex == kNoPosition || state.designatedHex != position) return;
  WinAtDesignatedHex(world, call.taker);
}

}  // namespace

int32_t CaptureHex(CWorld& world, uint32_t cell, int newOwner, bool widen, uint32_t relationMask, int branchKind,
                   bool quiet, bool force, uint32_t spare) {
  HexCell* hex = world.map.Cell(cell);
  CRegion* takerRegion = CaptureRegion(world, newOwner);
  if (hex == nullptr || takerRegion == nullptr || !RegionIsActive(takerRegion, false)) {
    DebugTrace("capture of cell %u for region %d refused\n", cell, newOwner);
    return 0;
  }
  CaptureCall call{world, newOwner, relationMask, branchKind, quiet, force, spare};
  int32_t taken = 0;
  // Neighbours go first, while the taker is still newOwner, so the result can be above 0 even when
  // the cell itself is refused below.
  if (widen || relationMask == kWarRelation) taken += CaptureNeighbourhood(call, cell, widen);

  const int from = hex->LoadOwner();
  if (!Eligible(call, *hex, from)) return taken;
  // If region 3 takes a cell whose second region is 5, and 5 is in its allied set, 5 becomes the
  // owner and gets the approval, the treasury and a possible victory. Eligibility was already
  // tested for region 3.
  if (!quiet && relationMask != kAllRelations && hex->secondRegion != 0 &&
      takerRegion->confirmed.alliedSet.Has(hex->secondRegion) && CaptureRegion(world, hex->secondRegion) != nullptr) {
    call.taker = hex->secondRegion;
    takerRegion = CaptureRegion(world, call.taker);
  }

  // Filled by position, so the order must follow the members of Capture.
  Capture capture{call,
                  cell,
                  CellPosition(world.map, cell),
                  from,
                  HexIsBuiltUp(world, *hex),
                  IsIsolated(world, cell),
                  hex->secondRegion == call.taker ? 0.98f : 0.9f,
                  HexPopulationValue(world, cell)};
  if (!quiet) {
    hex->SetOccupancyBits(kOccupancyContested);
    if (HoldsGarrisonType(world, cell)) ReviewUnitsBoundForHex(world, cell, true, true, call.taker, -1);
  }
  ClearStructureOrders(world, cell);

  CRegion* loser = CaptureRegion(world, from);
  // Stands for a cell without structures; otherwise StructureTaken replaces it.
  capture.force = force;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (IsStandingStructure(unit) && unit.type != nullptr) StructureTaken(capture, unit, loser, *takerRegion);
    return true;
  });
  TakeOver(capture, capture.force);
  CheckVictory(call, capture.position);
  return taken + 1;
}
