#include "units/target_search.h"

#include <numbers>

#include "units/contact_rules.h"
#include "units/unit_fight_fields.h"
#include "world/hex_map.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kSpareWhenOutOfStock = 0x20000000;  // type flag word 1: a second choice
constexpr uint32_t kSpared = 0x40000;                  // unit flag: fatigued, a second choice
constexpr uint32_t kOwnHexOnly = 0x800;                // order word 13
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

struct Best {
  CUnitList* unit = nullptr;
  float value = 0.0f;
};

// A unit of the actor's own branch that is better left for later: out of stock, fatigued or
// marked, or without defence (never an aircraft or a submarine).
bool IsSecondChoice(const CUnitList& actor, CUnitList& candidate) {
  UnitRecord& rec = candidate.rec;
  if (rec.branch != actor.rec.branch || rec.category == 1 || rec.category == 3) return false;
  if ((rec.flags & kSpared) != 0) return true;
  const UnitType* type = candidate.type;
  if (type == nullptr) return false;
  return (type->typeFlags & kSpareWhenOutOfStock) != 0 || ShortOfSupply(*type, rec) ||
         (type->statWords[0] == 0 && type->statWords[1] == 0);
}

// A direction 0..5 for an angle in [0, 2 pi): the sector of 60 degrees it falls in, north first.
int DirectionOfAngle(float angle) {
  if (angle < kPi / 6.0f) return 1;
  if (angle < kPi / 2.0f) return 2;
  if (angle < 5.0f * kPi / 6.0f) return 5;
  if (angle < 7.0f * kPi / 6.0f) return 4;
  if (angle < 3.0f * kPi / 2.0f) return 3;
  if (angle < 11.0f * kPi / 6.0f) return 0;
  return 1;
}

// Whether an enemy stands on the hex; its cell goes to `cell`. A flag and an out value rather than an
// optional cell: the optional came back through memory written in two parts and read as one, which
// stalled every one of the seven calls a unit's turn makes.
bool CellWithEnemy(CWorld& world, uint32_t hex, const HexUnitQuery& atWar, uint32_t& cell) {
  const std::optional<uint32_t> index = hex != kNoPosition ? world.map.CellIndexOf(hex) : std::nullopt;
  if (!index || (world.map.Cell(*index)->LoadOccupancy() & 0x0F) == 0 || !AnyHexUnits(world, *index, atWar))
    return false;
  cell = *index;
  return true;
}

// Whether any enemy stands on the hex or, unless `ownHexOnly`, on one of its six neighbours.
bool EnemyAround(CWorld& world, uint32_t hex, bool ownHexOnly, const HexUnitQuery& atWar) {
  const int around = ownHexOnly ? 0 : kDirectionCount;
  uint32_t cell = 0;
  for (int direction = -1; direction < around; ++direction)
    if (CellWithEnemy(world, direction < 0 ? hex : world.map.Neighbour(hex, direction), atWar, cell)) return true;
  return false;
}

}  // namespace

uint32_t FightingHex(const CUnitList& actor) {
  const uint32_t base = actor.rec.branch == 1 ? actor.rec.confirmedOrders.word[w::kBaseHex] : 0;
  return base != 0 ? base : actor.Position();
}

float CandidateValue(CWorld& world, CUnitList& actor, CUnitList& candidate, TargetScore score) {
  const uint32_t mask = OrderByte(actor.rec.confirmedOrders, kOrderByte3);
  if (candidate.rec.category > 3 || (mask & (1u << candidate.rec.category)) == 0) return 0.0f;
  const float value = score(world, actor, candidate);
  const uint32_t ordered = actor.rec.confirmedOrders.word[w::kTargetUnit];
  return ordered != 0 && candidate.rec.storedIdentity == ordered ? value * 2.0f : value;
}

CUnitList* BestTargetOnHex(CWorld& world, CUnitList& actor, uint32_t cell, int category, TargetScore score) {
  const int owner = actor.rec.owner;
  // The categories worth a shot: the one asked for, or those the actor's type has a range for, and
  // of them those its target mask takes in (any other candidate's value is 0). Each candidate is
  // looked at by its owner and category first: a unit of a big stack walks the whole stack, most of
  // it its own side's.
  uint32_t wanted = 0;
  for (int kind = 0; kind < 4; ++kind)
    if (category >= 0 ? kind == category : actor.type != nullptr && WeaponRange(*actor.type, kind) != 0.0f)
      wanted |= 1u << kind;
  wanted &= OrderByte(actor.rec.confirmedOrders, kOrderByte3);
  if (wanted == 0) return nullptr;
  HexContactEnemies enemies(world, owner, FightingHex(actor));
  Best first, second;
  world.ForEachUnitOnHex(cell, [&](CUnitList& candidate) {
    const UnitRecord& rec = candidate.rec;
    if (!enemies.Test(candidate) || rec.category > 3 || (wanted & (1u << rec.category)) == 0) return true;
    if ((rec.flags & unit_flags::kStructure) != 0 || !candidate.IsLive() || rec.carrier != 0 ||
        (rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) != 0 ||
        !UnitKnownTo(world, owner, candidate))
      return true;
    const float value = CandidateValue(world, actor, candidate, score);
    if (!(value > 0.0f)) return true;
    // The chain runs in ascending id order: a later equal keeps the earlier.
    Best& group = IsSecondChoice(actor, candidate) ? second : first;
    if (group.unit == nullptr || value > group.value) group = {&candidate, value};
    return true;
  });
  return first.unit != nullptr ? first.unit : second.unit;
}

CUnitList* ContactHexTarget(CWorld& world, CUnitList& actor, TargetScore score) {
  const int category = actor.rec.category;
  if (category > 3 || actor.type == nullptr || WeaponRange(*actor.type, category) == 0.0f) return nullptr;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(actor.rec.contactHex);
  if (!cell) return nullptr;
  return BestTargetOnHex(world, actor, *cell, category, score);
}

std::array<uint32_t, 7> SevenHexesInFacingOrder(const HexMap& map, uint32_t hex, float facing) {
  static constexpr float kTurns[6] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 3.0f};
  std::array<uint32_t, 7> hexes{hex};
  for (int i = 0; i < 6; ++i) {
    float angle = facing + kTurns[i] * (kPi / 3.0f);
    while (angle < 0.0f) angle += kTwoPi;
    while (angle >= kTwoPi) angle -= kTwoPi;
    hexes[static_cast<size_t>(i) + 1] = map.Neighbour(hex, DirectionOfAngle(angle));
  }
  return hexes;
}

bool EngageAroundHex(CWorld& world, CUnitList& actor, TargetScore score, FireFunction fire) {
  const bool ownHexOnly = (actor.rec.confirmedOrders.word[w::kWord13] & kOwnHexOnly) != 0;
  HexUnitQuery atWar;
  atWar.viewer = actor.rec.owner;
  atWar.relationMask = relation_mask::kAtWar;
  // Most looks find no enemy on any of the seven hexes: that is settled on the hexes in direction
  // order (the facing's order visits some of them, never another), without working out the facing's
  // order, and the search itself changes nothing.
  if (!EnemyAround(world, actor.Position(), ownHexOnly, atWar)) return false;
  for (const uint32_t hex : SevenHexesInFacingOrder(world.map, actor.Position(), actor.rec.facing)) {
    if (uint32_t cell = 0; CellWithEnemy(world, hex, atWar, cell)) {
      CUnitList* target = BestTargetOnHex(world, actor, cell, -1, score);
      if (target != nullptr && fire(world, actor, *target) != 0) return true;
    }
    if (ownHexOnly) return false;
  }
  return false;
}
