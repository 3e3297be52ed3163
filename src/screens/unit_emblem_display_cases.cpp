// 2115: with the player's "bunithudflag:" on and an emblem region, that region's flag; otherwise
// the frame of the flag strip the controller's emblem index names, untinted.
#include "screens/unit_emblem_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/region_name_box.h"

namespace {

void UnitFlagEmblem(DisplayCall& call) {
  const GameInterfaceRecord& ui = call.context.ui;
  if (IsOn(Options(), player_option::kUnitHudFlag) && ui.emblemRegion >= 0) {
    SetRegionNameBox(call.context.world, call.object, ui.emblemRegion, true);
  } else if (call.views.picture != nullptr) {
    SetFlagFrame(*call.views.picture, ui.emblemIndex, kNoFlagColour);
  }
}

constexpr CaseEntry kCases[] = {
    {2115, UnitFlagEmblem},
};

}  // namespace

std::span<const CaseEntry> UnitEmblemDisplayCases() { return kCases; }
