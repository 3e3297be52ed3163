// The daily wear of a structure and the queued units that a centre structure releases.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/debug_trace.h"
#include "platform/float_mode.h"
#include "units/deploy_new_units.h"
#include "units/hex_links.h"
#include "units/structure_support.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kQueuedUnitType = 352;
constexpr float kWholeRestBelow = 1.2f;
// A queued count beyond any a game can reach comes from damaged data; it releases this many at most.
constexpr int kMostQueuedReleased = 4096;
constexpr float kWearScale = 10.0f;
constexpr float kSalvageShare = 0.75f;
constexpr int kSalvageRowA = 9;
constexpr int kSalvageRowB = 10;

}  // namespace

void CUnitList::ReleaseQueuedUnits(CWorld& world) {
  if (!std::isfinite(rec.copyCount)) {
    DebugTrace("unit %08X has a queued count that is not a number: nothing released\n", rec.id);
    rec.copyCount = 0.0f;
    return;
  }
  for (int released = 0; rec.copyCount > 0.0f; ++released) {
    if (released == kMostQueuedReleased) {
      DebugTrace("unit %08X: queued count beyond %d dropped\n", rec.id, kMostQueuedReleased);
      rec.copyCount = 0.0f;
      break;
    }
    float step = 1.0f;
    if (rec.copyCount < kWholeRestBelow) {
      step = rec.copyCount;
      rec.copyCount = 0.0f;
    } else {
      rec.copyCount -= 1.0f;
    }
    for (UnitOrders* block : {&rec.confirmedOrders, &rec.workingOrders}) {
      const uint8_t queued = OrderByte43(*block);
      if (queued > 0) SetOrderByte43Value(*block, static_cast<uint8_t>(queued - 1));
    }
    if (CUnitList* unit = DeployNewUnits(world, rec.owner, kQueuedUnitType, 1, Position())) {
      unit->rec.strength *= step;
      unit->rec.qualityFactors[0] = rec.qualityFactors[0];
    }
  }
}

void CUnitList::WearStructure(CWorld& world) {
  if (rec.typeNumber == 0 || type == nullptr) return;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(Position());
  if (!cell) return;
  HexCell& hex = *world.map.Cell(*cell);
  const float baseValue = type->baseValue;
  // A type without a base value would wear by an infinite step: its data is broken, it stays.
  if (!(baseValue > 0.0f)) {
    DebugTrace("structure type %u has no base value: no wear\n", rec.typeNumber);
    return;
  }
  const StructureSupport support = StructureSupportAt(world, *cell, rec.owner);
  const float wear = HexWearRate(hex) / baseValue * kWearScale * support.weight;

  float loss;
  const bool demolished = (rec.confirmedOrders.word[12] & order_word12::kHoldValue) != 0 &&
                          (support.supported || (hex.secondRegion == rec.owner && hex.level > 0));
  if (demolished) {
    loss = rec.strength;
  } else {
    loss = std::clamp(wear, 0.0f, std::max(rec.strength, 0.0f));
    if (CRegion* owner = world.PlayerRegion(rec.owner)) {
      const float salvage = world.header.scale * loss * kSalvageShare;
      owner->productRows[kSalvageRowA].word[product_row::kStock] += type->value52 * salvage;
      owner->productRows[kSalvageRowB].word[product_row::kStock] += type->materialRates[1] * salvage;
    }
  }
  rec.strength -= loss;
  if (!(rec.strength > 0.0f)) {
    ClearAtHex(world);
    return;
  }
  const size_t terrain = hex.TerrainIndex();
  if (terrain < world.terrainTypes.size() && world.terrainTypes[terrain].values12[0] == 0) {
    // The links of a hex without a site hang on its structure: they last no longer than it does.
    const float left = std::min(rec.strength * 240.0f + 0.5f, 255.0f);
    hex.StoreLinkCountdown(std::min(hex.LoadLinkCountdown(), static_cast<uint8_t>(platform::TruncateToInt32(left))));
  }
  RepairCost() = std::max(0.0f, rec.fullStrength - rec.strength) * baseValue;
}
