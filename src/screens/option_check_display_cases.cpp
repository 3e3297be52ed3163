// The options screen's check boxes (1160 to 1179): each shows the player's switch that its action
// flips; 1164 whether the frame rate shows, 1179 whether sound and music are both muted (its action
// mutes or unmutes them together). 1153: the resources overlay's radio of product k, on while that
// product's resources show.
#include "screens/option_check_display_cases.h"

#include "gui/gui_manager.h"
#include "screens/display_case_helpers.h"

namespace {

using namespace player_option;

void ResourceChoice(DisplayCall& call) {
  const int shown = call.context.ui.Gui().mapView.overlaySelectors.selectedResource;
  call.checked = shown == BoundNumber(call) + 1 && IsOn(Options(), kShowResources);
}

void FrameRateShown(DisplayCall& call) { call.checked = call.context.ui.Gui().showFrameRate; }

void AllMuted(DisplayCall& call) { call.checked = IsOn(Options(), kSoundMute) && IsOn(Options(), kMusicMute); }

constexpr CaseEntry kCases[] = {
    {1153, ResourceChoice},
    {1160, PlayerSwitch<kShowRangeCircle>},
    {1161, PlayerSwitch<kShowEquipInUnitLists>},
    {1163, PlayerSwitch<kUnitHudMulti>},
    {1164, FrameRateShown},
    {1165, PlayerSwitch<kShowGrid>},
    {1166, PlayerSwitch<kShowHighGround>},
    {1167, PlayerSwitch<kUnitNoZoom>},
    {1168, PlayerSwitch<kUnitHudSmall>},
    {1169, PlayerSwitch<kUnitHudPlayerColour>},
    {1170, PlayerSwitch<kShowLineOfSight>},
    {1171, PlayerSwitch<kUnitAllPath>},
    {1173, PlayerSwitch<kAutoMapPitch>},
    {1174, PlayerSwitch<kMapNoEdgeRotation>},
    {1175, PlayerSwitch<kShowSupply>},
    {1176, PlayerSwitch<kShowGroundDefence>},
    {1177, PlayerSwitch<kShowCloseCombat>},
    {1178, PlayerSwitch<kShowCityNames>},
    {1179, AllMuted},
};

}  // namespace

std::span<const CaseEntry> OptionCheckDisplayCases() { return kCases; }
