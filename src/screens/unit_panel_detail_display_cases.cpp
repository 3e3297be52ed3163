// Details of the bound unit type, hex and unit, the map's zoom and the player's switches the panels
// show.
#include "screens/unit_panel_detail_display_cases.h"

#include <algorithm>
#include <cmath>

#include "gui/ob_slide_bar.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "mapview/map_view.h"
#include "screens/display_case_helpers.h"
#include "screens/interface_options.h"
#include "screens/screen_map_view.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

// 285: the class of the bound unit type; hidden without one.
void UnitTypeClassName(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  call.visible = type != nullptr;
  if (type == nullptr) return call.KeepText();
  call.HandText(LocalizedEntry(LocalTexts().milclass, type->classIndex));
}

// 310: what one element of the bound unit type costs, shown when it costs anything.
void UnitTypeCost(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr) return;
  call.HandInteger(type->costWord);
  call.visible = type->costWord > 0;
}

// 311: shown when the bound hex belongs to the bound region.
void OwnHex(DisplayCall& call) {
  call.KeepText();
  const HexCell* hex = call.sources.hex;
  const CRegion* region = call.sources.region;
  call.visible = hex != nullptr && region != nullptr && hex->LoadOwner() == region->regionNumber;
}

// 398: the bound unit's strength in elements.
void UnitStrength(DisplayCall& call) {
  if (const CUnitList* unit = call.sources.unit) call.HandFloat(LoadUnitField(unit->rec.strength));
}

// 308: the production chart of a producing type: the chart of its main product when it makes any
// ("LAN2_1_LB_ETTB"), else the empty chart ("LAN2_1_LB_ETTA"), with the owner screen's root value.
void ProductionChart(DisplayCall& call) {
  call.KeepText();
  const UnitType* type = call.sources.unitType;
  if (type == nullptr || (type->typeFlags2 & unit_type_flags2::kProducer) == 0 || !type->production) return;
  const UnitProductionRow& output = *type->production;
  const bool makesAny = std::any_of(output.begin(), output.begin() + kProductCount, [](float v) { return v > 0.0f; });
  OpenHap(call.context.refreshed.List(), makesAny ? "LAN2_1_LB_ETTB" : "LAN2_1_LB_ETTA",
          call.context.owner.GetRootValue(), &call.object, BindingValue::Number(kKeepRootValue), 0);
}

// The fourth root of a distance along the zoom range (0 below the range's start).
float ZoomScale(float distance) { return std::sqrt(std::sqrt(std::max(distance, 0.0f))); }

// 258: the map's zoom between its limits on a fourth-root scale; the second mark at zoom 1.0.
void ZoomBar(DisplayCall& call) {
  call.KeepText();
  Cobslidebar* bar = call.views.slideBar;
  if (bar == nullptr) return;
  const CMapView& view = MapViewOf(call.context.refreshed);
  bar->SetRangeFromFloat(ZoomScale(view.maximumZoom - view.minimumZoom));
  bar->SetPositionFromFloat(ZoomScale(view.zoom - view.minimumZoom));
  bar->SetSecondPositionFromFloat(ZoomScale(std::min(view.maximumZoom, 1.0f) - view.minimumZoom));
}

// 256: the current borders' switch, on the object that is never shown itself.
void CurrentBordersSwitch(DisplayCall& call) {
  call.KeepText();
  call.checked = IsOn(Options(), player_option::kShowCurrentBorders);
  call.visible = false;
}

// 269: the switch that shows money and flows a year at a time.
void PerYearSwitch(DisplayCall& call) {
  call.KeepText();
  call.checked = (Options().flagWords[interface_option::kWord] & interface_option::kDayAnnual) != 0;
}

void AlwaysHidden(DisplayCall& call) {
  call.KeepText();
  call.visible = false;
}

constexpr CaseEntry kCases[] = {
    {248, AlwaysHidden},      {252, AlwaysHidden},    {256, CurrentBordersSwitch}, {258, ZoomBar}, {269, PerYearSwitch},
    {285, UnitTypeClassName}, {308, ProductionChart}, {310, UnitTypeCost},         {311, OwnHex},  {398, UnitStrength},
};

}  // namespace

std::span<const CaseEntry> UnitPanelDetailDisplayCases() { return kCases; }
