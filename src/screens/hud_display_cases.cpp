/*
 * Feeds a unit's bar from the stack summary held by the map view of the refreshed screen.
 */
#include "screens/hud_display_cases.h"

#include <algorithm>

#include "gui/ob_slide_bar.h"
#include "mapview/map_view.h"
#include "screens/screen_map_view.h"

namespace {

void StackUnitBar(DisplayCall& call) {
  const HexStackSummary& stack = MapViewOf(call.context.refreshed).hudStack;
  const int32_t index = call.object.udef;
  // The index must lie below both the count and kListed before barValues is read; with count 2,
  // index 2 hides.
  call.visible = index >= 0 && index < std::min(stack.count, HexStackSummary::kListed);
  if (call.visible && call.views.slideBar != nullptr)
    call.views.slideBar->SetFloatValue(stack.barValues[static_cast<size_t>(index)], false);
}

constexpr CaseEntry kCases[] = {
    {2500, StackUnitBar},
};

}  // namespace

std::span<const CaseEntry> HudDisplayCases() { return kCases; }
