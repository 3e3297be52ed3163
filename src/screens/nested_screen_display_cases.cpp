// Each refresh opens the page again inside the object, keeping the object's root value, so the page
// follows the region or the selection as they change.
#include "screens/nested_screen_display_cases.h"

#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"
#include "world/region.h"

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

constexpr CaseEntry kCases[] = {
    {2300, StatePage},
    {2458, SelectionDefencePage},
};

}  // namespace

std::span<const CaseEntry> NestedScreenDisplayCases() { return kCases; }
