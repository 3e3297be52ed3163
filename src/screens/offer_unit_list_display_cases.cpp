// The lists are filled by the offer-unit filler (offer_unit_list.cpp) from the units of the region
// the controller's bound region number names, grouped by class.
#include "screens/offer_unit_list_display_cases.h"

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "screens/panel_layout.h"
#include "world/region.h"
#include "world/unit.h"

namespace {

constexpr uint32_t kPanelKinds = 0x470;
constexpr uint32_t kRegionKinds = 0x820;

// 2005: with "bextbgett:" every group opens (the extra byte 255), else the list's own group.
void PanelOfferList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = kPanelKinds;
  if (IsOn(Options(), player_option::kExtendedGroups)) {
    list->SetExtraByte(255);
  } else {
    list->ClearExtraByte();
  }
  call.context.ui.FillOfferUnitList(*list, true, false, nullptr, nullptr);
  LayoutStackedPanel(call.context.owner);
}

// 2382
void RegionOfferList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr || call.sources.region == nullptr) return;
  list->filterMask = kRegionKinds;
  call.context.ui.boundRegion = call.sources.region->regionNumber;
  call.context.ui.FillOfferUnitList(*list, true, false, nullptr, nullptr);
}

// 2380: the bound region's units by the offer filter 0x245; list flag 0x10 marks the fourth group
// open. An empty binding slot takes the first unit picked, which becomes the hovered unit.
constexpr uint32_t kPickKinds = 0x245;
constexpr uint32_t kFourthGroupOpen = 0x10;
constexpr uint8_t kFourthGroup = 4;

void RegionOfferPickList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr || call.sources.region == nullptr) return;
  CGameInterface& ui = call.context.ui;
  list->filterMask = kPickKinds;
  ui.boundRegion = call.sources.region->regionNumber;
  if (list->OpenGroup() == kFourthGroup) {
    list->flags |= kFourthGroupOpen;
  } else {
    list->flags &= ~kFourthGroupOpen;
  }
  ui.FillOfferUnitList(*list, true, false, nullptr, nullptr);
  BindingValue& slotValue = ui.slotValues[static_cast<size_t>(call.sources.slot)];
  if (slotValue == BindingValue::Number(0)) {
    slotValue = list->GetFirstSelectedData();
    ui.hoveredUnit = slotValue.As<CUnitList>();
  }
}

constexpr CaseEntry kCases[] = {
    {2005, PanelOfferList},
    {2380, RegionOfferPickList},
    {2382, RegionOfferList},
};

}  // namespace

std::span<const CaseEntry> OfferUnitListDisplayCases() { return kCases; }
