#include "screens/department_list_cases.h"

#include <algorithm>
#include <string>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "screens/cabinet_lists.h"
#include "screens/defence_lists.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/land_lists.h"
#include "screens/loan_lists.h"
#include "screens/news_lists.h"
#include "screens/panel_layout.h"
#include "screens/production_lists.h"
#include "screens/research_lists.h"
#include "screens/score_pages.h"
#include "screens/state_lists.h"
#include "screens/unit_stats_lists.h"
#include "screens/unit_type_palette.h"
#include "world/research_list.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

// The selected hex, when there is one and the view centre is not the position (0, 0).
HexCell* SelectedHexCell(const DisplayCall& call) {
  return call.context.ui.SelectedHex() != 0 ? call.context.ui.selectedHexCell : nullptr;
}

// The land lists of the selected hex: the placed centres of its owner, by place name; with
// HexPanel (the hex panel's), only those whose second owner is the hex's occupancy byte, as text rows, else the hex's
// own row is chosen. Without a selected hex the list empties.
template <bool HexPanel>
void SelectedHexLandList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  HexCell* hex = SelectedHexCell(call);
  if (hex == nullptr) {
    list->Clear(false);
    return;
  }
  LandListRequest request;
  request.ownerFilter = hex->LoadOwner();
  request.secondFilter = HexPanel ? hex->LoadOccupancy() : -1;
  request.centreTypesOnly = true;
  request.sortMode = 1;
  request.textRows = HexPanel;
  FillLandList(call.context.ui, *list, request, nullptr, nullptr);
  if (!HexPanel) list->SelectRowByValue(BindingValue::Reference(hex), false, false, true, false);
}

// The operations department's list; the row of the selected hex (hotspots open) or of the chosen
// fixed entry is chosen.
void OperationsList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  FillOperationsList(ui, *list, LocalRegionNumber(call), 0);
  if (!list->GroupOpen()) return;
  if (list->OpenGroup() == 1) {
    if (HexCell* hex = SelectedHexCell(call))
      list->SelectRowByValue(BindingValue::Reference(hex), false, false, false, false);
  } else if (list->OpenGroup() == 4) {
    list->SelectRowByValue(BindingValue::Number(ui.selectedValue.NumberOr(0) + 10), false, false, true, false);
  }
}

// The research queue; its chosen item becomes the selected technology or the chosen unit type
// (unless the root screen was opened with a byte parameter).
void ResearchQueue(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  FillResearchQueueList(ui, *list, false, nullptr, nullptr);
  const CResearchList* item = list->GetSelectedData().As<CResearchList>();
  if (item == nullptr || call.context.refreshed.byteParam != 0) return;
  const auto index = static_cast<int32_t>(item->rec.itemIndex);
  ui.selectedTechnology = item->rec.kind == item_kind::kTechnology ? index : 0;
  ui.chosenUnitType = item->rec.kind == item_kind::kUnitType ? index : 0;
}

void ResearchPage(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->SetExtraByte(1);
  FillResearchList(call.context.ui, *list, nullptr, nullptr);
}

// The technologies of the kinds, by category group (604, 605) or without groups (2266 those that
// follow the selected one, 2267 those that lead to it).
template <uint32_t Kinds, bool Grouped = true>
void TechnologyList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = Kinds;
  FillTechList(call.context.ui, *list, Grouped, nullptr, nullptr);
}

// The score popup's row screens, by its page.
constexpr uint32_t kScoreWithoutDependants = 0x80000004;
constexpr uint32_t kScoreModeFlag = 0x2;  // of the controller's switches: the score without dependants

// The score popup's page: the regions by the score sort code, in the page's row screen.
void ScoreList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  list->filterMask = (ui.optionFlags & kScoreModeFlag) != 0 ? kScoreWithoutDependants : 0;
  StateListRequest request;
  request.rowTemplate =
      ui.RowTemplate(kScorePageRowScreen[static_cast<size_t>(std::clamp(ui.scorePage, 0, kScorePages - 1))]);
  request.referenceRegion = LocalRegionNumber(call);
  request.sortCode = ui.scoreSortCode;
  FillStateList(ui, *list, request, nullptr, nullptr);
}

// A region list in the row screen named by the object, sorted by the code in its value: the regions
// with a figure above 0 (or named) for 399 and 821; for 2228 every region, the bound one leading in a
// row of its own.
template <bool PositiveOnly, bool BoundRegionFirst>
void NamedStateList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  StateListRequest request;
  request.rowTemplate = call.context.ui.RowTemplate(std::string(call.object.UserText()));
  request.referenceRegion = call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
  request.sortCode = call.object.udef;
  request.positiveOnly = PositiveOnly;
  request.skipReference = BoundRegionFirst;
  FillStateList(call.context.ui, *list, request, nullptr, nullptr);
}

// The state department's list: every region but the player's by continent, the player's first; the
// focus region's continent opens when another region is in focus, and its row is chosen.
void StateDepartmentList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  CWorld& world = call.context.world;
  const int local = LocalRegionNumber(call);
  if (list->GetSelectedData() != BindingValue::Number(static_cast<int32_t>(ui.focusRegion))) list->Clear(true);
  if (ui.focusRegion == 0) ui.focusRegion = static_cast<uint32_t>(local);
  if (static_cast<int>(ui.focusRegion) != local) {
    if (const CRegion* focus = world.PlayerRegion(static_cast<int>(ui.focusRegion)))
      list->SetExtraByte(static_cast<uint8_t>(focus->continentNum + 1));
  }
  StateListRequest request;
  request.rowTemplate = ui.RowTemplate("STA1_LB_REGIONS");
  request.referenceRegion = local;
  request.skipReference = true;
  request.grouped = true;
  FillStateList(ui, *list, request, nullptr, nullptr);
  if (list->currentRow == nullptr)
    list->SelectRowByValue(BindingValue::Number(static_cast<int32_t>(ui.focusRegion)), false, false, true, false);
}

// The theatre department's list: the regions by the theatre of their capital.
void TheatreRegionList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  if (ui.focusRegion == 0) ui.focusRegion = static_cast<uint32_t>(LocalRegionNumber(call));
  list->filterMask = 1;
  StateListRequest request;
  request.rowTemplate = list->rowTemplate;
  request.referenceRegion = LocalRegionNumber(call);
  request.groupMode = 3;
  request.grouped = true;
  FillStateList(ui, *list, request, nullptr, nullptr);
}

void TheatreList(DisplayCall& call) {
  if (call.views.list != nullptr) FillTheatreList(call.context.ui, *call.views.list, 0, false, false, nullptr);
}

// A run of values as long as the named row screen's root value.
void SortedValueList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CHap* rows = call.context.ui.RowTemplate(std::string(call.object.UserText()));
  FillSortedValueList(*list, rows, rows != nullptr ? rows->GetRootValue().NumberOr(0) : 0, false);
}

// The victory conditions; the session's is chosen.
void VictoryConditionList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  FillFixedChoiceList(*list);
  const int32_t chosen = call.context.world.sessionSettings.victoryType + 10;
  list->SelectRowByValue(BindingValue::Number(chosen), false, false, true, false);
}

// The production department's products; the selected product's row is chosen.
void ProductList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  FillProductionList(ui, *list, LocalRegionNumber(call), -1, nullptr, nullptr);
  list->SelectRowByValue(BindingValue::Number(ui.selectedProduct), false, false, true, true);
}

// The finance panel's loans of the player's region.
void LoanList(DisplayCall& call) {
  if (call.views.list != nullptr)
    FillLoanList(call.context.ui, *call.views.list, LocalRegionNumber(call), 0, false, nullptr);
}

void CabinetList(DisplayCall& call) {
  if (call.views.list != nullptr) FillCabinetList(call.context.ui, *call.views.list);
}

// The production department's detail: the products the region makes, by their production.
void ProductDetailList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = product_kind::kMade;
  list->sortByValue = 1;
  FillProductionDetailList(call.context.ui, *list, false, false, nullptr, nullptr);
}

// The news panels: every class of news (159), one category's (2112: the bound value), or the news
// of the view centre's hex (2154).
void NewsList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = 0xF;
  FillNewsList(call.context.ui, *list, {});
}

void NewsCategoryList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = news_filter::kCategory | 0xF;
  NewsListRequest request;
  request.category = call.sources.value.NumberOr(0);
  FillNewsList(call.context.ui, *list, request);
  if (Cobjects* root = call.context.refreshed.root) PlaceObjectBeside(*root, *list, 10, 200);
}

void NewsAtViewCentreList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = news_filter::kPosition | news_class::kPair | 0xF;
  NewsListRequest request;
  request.position = call.context.ui.SelectedHex();
  FillNewsList(call.context.ui, *list, request);
  LayoutStackedPanel(call.context.refreshed);
}

constexpr int32_t kSpecialBranch = 3;  // its types are listed by the defence detail list
// The defence department's types: those buildable now (502 and 501), the chosen one becoming the
// chosen unit type, or those that could be designed (535 and 397). For the selected branch by class
// (502, 535), or, for the fourth branch, the multi-group types in each of their groups (501, 397);
// the fourth branch's designs keep their open group as the controller's defence open group.
template <uint32_t Classes, bool FourthBranch>
void DefenceTypeList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  CGameInterface& ui = call.context.ui;
  call.visible = (ui.branchFilter == kSpecialBranch) == FourthBranch;
  if (list == nullptr || !call.visible) return;
  list->filterMask = Classes;
  if (FourthBranch) {
    FillDefenceDetailList(ui, *list, ui.RowTemplate(std::string(call.object.UserText())), LocalRegionNumber(call), 0,
                          true, nullptr);
  } else {
    FillDefenceTypeList(ui, *list, true, nullptr);
  }
  if (Classes == defence_type_class::kBuildable)
    ui.chosenUnitType = list->GetSelectedData().NumberOr(0);
  else if (FourthBranch)
    ui.panelValues[CGameInterface::kDefenceOpenGroupPanel] = static_cast<uint32_t>(list->OpenGroup() - 1);
}

// The statistics popup's list of the attached units the bound unit carries.
// The members of the bound unit's stack: the attached ones (1094), or with the load row, the free
// and the attached ones (1191).
template <uint32_t Filter>
void UnitStatsList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = Filter;
  FillUnitStatsList(call.context.ui, *list, call.sources.unit, false);
}

// The land department's main list: the structure types to place, in their four placement groups.
void StructureTypeList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = palette_class::kFirstGroup * 0xF;
  FillUnitTypePalette(call.context.ui, *list, true);
}

// A pick list of one placement group (the screen's open parameter), sized to its rows.
void StructureGroupPickList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  const int32_t group = call.context.refreshed.openParam.NumberOr(0);
  list->filterMask = group >= 0 && group < 4 ? palette_class::kFirstGroup << group : 0;
  FillUnitTypePalette(call.context.ui, *list, false);
  if (Cobjects* root = call.context.refreshed.root) PlaceObjectBeside(*root, *list, 10, 240);
}

// The placement pick list: the structure types that suit the open department, the popup menu
// closed round its rows, the type being placed picked (none outside the placement mode).
constexpr int32_t kMostPickListHeight = 200;

void PlacementPickList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  list->filterMask = palette_class::kSuitsDepartment;
  FillUnitTypePalette(ui, *list, false);
  FitPopupMenuList(call.context.owner, *list, kMostPickListHeight);
  const MapPointerModes& modes = ui.Gui().pointerModes;
  const int32_t placing = modes.placementMode != 0 ? modes.placementUnitType : 0;
  list->SelectRowByValue(BindingValue::Number(placing), false, false, true, false);
}

constexpr CaseEntry kDepartmentListCases[] = {
    {86, SelectedHexLandList<true>},
    {134, ScoreList},
    {399, NamedStateList<true, false>},
    {397, DefenceTypeList<defence_type_class::kResearchable, true>},
    {501, DefenceTypeList<defence_type_class::kBuildable, true>},
    {502, DefenceTypeList<defence_type_class::kBuildable, false>},
    {505, ProductDetailList},
    {535, DefenceTypeList<defence_type_class::kResearchable, false>},
    {580, CabinetList},
    {604, TechnologyList<tech_kind::kKnown>},
    {605, TechnologyList<tech_kind::kResearchable>},
    {2266, TechnologyList<tech_kind::kFollowsSelected, false>},
    {2267, TechnologyList<tech_kind::kLeadsToSelected, false>},
    {613, ResearchQueue},
    {811, SelectedHexLandList<false>},
    {813, ResearchPage},
    {808, StructureTypeList},
    {195, PlacementPickList},
    {815, StateDepartmentList},
    {816, OperationsList},
    {821, NamedStateList<true, false>},
    {2228, NamedStateList<false, true>},
    {686, VictoryConditionList},
    {1923, SortedValueList},
    {873, ProductList},
    {940, LoanList},
    {1094, UnitStatsList<unit_stats_filter::kAttached>},
    {1191, UnitStatsList<unit_stats_filter::kLoadRow | unit_stats_filter::kAttached | unit_stats_filter::kFree>},
    {1607, StructureGroupPickList},
    {159, NewsList},
    {2112, NewsCategoryList},
    {2154, NewsAtViewCentreList},
    {2150, TheatreList},
    {2160, TheatreRegionList},
};

}  // namespace

std::span<const CaseEntry> DepartmentListCases() { return kDepartmentListCases; }
