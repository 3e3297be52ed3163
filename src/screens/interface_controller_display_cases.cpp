// The controller's option flags (option_flags.h): 1748 shown while 0x8 is set, 1791 checked while it
// is clear; 194 shown and 198 checked while 0x4 is set, 305 shown and 304 checked while 0x1 is, 2350
// checked while 0x2 is: each switch shows what its own check box or action set.
// 1684: checked while unit type 21904 is being placed. 1776: the selected branch's picture frame
// and build word; 1847, 1848, 1849: its design, fabrication and research words. 1070, 1507: the display
// name of the scenario the game was started from. 1291: dimmed while the list box of the object's
// own slot has no rows.
#include "screens/interface_controller_display_cases.h"

#include <cstring>
#include <string>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "screens/display_case_helpers.h"
#include "screens/file_display_name.h"
#include "screens/option_flags.h"
#include "world/world.h"

namespace {

constexpr int32_t kMarkedPlacementType = 21904;

template <uint32_t Flag>
void OptionFlagShows(DisplayCall& call) {
  call.KeepText();
  call.visible = (call.context.ui.optionFlags & Flag) != 0;
}

template <uint32_t Flag, bool WhenSet>
void OptionFlagChecks(DisplayCall& call) {
  call.KeepText();
  call.checked = ((call.context.ui.optionFlags & Flag) != 0) == WhenSet;
}

void PlacingMarkedType(DisplayCall& call) {
  call.KeepText();
  call.checked = call.context.ui.Gui().pointerModes.placementUnitType == kMarkedPlacementType;
}

// The branch the defence department has selected (0..3).
int32_t SelectedBranch(const DisplayCall& call) { return call.context.ui.branchFilter; }

void SelectedBranchPicture(DisplayCall& call) {
  call.KeepText();
  const int32_t branch = SelectedBranch(call);
  ShowFrame(call, branch);
  ShowToolTip(call, LocalizedEntry(LocalTexts().buildmilbranch, branch));
}

template <auto List>
void SelectedBranchWord(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().*List, SelectedBranch(call)));
}

void ScenarioDisplayName(DisplayCall& call) {
  const auto& stored = call.context.world.gameState.scenarioName;
  call.HandText(LookupDisplayName(std::string(stored, strnlen(stored, sizeof stored))));
}

void OwnListEmptyDims(DisplayCall& call) {
  call.KeepText();
  const Coblistbox* list = call.sources.ownSlotList;
  call.dimmed = list == nullptr || list->RowCount() == 0;
}

constexpr CaseEntry kCases[] = {
    {1070, ScenarioDisplayName},
    {1291, OwnListEmptyDims},
    {1507, ScenarioDisplayName},
    {1684, PlacingMarkedType},
    {194, OptionFlagShows<option_flag::kSwitch198>},
    {198, OptionFlagChecks<option_flag::kSwitch198, true>},
    {304, OptionFlagChecks<option_flag::kSwitch304, true>},
    {305, OptionFlagShows<option_flag::kSwitch304>},
    {1748, OptionFlagShows<option_flag::kStateRefreshed>},
    {2350, OptionFlagChecks<option_flag::kSwitch2350, true>},
    {1776, SelectedBranchPicture},
    {1791, OptionFlagChecks<option_flag::kStateRefreshed, false>},
    {1847, SelectedBranchWord<&LocalizedTexts::defdesigns>},
    {1848, SelectedBranchWord<&LocalizedTexts::deffab>},
    {1849, SelectedBranchWord<&LocalizedTexts::defres>},
};

}  // namespace

std::span<const CaseEntry> InterfaceControllerDisplayCases() { return kCases; }
