// The neighbourhood of a capture: neighbours held by a garrison or holding their owner's capital
// stand, and the captured hex's owner is warned of them; open neighbours fall unless a
// combat-ready unit defends them.
#include <algorithm>
#include <array>

#include "units/capture_context.h"
#include "units/hex_capture.h"
#include "world/cell_position.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr uint32_t kGarrisonFlag2 = unit_type_flags2::kManpowerType;
constexpr uint32_t kNotCandidate = unit_flags::kStructure | 0x8000 | 0x20;
// Bits of a region's confirmed policy word (state offset 860).
constexpr uint32_t kPassageHostile = 0x8;  // units that may pass into the taker's side's hexes defend
constexpr uint32_t kEnterKnown = 0x20;
// A unit with this main flag never counts through the passage clause.
constexpr uint32_t kPassageExempt = 0x400000;
constexpr int kGarrisonStand = 128;
constexpr int kCapitalStand = 336;
constexpr std::array<uint32_t, 4> kClassMasks = {0x7F, 0x7E80, 0x1F8000, 0x100};

bool InReserve(const CUnitList& unit) { return (unit.rec.confirmedOrders.word[15] & 1) != 0; }

bool HoldsGarrison(CWorld& world, uint32_t cell) {
  bool held = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    held = IsStandingStructure(unit) && unit.type != nullptr && (unit.type->typeFlags2 & kGarrisonFlag2) != 0 &&
           unit.type->byte13 != 0 && !InReserve(unit);
    return !held;
  });
  return held;
}

uint32_t GarrisonWeight(CWorld& world, uint32_t cell) {
  uint32_t weight = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!IsStandingStructure(unit) || unit.type == nullptr || InReserve(unit) || unit.rec.carrier != 0) return true;
    const UnitTypeRecord& type = *unit.type;
    if ((type.typeFlags2 & kGarrisonFlag2) == 0 || type.hexKindByte != 0 || type.manpowerByte == 0) return true;
    for (uint32_t mask : kClassMasks)
      if (type.branchWord & mask) weight += type.manpowerByte;
    return true;
  });
  return weight;
}

bool IsCandidate(CWorld& world, const CUnitList& unit) {
  return (unit.rec.flags & kNotCandidate) == 0 && unit.rec.typeNumber != 0 && !InReserve(unit) &&
         unit.NeedsResupply(world);
}

// Whether region u is hostile to the taker through the neighbour's owner d (or its parent) and the
// association p/c of the hex being defended.
bool HostileByAssociation(CWorld& world, int u, int p, int c, int d) {
  if (d == 0 || d == u || !AlliedOrTreaty10(world, u, d)) return false;
  return RegionsAtWar(world, d, p) || RegionsAtWar(world, d, c);
}

// The taker's side of the passage clause: d is the taker, its ally or in its treaty-10 set.
bool OnTakersSide(CWorld& world, int taker, int d) {
  return d != 0 && (d == taker || AlliedOrTreaty10(world, taker, d));
}

// The passage clause's test of region u against the owner of the hex its unit stands on: u's
// policy word lacks the shared-knowledge entry, or u's map knowledge for the unit's branch lacks
// that owner, or that owner is in u's exclusion set.
bool PassesInto(CWorld& world, int u, int branch, int hexOwner) {
  const CRegion* region = CaptureRegion(world, u);
  if (region == nullptr) return false;
  const RegionState& state = region->confirmed;
  if ((state.sharingFlags & kEnterKnown) == 0) return true;
  const RegionSet& knowledge = branch == 0 ? state.sharingSet13 : branch == 1 ? state.sharingSet14 : state.sharingSet15;
  return !knowledge.Has(hexOwner) || state.markerSet.Has(hexOwner);
}

bool HostileDefender(CaptureCall& call, uint32_t defended, uint32_t at) {
  CWorld& world = call.world;
  const int taker = call.taker;
  const int owner = world.map.Cell(defended)->LoadOwner();
  int p = ParentOrSelf(world, owner);
  if (p == taker || !AlliedOrTreaty10(world, taker, p)) p = 0;
  const int c = p != 0 ? owner : 0;
  const int d = world.map.Cell(at)->LoadOwner();
  const int dp = ParentRegionOf(world, d);
  const CRegion* takerRegion = CaptureRegion(world, taker);
  const bool passageClause = takerRegion != nullptr && (takerRegion->confirmed.sharingFlags & kPassageHostile) != 0;
  bool found = false;
  world.ForEachUnitOnHex(at, [&](CUnitList& unit) {
    const int u = unit.rec.owner;
    if (u == 0 || u == taker || RegionsAllied(world, taker, u) || !IsCandidate(world, unit)) return true;
    const int dd = d == u ? 0 : d;
    const int ddp = dp == u ? 0 : dp;
    found = RegionsAtWar(world, taker, u) || RegionsAtWar(world, p, u) || (c != p && RegionsAtWar(world, c, u)) ||
            HostileByAssociation(world, u, p, c, dd) || HostileByAssociation(world, u, p, c, ddp) ||
            (dd != 0 && RegionsAtWar(world, taker, dd) && AlliedOrTreaty10(world, u, dd)) ||
            (ddp != 0 && RegionsAtWar(world, taker, ddp) && AlliedOrTreaty10(world, u, ddp));
    if (!found && passageClause && (unit.rec.flags & kPassageExempt) == 0 && unit.rec.branch != 3 && d != u)
      found = (OnTakersSide(world, taker, dd) || OnTakersSide(world, taker, ddp)) &&
              PassesInto(world, u, unit.rec.branch, d);
    return !found;
  });
  return found;
}

// With limited sighting an ally's unit defends only when the two sides see each other: the owner is
// in the unit's spotted set, or the unit's region, or a region it is spotted by, in the owner's
// shared-sighting set.
bool SeenByOwner(CWorld& world, const CRegion* region, int owner, const CUnitList& unit) {
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0 || unit.rec.owner == owner) return true;
  if (unit.rec.spotted.Has(owner)) return true;
  if (region == nullptr) return false;
  const RegionSet& sighting = region->confirmed.sharingSet30;
  return sighting.Has(unit.rec.owner) || unit.rec.spotted.Overlaps(sighting);
}

bool FriendlyDefender(CWorld& world, uint32_t defended, uint32_t at) {
  const int owner = world.map.Cell(defended)->LoadOwner();
  const CRegion* region = CaptureRegion(world, owner);
  bool found = false;
  world.ForEachUnitOnHex(at, [&](CUnitList& unit) {
    const int u = unit.rec.owner;
    const bool friendly = u == owner || (region != nullptr &&
                                         region->HasRelation(true, u, relation_mask::kSelf | relation_mask::kAllied));
    found = friendly && SeenByOwner(world, region, owner, unit) && IsCandidate(world, unit);
    return !found;
  });
  return found;
}

bool Defended(CaptureCall& call, uint32_t cell) {
  CWorld& world = call.world;
  const auto occupied = [&](uint32_t at) {
    return at != UINT32_MAX && (world.map.Cell(at)->LoadOccupancy() & kOccupancyUnits) != 0;
  };
  if (occupied(cell) && HostileDefender(call, cell, cell)) return true;
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t at = NeighbourCell(world, cell, direction);
    if (occupied(at) && (HostileDefender(call, cell, at) || FriendlyDefender(world, cell, at))) return true;
  }
  return false;
}

void WarnOfStand(CWorld& world, int loser, uint32_t neighbour, uint32_t cell, uint32_t weight, uint32_t size,
                 uint32_t threatSize) {
  PushCaptureNotice(world, loser, capture_notice::kLost, neighbour, weight, size, false);
  PushCaptureNotice(world, loser, capture_notice::kAttacked, cell, weight, size, NoticeOption(world) >= 2);
  PushCaptureNotice(world, loser, capture_notice::kThreatened, cell, weight, threatSize, false);
}

}  // namespace

int32_t CaptureNeighbourhood(CaptureCall& call, uint32_t cell, bool widen) {
  CWorld& world = call.world;
  const CRegion* taker = CaptureRegion(world, call.taker);
  // The warnings of a standing neighbour go to the region losing the hex, whoever holds the neighbour.
  const int loser = world.map.Cell(cell)->LoadOwner();
  int32_t taken = 0;
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t neighbour = NeighbourCell(world, cell, direction);
    if (neighbour == UINT32_MAX || neighbour == cell) continue;
    HexCell& hex = *world.map.Cell(neighbour);
    const int owner = hex.LoadOwner();
    if (owner == call.taker || taker == nullptr || !taker->HasRelation(true, owner, call.mask)) continue;

    hex.SetOccupancyBits(kOccupancyContested);
    CUnitList* centre = CentreStructure(world, neighbour);
    if (centre != nullptr && centre->rec.copyCount != 0.0f) centre->ReleaseQueuedUnits(world);
    CRegion* holder = CaptureRegion(world, owner);
    const uint32_t position = CellPosition(world.map, neighbour);

    if (HoldsGarrison(world, neighbour)) {
      ReviewUnitsBoundForHex(world, neighbour, false, false, -1, -1);
      if (holder != nullptr)
        holder->RaiseEvent(world, owner, kGarrisonStand, nullptr, static_cast<uint32_t>(call.taker),
                           centre != nullptr ? centre->rec.typeNumber : 0u, position, 0, 0, false);
      const uint32_t s = GarrisonWeight(world, neighbour);
      const uint32_t weight = std::min<uint32_t>(kAiRequestPriorityLimit, (2 * s + 1) * 1000);
      WarnOfStand(world, loser, neighbour, cell, weight, 12 * s + 24, 12 * s + 24);
      continue;
    }
    const bool capital = holder != nullptr && (holder->confirmed.capitalX != 0 || holder->confirmed.capitalY != 0) &&
                         position == PackHexPosition(holder->confirmed.capitalX, holder->confirmed.capitalY);
    if (capital) {
      holder->RaiseEventForAll(world, kCapitalStand, kCapitalStand, kCapitalStand, kCapitalStand, nullptr,
                               static_cast<uint32_t>(call.taker), static_cast<uint32_t>(owner), position, 0, 0);
      WarnOfStand(world, loser, neighbour, cell, kAiRequestPriorityLimit, 42, 36);
      continue;
    }
    if (!widen || Defended(call, neighbour)) continue;
    taken += CaptureHex(world, neighbour, call.taker, false, kWarRelation, call.branch, false, false, 0);
  }
  return taken;
}
