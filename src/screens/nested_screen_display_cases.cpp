// Each refresh opens the page again inside the object, keeping the object's root value, so the page
// follows the region or the selection as they change.
#include "screens/nested_screen_display_cases.h"

#include <algorithm>
#include <array>

#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "world/region.h"
#include "world/unit_type.h"

namespace {

void OpenInside(DisplayCall& call, const char* name) {
  OpenHap(call.context.refreshed.List(), name, BindingValue::Number(0), &call.object,
          BindingValue::Number(kKeepRootValue), 0);
}

// 2300
void StatePage(DisplayCall& call) {
  const bool region = call.sources.region != nullptr && call.sources.region->regionNumber != 0;
  OpenInside(call, region ? "STA_S1" : "STA_UN");
}

// 2458
void SelectionDefencePage(DisplayCall& call) {
  OpenInside(call, call.context.ui.secondSelectionList.count > 0 ? "DEF_S5_F2_F" : "DEF_S5_F2_G");
}

// Entry k of a table of four screen names, or none outside it.
const char* PageOf(const std::array<const char*, 4>& pages, int32_t k) {
  return k >= 0 && k < 4 ? pages[static_cast<size_t>(k)] : nullptr;
}

template <int32_t GameInterfaceRecord::*View, const std::array<const char*, 4>& Pages>
void ViewPage(DisplayCall& call) {
  if (const char* name = PageOf(Pages, call.context.ui.*View)) OpenInside(call, name);
}

constexpr std::array<const char*, 4> kDefenceClassPages{"box_class", "box_class1", "box_class2", "box_class3"};
constexpr std::array<const char*, 4> kResearchPages{"RES_S1B", "RES_S1B", "RES_S1B", "RES_S1C"};
constexpr std::array<const char*, 4> kDefenceQuickPages{"DEF_S3_QU", "DEF_S3_QU", "DEF_S3_QU", "DEF_S3_QM"};
constexpr std::array<const char*, 4> kDefenceFocusPages{"DEF_S4_QU", "DEF_S4_QU", "DEF_S4_QU", "DEF_S4_QM"};
constexpr std::array<const char*, 4> kStateDetailPages{"STA_ETT4A", "STA_ETT4B", "STA_ETT4C", "STA_ETT4D"};

// The department quick-filter screens, four per department (by the bound value); "" for none.
constexpr const char* kQuickFilterPages[8][4] = {
    {"LAN1_Q1", "LAN1_Q2", "LAN1_Q3", "LAN1_Q4"},
    {"PRO1_Q1", "", "", ""},
    {"RES1_Q1", "RES1_Q2", "RES1_Q3", ""},
    {"", "", "", ""},
    {"STA1_Q1", "STA1_Q2", "", ""},
    {"OPS1_Q1", "OPS1_Q2", "OPS1_Q3", "OPS1_Q4"},
    {"DEF1_Q1", "DEF1_Q2", "DEF1_Q3", ""},
    {"UNI1_Q1", "UNI1_Q2", "UNI1_Q3", "UNI1_Q4"},
};

// 1891: the current quick filter's screen of department BV; hidden without one.
void QuickFilterPage(DisplayCall& call) {
  const int32_t department = BoundNumber(call);
  const int32_t filter = call.context.ui.quickFilterIndex;
  const char* name =
      department >= 0 && department < 8 && filter >= 0 && filter < 4 ? kQuickFilterPages[department][filter] : "";
  call.visible = name[0] != '\0';
  if (call.visible) OpenInside(call, name);
}

// 1579: the operations page of the bound value (the last for 3 and above); hidden for a negative
// value.
constexpr std::array<const char*, 4> kOperationsPages{"OPS2_3B1", "OPS2_3B2", "OPS2_3B3", "OPS2_3B4"};
void OperationsPage(DisplayCall& call) {
  const int32_t page = BoundNumber(call);
  call.visible = page >= 0;
  if (call.visible) OpenInside(call, kOperationsPages[static_cast<size_t>(std::min(page, 3))]);
}

// 1750: the unit popup's page "obUdef" (0..2), its missile form for a missile type (type flag 0x2).
constexpr uint32_t kMissileType = 0x2;
constexpr std::array<const char*, 6> kUnitPopupPages{"POP_UNIT5", "POP_MIS5",  "POP_UNIT2",
                                                     "POP_MIS2",  "POP_UNIT3", "POP_MIS3"};
void UnitPopupPage(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  const bool missile = type != nullptr && (type->typeFlags & kMissileType) != 0;
  const int64_t index = int64_t{call.object.udef} * 2 + (missile ? 1 : 0);
  if (index >= 0 && index < static_cast<int64_t>(kUnitPopupPages.size()))
    OpenInside(call, kUnitPopupPages[static_cast<size_t>(index)]);
}

// 196: the facility page of the popup page (the open department, 1 to 3), opened without a
// parameter of its own.
constexpr std::array<const char*, 3> kFacilityPages{"FAC2_B1", "FAC2_B2", "FAC2_B3"};
void FacilityPage(DisplayCall& call) {
  const int page = call.context.ui.department;
  if (page >= 1 && page <= 3)
    OpenHap(call.context.refreshed.List(), kFacilityPages[static_cast<size_t>(page - 1)],
            BindingValue::Number(kNoInteger), &call.object, BindingValue::Number(kKeepRootValue), 0);
}

// 2070, 2319, 532: the view (the selected branch for 532) as the object's value.
template <int32_t GameInterfaceRecord::*View>
void ViewValue(DisplayCall& call) {
  ShowValue(call, call.context.ui.*View);
}

// 2127, 2128: shown in the defence views 0..2, resp. in view 3.
template <bool ThirdView>
void DefenceViewMark(DisplayCall& call) {
  const int32_t view = call.context.ui.defenceViewMode;
  call.visible = ThirdView ? view == 3 : view < 3;
}

constexpr CaseEntry kCases[] = {
    {196, FacilityPage},
    {532, ViewValue<&GameInterfaceRecord::branchFilter>},
    {1579, OperationsPage},
    {1750, UnitPopupPage},
    {1891, QuickFilterPage},
    {2020, ViewPage<&GameInterfaceRecord::defenceViewMode, kDefenceClassPages>},
    {2071, ViewPage<&GameInterfaceRecord::researchViewMode, kResearchPages>},
    {2185, ViewPage<&GameInterfaceRecord::defenceViewMode, kDefenceQuickPages>},
    {2459, ViewPage<&GameInterfaceRecord::defenceViewMode, kDefenceFocusPages>},
    {2320, ViewPage<&GameInterfaceRecord::stateDetailPage, kStateDetailPages>},
    {2070, ViewValue<&GameInterfaceRecord::researchViewMode>},
    {2319, ViewValue<&GameInterfaceRecord::stateDetailPage>},
    {2127, DefenceViewMark<false>},
    {2128, DefenceViewMark<true>},
    {2300, StatePage},
    {2458, SelectionDefencePage},
};

}  // namespace

std::span<const CaseEntry> NestedScreenDisplayCases() { return kCases; }
