/*
 * Turns the lobby's current mode, read anew at each call, into a check mark or a picture frame,
 * through handlers listed by case number.
 */
#include "screens/lobby_mode_display_cases.h"

#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"

namespace {

constexpr int kSecondScenarioFrame = 17;
constexpr int kOtherLobbyFrame = 12;

int LobbyMode(const DisplayCall& call) { return call.context.ui.Gui().sessionKind; }

// 1913: on in the campaign lobby and in the second scenario lobby.
void CampaignOrSecondScenario(DisplayCall& call) {
  const int mode = LobbyMode(call);
  call.checked = mode == lobby_mode::kCampaign || mode == lobby_mode::kScenarios2;
}

// 2461
void LobbyPicture(DisplayCall& call) {
  // Any mode but the second scenario lobby, the campaign included, gets frame 12.
  ShowFrame(call, LobbyMode(call) == lobby_mode::kScenarios2 ? kSecondScenarioFrame : kOtherLobbyFrame);
}

constexpr CaseEntry kCases[] = {
    {1913, CampaignOrSecondScenario},
    {2461, LobbyPicture},
};

}  // namespace

// The table has static storage, so the span stays valid after the return.
std::span<const CaseEntry> LobbyModeDisplayCases() { return kCases; }
