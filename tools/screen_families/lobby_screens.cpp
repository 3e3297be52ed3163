// The road from the main menu into a game: the multiplayer menu "LOB" (the player's name, the games
// found on the network, host and join), the single-player lobby "LOB_SCN" (scenarios, saved games,
// the nation to lead and the game's settings) and the campaign page "LOB_CAM"; with the screens
// their lists' rows show: the nation row "LOB_REGROW" and the scenario list's group header
// "LOB_SCNHDR".
#include <string>

#include "screen_families/screen_parts.h"
#include "screen_families/session_settings_parts.h"
#include "support/government_words.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr char kScenarioHeaderScreen[] = "LOB_SCNHDR";

// The row of a nation pick list: the name of the region whose number the row holds (the open
// parameter of the row's screen).
void RegionRow(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, kRegionRowScreen, At(0, 0, 212, 20), style::kNone, built_flags::kInert);
  Cobstring& name = s.Text(s.root(), "RegionName", At(8, 2, 200, 16), style::kText, "");
  name.data = display::kRegionName;
  name.udefxc[binding::kRegionByte] = binding::kOpenParam;
}

// The header of a group of the scenario list, whose value is the group: the game's own scenarios
// (group 0) or the player's (group 2), whose band covers the first while shown.
void ScenarioHeader(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s =
      built.emplace_back(list, kScenarioHeaderScreen, At(0, 0, 256, 22), style::kTitleBar, built_flags::kInert);
  s.Text(s.root(), "Standard", At(8, 3, 240, 16), style::kText, "Scenarios");
  Cobbox& custom = s.Box(s.root(), "Custom", At(0, 0, 256, 22), style::kTitleBar, built_flags::kInert);
  custom.data = display::kPositive;
  custom.udefxc[binding::kValueByte] = binding::kOpenParam;
  s.Text(custom, "CustomText", At(8, 3, 240, 16), style::kText, "Your own scenarios");
}

// The government types the lobby offers, by type number; the entry of type t is worth t - 1. A
// dependency is left out: it is what a region becomes under another, not a government to lead.
constexpr int32_t kOfferedGovernments[] = {1, 2, 3, 4, 5, 7};
constexpr int32_t kGovernmentRows = 3, kGovernmentEntryStep = 28;

// The government the player's nation takes on entering the game, in two columns; with none picked
// the nation keeps the one it has. Each entry stores its own type when picked.
void GovernmentChoice(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, int32_t width) {
  s.Text(parent, "GovernmentCaption", At(x, y, width, 16), style::kSmallText, "Government (none picked: as it is)");
  const int32_t columnWidth = (width - 8) / 2;
  Cobbox& group = s.Group(parent, "Government", At(x, y + 20, width, kGovernmentRows * kGovernmentEntryStep), 0, 0, -1);
  int32_t place = 0;
  for (const int32_t type : kOfferedGovernments) {
    const std::string name = "Government" + std::to_string(type);
    s.RadioEntry(group, name.c_str(),
                 At((place / kGovernmentRows) * (columnWidth + 8), (place % kGovernmentRows) * kGovernmentEntryStep,
                    columnWidth, 24),
                 government_words::kNames.begin()[type], type - 1, display::kGovernmentName)
        .action = action::kChooseGovernment;
    ++place;
  }
}

// The player's attitude, left, centre or right (the band it puts his region in), in one row; with
// none picked the nation keeps the one it has.
constexpr int32_t kAttitudeHeight = 20 + 24 + 8;
void AttitudeChoice(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, int32_t width) {
  s.Text(parent, "AttitudeCaption", At(x, y, width, 16), style::kSmallText, "Your attitude (none picked: as it is)");
  const int32_t entryWidth = (width - 16) / 3;
  Cobbox& group = s.Group(parent, "Attitude", At(x, y + 20, width, 24), display::kAttitudeGroup, 0, -1);
  const char* bands[] = {"Left", "Centre", "Right"};
  for (int32_t band = 0; band < 3; ++band) {
    const std::string name = "Attitude" + std::to_string(band);
    s.RadioEntry(group, name.c_str(), At(band * (entryWidth + 8), 0, entryWidth, 24), bands[band], band,
                 display::kPoliticName)
        .action = action::kChooseAttitude;
  }
}

// The nations to choose from and the one chosen (picking a row makes its region the focus region
// and, outside a network game, the player's), the government it is to take and the player's
// attitude.
void NationPanel(ScreenBuilder& s, Cobjects& parent, Cell rect) {
  Cobbox& panel = HeadedPanel(s, parent, "NationBox", rect, "Nations");
  const int32_t width = rect.Width() - 24;
  const int32_t governmentHeight = 20 + kGovernmentRows * kGovernmentEntryStep + 8;
  const int32_t choicesHeight = governmentHeight + kAttitudeHeight;
  s.TemplateList(panel, "RegionList", At(12, 40, width, rect.Height() - 112 - choicesHeight), display::kRegionPick,
                 action::kRegionPick, kRegionRowScreen, nullptr);
  GovernmentChoice(s, panel, 12, rect.Height() - 64 - choicesHeight, width);
  AttitudeChoice(s, panel, 12, rect.Height() - 64 - kAttitudeHeight, width);
  s.Text(panel, "LeadCaption", At(12, rect.Height() - 64, width, 16), style::kSmallText, "You lead");
  s.Text(panel, "FocusRegion", At(12, rect.Height() - 44, width, 24), style::kHeading, "").data =
      display::kFocusRegionName;
}

// The game's settings panel of a single-player lobby.
void SettingsPanel(ScreenBuilder& s, Cobjects& parent, Cell rect) {
  Cobbox& panel = HeadedPanel(s, parent, "SettingsBox", rect, "Game settings");
  session_settings::Choices(s, panel, 12, 44);
  session_settings::RuleChecks(s, panel, 12, 44 + session_settings::kChoicesHeight + 8,
                               {{"FogOfWar", action::kFogOfWar, "Fog of war"},
                                {"FastBuild", action::kFastBuild, "Fast building"},
                                {"Allies", action::kAlliedVictory, "Allies share the victory"}});
}

// A single-player lobby: the scenarios (grouped under headers in the scenario lobby), the nations,
// the settings, Start (shown once a nation is chosen) and Back; the scenario lobby also lists the
// saved games to load (a double click on one loads it).
void ScenarioLobby(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* title,
                   bool withSavedGames) {
  ScreenBuilder& s = built.emplace_back(list, name, kFullScreen, style::kBackdrop);
  Cobjects& root = LobbyPage(s, title);

  const int32_t scenarioHeight = withSavedGames ? 360 : 620;
  Cobbox& scenarios = HeadedPanel(s, root, "ScenarioBox", At(24, 72, 280, scenarioHeight), "Scenarios");
  s.TemplateList(scenarios, "ScenarioList", At(12, 40, 256, scenarioHeight - 52), display::kScenarioList,
                 action::kScenarioPick, nullptr, withSavedGames ? kScenarioHeaderScreen : nullptr);
  if (withSavedGames) {
    Cobbox& saved = HeadedPanel(s, root, "SavedBox", At(24, 444, 280, 248), "Saved games");
    s.List(saved, "SavedGames", At(12, 40, 256, 152), display::kSavedGames, action::kSavedGamePick);
    // A saved game loads at a double click on its row.
    s.Text(saved, "LoadHint", At(12, 204, 256, 32), style::kSmallText, "Double-click a saved game to load it.",
           kJustCentre);
  }
  NationPanel(s, root, At(316, 72, 320, 620));
  SettingsPanel(s, root, At(648, 72, 352, 488));

  s.Text(root, "Hint", At(648, 566, 352, 40), style::kSmallText, "Choose a scenario and the nation you will lead.",
         kJustCentre);
  // Why the game picked did not load, while it did not.
  s.Words(root, "Message", At(648, 610, 352, 96), style::kWords, display::kMessageText);
  s.Button(root, "Back", At(24, 716, 160, kButtonHeight), "Back", action::kBackToFrame, 0, "Back to the main menu");
  Cobstring& start = s.Button(root, "Start", At(840, 716, 160, kButtonHeight), "Start", action::kBeginGame, 0,
                              "Begin the game as the chosen nation");
  start.data = display::kRegionFocused;
}

// The multiplayer menu: the player's name, the games found on the local network or at an address
// the player types (Enter asks it), host, join and back. A game is joined by picking it and Join.
void MultiplayerMenu(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "LOB", kFullScreen, style::kBackdrop);
  Cobjects& root = LobbyPage(s, "Multiplayer");

  Cobbox& player = s.Box(root, "PlayerPanel", At(212, 72, 600, 76), style::kPanel);
  s.Text(player, "NameCaption", At(16, 10, 300, 16), style::kSmallText, "Your name");
  Cobedit& name = s.Edit(player, "PlayerName", At(16, 30, 300, 28), 31, action::kPlayerName);
  name.data = display::kPlayerName;

  Cobbox& hosts = HeadedPanel(s, root, "HostBox", At(212, 164, 600, 440), "Games on the network");
  s.List(hosts, "HostList", At(16, 40, 568, 296), display::kHostList, action::kHostPick);
  // The search asks the local network again; it reports its click without turning on (a check
  // box's on state would ask the address instead).
  s.Button(hosts, "SearchLan", At(16, 360, 260, kButtonHeight), "Search the local network", action::kSearchNetwork, 0,
           "Look for games on the local network again")
      .flags = built_flags::kClickOnlyButton;
  s.Text(hosts, "AddressCaption", At(292, 342, 292, 16), style::kSmallText, "Or a host's address (Enter asks it)");
  Cobedit& address = s.Edit(hosts, "HostAddress", At(292, 362, 292, 28), 63, action::kHostAddress);
  address.data = display::kLastHostAddress;
  s.Text(hosts, "Status", At(16, 404, 568, 20), style::kSmallText, "").data = display::kSessionStatus;

  s.Button(root, "Host", At(212, 624, 180, kButtonHeight), "Host a game", action::kHostSession, 0,
           "Open a game on this machine for others to join");
  s.Button(root, "Join", At(422, 624, 180, kButtonHeight), "Join", action::kJoinSession, 0, "Join the chosen game");
  s.Button(root, "Back", At(632, 624, 180, kButtonHeight), "Back", action::kBackToFrame, 1,
           "Leave the network and return to the main menu");
}

}  // namespace

void LobbyScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  RegionRow(list, built);
  ScenarioHeader(list, built);
  MultiplayerMenu(list, built);
  ScenarioLobby(list, built, "LOB_SCN", "Single player", true);
  ScenarioLobby(list, built, "LOB_CAM", "Campaign", false);
}
