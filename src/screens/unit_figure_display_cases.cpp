// The unit's quality factors and order stamp change in the simulation's tick, so they are read under
// the simulation lock, taken only when it is free at once. A type's production row is game data,
// unchanged while a game runs.
#include "screens/unit_figure_display_cases.h"

#include <optional>

#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/simulation_try_lock.h"
#include "screens/unit_type_products.h"
#include "world/start_dates.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace {

constexpr int kProductsOfMask = 11;

void ShowProduct(DisplayCall& call, int product) {
  call.visible = product >= 0;
  if (!call.visible) return;
  ShowFrame(call, product);
  ShowToolTip(call, LocalizedEntry(LocalTexts().productsl, product));
}

// 1318: the "obUdef"-th product (from 0) of the bound type's product mask, while the type makes
// something; hidden when the mask names fewer.
void MaskProduct(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  int product = -1;
  if (type != nullptr && MakesSomething(*type)) {
    int wanted = call.object.udef;
    for (int p = 0; p < kProductsOfMask && product < 0 && wanted >= 0; ++p)
      if ((type->productMask & (1u << p)) != 0 && wanted-- == 0) product = p;
  }
  ShowProduct(call, product);
}

// 1381: the product the bound unit's type makes most of.
void MainProductOfUnit(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  const UnitType* type = unit != nullptr ? unit->type : nullptr;
  ShowProduct(call, type != nullptr ? MainProduct(*type) : -1);
}

// 1363: the day of the bound unit's last order, while it has an order type.
void LastOrderDay(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  CWorld& world = call.context.world;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(world);
  if (!still.owns_lock()) return KeepAsShown(call);
  call.visible = false;
  if (unit == nullptr) return;
  const auto orderType = static_cast<int32_t>(LoadOrderWord(unit->rec.workingOrders, order_word::kOrderType));
  if (orderType <= 0 || unit->rec.orderStamp == 0) return;
  call.visible = true;
  call.HandInteger(GetDateAfterMinutes(world.gameState, unit->rec.orderStamp).dayNumber);
}

// 1612: the first quality factor of the live structure at the bound hex's centre; 0 without one.
void CentreStructureQuality(DisplayCall& call) {
  CWorld& world = call.context.world;
  const HexCell* hex = call.sources.hex;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(world);
  if (!still.owns_lock()) return KeepAsShown(call);
  float quality = 0.0f;
  if (cell) {
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      const uint32_t flags = LoadUnitField(unit.rec.flags);
      const bool centre = (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 &&
                          unit.type != nullptr && unit.rec.positionByte == kHexCentrePosition;
      if (centre) quality = unit.rec.qualityFactors[0];
      return !centre;
    });
  }
  call.HandFloat(quality);
}

// 1775: the bound unit's third quality factor on a bar over 1.
void ThirdQualityBar(DisplayCall& call) {
  call.KeepText();
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr || call.views.slideBar == nullptr) return;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return;
  call.views.slideBar->SetRangeFromFloat(1.0f);
  call.views.slideBar->SetPositionFromFloat(unit->rec.qualityFactors[2]);
}

constexpr CaseEntry kCases[] = {
    {1318, MaskProduct},     {1363, LastOrderDay}, {1381, MainProductOfUnit}, {1612, CentreStructureQuality},
    {1775, ThirdQualityBar},
};

}  // namespace

std::span<const CaseEntry> UnitFigureDisplayCases() { return kCases; }
