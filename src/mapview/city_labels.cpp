/*
 * Answers from the cell's flags where they settle the matter, and walks the chain of units on the
 * hex only when an installation has to be found there.
 */
#include "mapview/city_labels.h"

#include "mapview/friendly_hex.h"
#include "mapview/unit_draw_fields.h"
#include "world/world.h"

namespace {
constexpr uint8_t kInstallationKind = 6;  // a unit type's kind byte
}  // namespace

bool HexShowsCityLabel(const CWorld& world, uint32_t cell, bool game) {
  const HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) return false;
  const bool city = (hex->LoadCellFlags() & hex_cell_flags::kCity) != 0;
  if (game && (hex->LoadOccupancy() & hex_occupancy::kStructure) != 0) return city;
  if (!city) return false;
  // Friendly is false whenever game is false, so in the editor a hidden installation never gives a
  // label, whoever owns the hex.
  const bool friendly = Friendly(world, game, hex->LoadOwner());
  for (const CUnitList* unit = world.map.ChainHead(cell)->load(std::memory_order_acquire); unit != nullptr;
       unit = unit->nextOnHex.load(std::memory_order_acquire)) {
    const unit_draw::Snapshot s = unit_draw::Read(*unit);
    if (!s.Live() || !unit_draw::Placed(s.flags) || s.type->hexKindByte != kInstallationKind) continue;
    if (!friendly && unit_draw::Hidden(s.flags)) continue;
    return true;
  }
  return false;
}
