#include "screens/panel_switch_display_cases.h"

#include <algorithm>

#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "screens/display_case_helpers.h"
#include "screens/interface_options.h"
#include "screens/panel_services.h"
#include "screens/research_lists.h"
#include "screens/unit_type_products.h"
#include "world/region.h"
#include "world/unit_type.h"

namespace {

constexpr uint32_t kPanelModeTechnologies = 0;
constexpr uint32_t kPanelModeLast = 2;
constexpr int kGroupCounters = 32;

// 647: the panel's mode group takes the mode as its value.
void PanelModeValue(DisplayCall& call) {
  call.KeepText();
  call.object.SetValue(static_cast<int32_t>(call.context.ui.panelMode), false);
}

// 648, 649: the technologies of the panel's mode; 648 shows in mode 0 only, 649 in modes 0 and 1
// (mode 1 its second kind).
template <bool SecondMode>
void PanelModeTechnologies(DisplayCall& call) {
  const uint32_t mode = call.context.ui.panelMode;
  call.visible = SecondMode ? mode < kPanelModeLast : mode == kPanelModeTechnologies;
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = !SecondMode ? 8u : mode == kPanelModeTechnologies ? 4u : 16u;
  if (call.visible) FillTechList(call.context.ui, *list, false, nullptr, nullptr);
}

void InLastPanelMode(DisplayCall& call) { call.visible = call.context.ui.panelMode == kPanelModeLast; }
void PastFirstPanelMode(DisplayCall& call) { call.visible = call.context.ui.panelMode > kPanelModeTechnologies; }

// 659, 698: shown while a value is bound (a number other than 0 or a record).
void WithBoundValue(DisplayCall& call) { call.visible = call.sources.value != BindingValue::Number(0); }

// 867: shown while the object's own slot has a row picked.
void OwnSlotPicked(DisplayCall& call) { call.visible = call.sources.ownSlotFlag > 0; }

void WithUnit(DisplayCall& call) { call.visible = call.sources.unit != nullptr; }
// 737: the marker of the unit picked on the map.
void SelectedUnitMarker(DisplayCall& call) { call.visible = call.sources.unit == call.context.ui.selectedPlacedUnit; }

// 760, 762: the defence page's sub-screen, the special branch's or the others'.
constexpr int32_t kSpecialBranch = 3;
template <const char* Special, const char* Other>
void DefenceSubScreen(DisplayCall& call) {
  OpenScreenInto(call, call.context.ui.branchFilter == kSpecialBranch ? Special : Other);
}
// 742: the type's page of what it makes when it makes some product, else its plain page; the page
// takes the owner screen's root value.
void UnitTypeSubScreen(DisplayCall& call) {
  call.KeepText();
  const UnitType* type = call.sources.unitType;
  const bool makes = type != nullptr && MakesSomething(*type);
  OpenHap(call.context.refreshed.List(), makes ? "LAN2_2_ETTB" : "LAN2_2_ETTA", BindingValue::Number(0), &call.object,
          call.context.owner.GetRootValue(), 0);
}

constexpr char kDefenceDetailSpecial[] = "DEF2_7D";
constexpr char kDefenceDetail[] = "DEF2_7B";
constexpr char kDefenceTypesSpecial[] = "DEF2_5C";
constexpr char kDefenceTypes[] = "DEF2_5A";

int BoundRegionNumber(const DisplayCall& call) {
  return call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
}

// 785, 786: another region's panel, the player's own.
void ForeignRegion(DisplayCall& call) { call.visible = BoundRegionNumber(call) != LocalRegionNumber(call); }
void OwnRegion(DisplayCall& call) { call.visible = BoundRegionNumber(call) == LocalRegionNumber(call); }

// 860: another region that a player plays.
void ActiveForeignRegion(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  call.visible = region != nullptr && region->regionNumber != LocalRegionNumber(call) &&
                 region->LoadStatus() == region_status::kActiveHuman;
}

// 827: a region the bound one is neither allied with nor at war with.
void NeutralRegion(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  call.visible = region->HasRelation(false, BoundNumber(call), relation_mask::kNeither);
}

void MultiplayerOnly(DisplayCall& call) { call.visible = call.context.world.Net().multiplayer; }

// 848: the chat line picked as the chat's target.
void ChosenChatLine(DisplayCall& call) { call.checked = BoundNumber(call) == call.context.ui.chatTarget; }

// 859, 991: the object takes the bound value as its value (a plain object is on for one other than 0).
void ValueOfGroup(DisplayCall& call) {
  call.KeepText();
  ShowValue(call, BoundNumber(call));
}

void ZeroInteger(DisplayCall& call) { call.HandInteger(0); }
void ZeroFloat(DisplayCall& call) { call.HandFloat(0.0f); }

// The count the list of the object's slot gathered in group k.
int32_t GroupCount(const DisplayCall& call, int32_t group) {
  if (group < 0 || group >= kGroupCounters) return 0;
  return static_cast<int32_t>(
      call.context.ui.groupCounts[static_cast<size_t>(call.sources.slot)][static_cast<size_t>(group)]);
}
void GroupCounter(DisplayCall& call) { call.HandInteger(GroupCount(call, BoundNumber(call))); }

// 753: the count of the group the screen was opened for; 754: shown on a screen opened for none.
int32_t ScreenParameter(const DisplayCall& call) { return call.context.refreshed.openParam.NumberOr(0); }
void ScreenGroupCounter(DisplayCall& call) {
  const int32_t group = ScreenParameter(call);
  call.visible = group != 0;
  call.HandInteger(GroupCount(call, group));
}
void WithoutScreenParameter(DisplayCall& call) { call.visible = ScreenParameter(call) == 0; }

// The hot-key group k (none outside the table).
const UnitGroupEntry* UnitGroup(const DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  const auto& groups = call.context.ui.unitGroups;
  return k >= 0 && static_cast<size_t>(k) < groups.size() ? &groups[static_cast<size_t>(k)] : nullptr;
}

// 789: the branch all the group's units share (hidden when it has none).
void UnitGroupBranch(DisplayCall& call) {
  const UnitGroupEntry* group = UnitGroup(call);
  call.visible = group != nullptr && group->branch >= 0;
  if (!call.visible) return;
  ShowFrame(call, group->branch);
  ShowToolTip(call, LocalizedEntry(LocalTexts().forcecontents, group->branch));
}

void UnitGroupLabel(DisplayCall& call) {
  if (const UnitGroupEntry* group = UnitGroup(call)) call.HandText(FormatIndexedName(BoundNumber(call), group->name));
}

void UnitGroupSize(DisplayCall& call) {
  if (const UnitGroupEntry* group = UnitGroup(call)) call.HandInteger(group->unitCount);
}

constexpr CaseEntry kCases[] = {
    {647, PanelModeValue},
    {648, PanelModeTechnologies<false>},
    {649, PanelModeTechnologies<true>},
    {650, InLastPanelMode},
    {651, PastFirstPanelMode},
    {657, AlwaysHidden},
    {659, WithBoundValue},
    {677, DimmedWithoutPick},
    {685, AlwaysHidden},
    {698, WithBoundValue},
    {715, AlwaysHidden},
    {716, AlwaysHidden},
    {717, AlwaysHidden},
    {718, PlayerSwitch<player_option::kDistanceHexes>},
    {719, PlayerSwitch<player_option::kShowMixedInLists>},
    {726, AlwaysHidden},
    {736, WithUnit},
    {737, SelectedUnitMarker},
    {742, UnitTypeSubScreen},
    {753, ScreenGroupCounter},
    {754, WithoutScreenParameter},
    {760, DefenceSubScreen<kDefenceDetailSpecial, kDefenceDetail>},
    {762, DefenceSubScreen<kDefenceTypesSpecial, kDefenceTypes>},
    {785, ForeignRegion},
    {786, OwnRegion},
    {789, UnitGroupBranch},
    {791, UnitGroupLabel},
    {812, UnitGroupSize},
    {827, NeutralRegion},
    {832, MultiplayerOnly},
    {848, ChosenChatLine},
    {856, AlwaysHidden},
    {859, ValueOfGroup},
    {860, ActiveForeignRegion},
    {861, PlayerSwitch<player_option::kPauseOnEvent>},
    {867, OwnSlotPicked},
    {881, ZeroInteger},
    {882, ZeroFloat},
    {885, ZeroFloat},
    {951, ZeroFloat},
    {971, ZeroFloat},
    {981, ZeroFloat},
    {983, ZeroFloat},
    {991, ValueOfGroup},
    {892, GroupCounter},
};

}  // namespace

std::span<const CaseEntry> PanelSwitchDisplayCases() { return kCases; }
