// Whether a unit can fight where it stands.
#include <optional>

#include "units/unit_supply_need.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {
constexpr uint32_t kBarredFromCombat = 0x40000;   // main flag word
constexpr uint32_t kStandDownOrder13 = 0x4000;    // confirmed order word 13
constexpr uint32_t kStandDownLifted11 = 0x10000;  // confirmed order word 11
}  // namespace

bool CUnitList::NeedsResupply(const CWorld& world) const {
  if (type == nullptr || (type->typeFlags & unit_type_flags::kNeverFights) != 0) return false;
  // Only land units (category 0) and ships (category 2) attack, and only with a type that has an
  // attack rating.
  if ((rec.category != 0 && rec.category != 2) || !HasAttackRatings(*type)) return false;
  const UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[13] & kStandDownOrder13) != 0 && (orders.word[11] & kStandDownLifted11) == 0) return false;
  if ((rec.flags & kBarredFromCombat) != 0) return false;
  if (!ShortOfSupplies(*this)) return true;
  // Unsupplied, a unit still fights on its own region's ground.
  const std::optional<uint32_t> index = world.map.CellIndexOf(Position());
  return index && world.map.Cell(*index)->LoadOwner() == rec.owner;
}
