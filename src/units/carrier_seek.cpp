#include "units/carrier_seek.h"

#include <array>
#include <cmath>

#include "units/hex_geometry.h"
#include "units/unit_combat_fields.h"
#include "world/hex_distance.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kLandsOnCarriers = 1u << 20;       // typeFlags: lands on carriers of either kind
constexpr uint32_t kLandsOnFleetCarriers = 1u << 21;  // typeFlags: lands on fleet carriers only
constexpr uint32_t kRefuelled = 1u << 19;             // typeFlags: takes fuel from tankers
constexpr uint32_t kTanker = 1u << 18;                // typeFlags
constexpr uint32_t kFleetCarrier = 0x100;             // typeFlags of a carrier
constexpr uint32_t kEscortCarrier = 0x200;            // typeFlags of a carrier
constexpr uint32_t kHeadingForCarrier = 0x1000000;    // unit flag
constexpr uint32_t kHeadingForTanker = 0x20000000;    // unit flag
constexpr uint32_t kHeadingForAny = kHeadingForCarrier | kHeadingForTanker;
constexpr int kNavalKind = 2;
constexpr int kAirKind = 1;

// A unit of the owner that stands free on the map: alive, typed, not placed, not in the reserve, not
// carried.
bool FreeOnMap(const CUnitList& candidate, int owner) {
  const UnitRecord& rec = candidate.rec;
  return candidate.IsLive() && candidate.type != nullptr && rec.owner == owner &&
         (rec.flags & unit_flags::kStructure) == 0 && !InReserve(rec) && rec.carrier == 0;
}

// The direction 0..5 from `from` toward `to` (the neighbour whose centre lies most nearly that way).
int DirectionToward(uint32_t from, uint32_t to) {
  const PixelPoint a = HexCentrePixel(from);
  const PixelPoint b = HexCentrePixel(to);
  int best = 0;
  float bestDot = -INFINITY;
  for (int direction = 0; direction < 6; ++direction) {
    const PixelPoint step = NeighbourCentreShift(from, direction);
    const float dot = step.x * (b.x - a.x) + step.y * (b.y - a.y);
    if (dot > bestDot) {
      bestDot = dot;
      best = direction;
    }
  }
  return best;
}

// Whether the unit heads toward `to`: the direction toward it is its last direction or one of the two
// beside it.
bool Ahead(const CUnitList& unit, uint32_t to) {
  if (unit.rec.lastDirection > 5) return true;
  const int toward = DirectionToward(unit.Position(), to);
  const std::array<int, 6> around = DirectionsAround(unit.rec.lastDirection);
  return toward == around[0] || toward == around[1] || toward == around[2];
}

// The nearest unit of the owner's list `kind` that `qualifies`, by `distance`; null for none.
template <typename Qualifies, typename Distance>
CUnitList* Nearest(CWorld& world, int owner, int kind, uint32_t& nearest, Qualifies qualifies, Distance distance) {
  UnitScheduleList* list = world.schedules.List(kFieldTable, owner, kind);
  if (list == nullptr) return nullptr;
  CUnitList* best = nullptr;
  for (uint32_t index = 1; index < list->Count(); ++index) {
    CUnitList* candidate = list->Entry(index)->unit;
    if (candidate == nullptr || !FreeOnMap(*candidate, owner) || !qualifies(*candidate)) continue;
    const uint32_t d = distance(*candidate);
    if (d < nearest) {
      nearest = d;
      best = candidate;
    }
  }
  return best;
}

void HeadFor(CUnitList& unit, const CUnitList& haven, uint32_t flag) {
  UnitRecord& rec = unit.rec;
  StoreOrderWord(rec.confirmedOrders, w::kBaseHex, haven.Position());
  StoreOrderWord(rec.confirmedOrders, w::kSecondUnit, haven.rec.storedIdentity);
  ClearUnitFlags(rec.flags, kHeadingForAny);
  SetUnitFlags(rec.flags, flag);
}

}  // namespace

uint32_t SeekCarrierOrTanker(CWorld& world, CUnitList& unit, uint32_t base, bool keepBase) {
  if (unit.type == nullptr) return base;
  const UnitType& type = *unit.type;
  const int owner = unit.rec.owner;
  const uint32_t here = unit.Position();
  uint32_t nearest = base != 0 ? HexStepDistance(world.map, here, base) : UINT32_MAX;
  if ((type.typeFlags & (kLandsOnCarriers | kLandsOnFleetCarriers)) != 0) {
    const uint32_t kinds = (type.typeFlags & kLandsOnCarriers) != 0 ? kFleetCarrier | kEscortCarrier : kFleetCarrier;
    CUnitList* carrier = Nearest(
        world, owner, kNavalKind, nearest,
        [&](const CUnitList& c) {
          return c.rec.category == 2 && (c.type->typeFlags & kinds) != 0 && c.rec.basedCount < c.type->byte13;
        },
        [&](const CUnitList& c) { return HexStepDistance(world.map, here, c.Position()); });
    if (carrier != nullptr) {
      HeadFor(unit, *carrier, kHeadingForCarrier);
      base = carrier->Position();
    }
  }
  if ((type.typeFlags & kRefuelled) != 0 && !keepBase) {
    const float need = type.productNeed * unit.rec.strength;
    CUnitList* tanker = Nearest(
        world, owner, kAirKind, nearest,
        [&](const CUnitList& t) {
          return &t != &unit && t.rec.category == 1 && (t.type->typeFlags & kTanker) != 0 &&
                 (t.rec.flags & unit_flags::kOnCarrier) == 0 && ProductStock(t.rec) >= need;
        },
        [&](const CUnitList& t) {
          const uint32_t d = HexStepDistance(world.map, here, t.Position());
          return d == UINT32_MAX || Ahead(unit, t.Position()) ? d : 2 * d;
        });
    if (tanker != nullptr) {
      HeadFor(unit, *tanker, kHeadingForTanker);
      base = tanker->Position();
    }
  }
  return base;
}
