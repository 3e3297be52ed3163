#include "units/hex_entry.h"

#include <algorithm>

#include "units/standing_hex_review.h"
#include "units/unit_motion_fields.h"
#include "units/unit_sight.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

void LeaveHex(CWorld& world, CUnitList& unit) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  world.RemoveUnitFromHex(*cell, unit);
  const HexCell* left = world.map.Cell(*cell);
  if (left != nullptr && (left->occupancy & hex_occupancy::kCategoryBits) != 0) RecountHexCapabilities(world, *cell);
}

bool EnterHex(CWorld& world, CUnitList& unit, uint32_t hex, int actingRegion) {
  UnitRecord& rec = unit.rec;
  StoreUnitField(rec.column, static_cast<int16_t>(HexColumn(hex)));
  StoreUnitField(rec.row, static_cast<int16_t>(HexRow(hex)));
  const bool onMap = (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
  if (!unit.IsLive() || !onMap || rec.carrier != 0) return true;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return true;
  world.InsertUnitOnHex(*cell, unit);
  ClearUnitFlags(rec.moveFlags, motion_flags::kOwnerAlerted);
  SpotOnHexEntry(world, unit);
  return ReviewStandingHex(world, unit, actingRegion);
}
