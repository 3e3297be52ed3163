// The multiplayer lobby "LOB_MUL1": the seats of the network game, the players connected, the
// host's scenario, the nations and the host's gift of one to a player, the lobby's page of settings
// ("LOB_MUL1B1" to "LOB_MUL1B4" hang in it by the tab chosen; the session's page lists the saved
// network games the host may resume), the chat, Ready and the host's Start;
// and "MULTIWAIT1", the popup a network game shows while the players load it.
#include <string>

#include "screen_families/screen_parts.h"
#include "screen_families/session_settings_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr int32_t kSeats = 8;
constexpr int32_t kPageWidth = 352, kPageHeight = 430;
constexpr int32_t kTabHeight = 28;

// Seat v of the network game (the objects' value): its nation's flag, whether the player is still
// in the lobby or already playing, and whether the player is ready; only a seat in use shows them.
// The seat and "Playing" start hidden until the refresh shows them.
void Seat(ScreenBuilder& s, Cobjects& parent, int32_t v, int32_t y) {
  const std::string n = std::to_string(v);
  s.Text(parent, ("SeatLabel" + n).c_str(), At(12, y + 4, 56, 16), style::kSmallText, ("Seat " + n).c_str());
  Cobbox& seat = s.Box(parent, ("Seat" + n).c_str(), At(68, y, 280, 24), style::kNone, built_flags::kInert);
  seat.data = display::kSlotInUse;
  seat.udef = v;
  seat.state |= object_state::kHidden;
  Cobddbitmap& flag = s.Picture(seat, ("SeatFlag" + n).c_str(), At(0, 2, 30, 20), bitmap::kFirstFlag, style::kPicture,
                                built_flags::kInert);
  flag.data = display::kSlotFlag;
  flag.udef = v;
  Cobstring& lobby = s.Text(seat, ("SeatWaiting" + n).c_str(), At(40, 4, 120, 16), style::kText, "In the lobby");
  lobby.data = display::kSlotWaiting;
  lobby.udef = v;
  Cobstring& playing = s.Text(seat, ("SeatPlaying" + n).c_str(), At(40, 4, 120, 16), style::kText, "Playing");
  playing.data = display::kSlotPlaying;
  playing.udef = v;
  playing.state |= object_state::kHidden;
  Cobddbitmap& ready = s.Picture(seat, ("SeatReady" + n).c_str(), At(196, 4, 16, 16), bitmap::kCheck,
                                 style::kIconButton, built_flags::kInert);
  ready.data = display::kSlotReady;
  ready.udef = v;
  s.Text(seat, ("ReadyText" + n).c_str(), At(218, 4, 60, 16), style::kSmallText, "Ready");
}

void Lobby(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "LOB_MUL1", kFullScreen, style::kBackdrop);
  Cobjects& root = LobbyPage(s, "Multiplayer lobby");

  Cobbox& seats = HeadedPanel(s, root, "SeatBox", At(24, 64, 360, 290), "Seats");
  for (int32_t v = 1; v <= kSeats; ++v) Seat(s, seats, v, 40 + (v - 1) * 30);
  // The seat a nation goes to is picked in the list of players (its rows are valued with the seats).
  Cobbox& players = HeadedPanel(s, root, "PlayerBox", At(24, 366, 360, 160), "Players connected");
  s.List(players, "PlayerList", At(12, 40, 336, 108), display::kPlayerList, action::kPlayerPick);

  // The host's game: picking a scenario loads it on every machine (the joiners' rows only show).
  Cobbox& scenarios = HeadedPanel(s, root, "ScenarioBox", At(396, 64, 240, 150), "Scenario");
  s.List(scenarios, "ScenarioList", At(12, 40, 216, 98), display::kScenarioList, action::kScenarioPick);

  // The host gives the nation picked here to the seat picked in the list of players.
  Cobbox& nations = HeadedPanel(s, root, "NationBox", At(396, 226, 240, 300), "Nations");
  s.TemplateList(nations, "RegionList", At(12, 40, 216, 150), display::kRegionPick, action::kRegionPick,
                 kRegionRowScreen, nullptr);
  s.Text(nations, "LeadCaption", At(12, 196, 216, 16), style::kSmallText, "Nation picked");
  s.Text(nations, "FocusRegion", At(12, 214, 216, 24), style::kHeading, "").data = display::kFocusRegionName;
  s.Button(nations, "Assign", At(28, 250, 184, kButtonHeight), "Give the nation", action::kAssignNation, 0,
           "Give the picked nation to the picked player")
      .data = display::kNotJoining;

  // The tabs choose the lobby's page of settings, which hangs below them; the tabs show for the host
  // and in a game of one player, a joined player sees the first page.
  Cobbox& tabs =
      s.Group(root, "PageTabs", At(648, 64, kPageWidth, kTabHeight), display::kLobbyTabs, action::kLobbyPageTab);
  const char* const kTabs[] = {"Settings", "Rules", "Session", "Players"};
  constexpr int32_t kTabWidth = kPageWidth / 4;
  for (int32_t page = 0; page < 4; ++page)
    s.RadioEntry(tabs, ("PageTab" + std::to_string(page + 1)).c_str(), At(page * kTabWidth, 0, kTabWidth, kTabHeight),
                 kTabs[page], page, 0);
  s.Box(root, "Page", At(648, 64 + kTabHeight + 4, kPageWidth, kPageHeight), style::kNone).data = display::kLobbyPage;

  // The chat: Enter in the line sends it to every player.
  Cobbox& chat = s.Box(root, "ChatPanel", At(24, 538, 976, 166), style::kPanel);
  s.List(chat, "ChatLog", At(12, 10, 952, 110), display::kChatLog, 0);
  s.Edit(chat, "ChatEntry", At(12, 128, 800, 28), 120, action::kChatSend).data = display::kKeepsText;
  s.Text(chat, "ChatHint", At(824, 134, 140, 16), style::kSmallText, "Enter sends", kJustRight);

  s.Button(root, "Back", At(24, 720, 160, kButtonHeight), "Leave", action::kBackToFrame, 1,
           "Leave the network game and return to the main menu");
  Cobstring& ready = s.Button(root, "Ready", At(660, 720, 160, kButtonHeight), "Ready", action::kLobbyReady, 0,
                              "Tell the others you are ready to begin");
  ready.data = display::kLocalReady;
  Cobstring& start = s.Button(root, "Start", At(840, 720, 160, kButtonHeight), "Start", action::kLobbyStart, 0,
                              "Begin the game for every player");
  start.data = display::kCanStart;
}

// A page of the lobby's settings: a panel the size of the lobby's page holder.
Cobjects& Page(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* heading) {
  ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, kPageWidth, kPageHeight), style::kPanel);
  s.Text(s.root(), "Heading", At(0, 10, kPageWidth, 24), style::kHeading, heading, kJustCentre);
  return s.root();
}

void Pages(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& settings = Page(list, built, "LOB_MUL1B1", "Game settings");
  session_settings::Choices(built.back(), settings, 12, 44);

  Cobjects& rules = Page(list, built, "LOB_MUL1B2", "Rules");
  session_settings::RuleChecks(built.back(), rules, 12, 48,
                               {{"FogOfWar", action::kFogOfWar, "Fog of war"},
                                {"GovChoice", action::kGovernmentChoice, "Players choose their government"},
                                {"UnitsFall", action::kUnitsFallWithRegion, "Units fall with their region"},
                                {"FastBuild", action::kFastBuild, "Fast building"},
                                {"MassWeapons", action::kMassDestruction, "Weapons of mass destruction"},
                                {"ThirdParty", action::kThirdParties, "Relations with third parties"},
                                {"Allies", action::kAlliedVictory, "Allies share the victory"},
                                {"TechTrade", action::kTechTrade, "Restrict technology trade"}});

  Cobjects& session = Page(list, built, "LOB_MUL1B3", "Session");
  ScreenBuilder& s3 = built.back();
  s3.Text(session, "SessionCaption", At(12, 48, 328, 16), style::kSmallText, "Name of the game (host only)");
  Cobedit& sessionName = s3.Edit(session, "SessionName", At(12, 68, 328, 28), 99, action::kSessionName);
  sessionName.data = display::kSessionName;
  s3.Text(session, "NameCaption", At(12, 112, 328, 16), style::kSmallText, "Your name");
  s3.Text(session, "PlayerName", At(12, 132, 328, 20), style::kText, "").data = display::kPlayerName;
  s3.Text(session, "Status", At(12, 170, 328, 20), style::kSmallText, "").data = display::kSessionStatus;
  // The network games saved before: the host's pick resumes one on every machine.
  s3.Text(session, "SavedCaption", At(12, 204, 328, 16), style::kSmallText, "Resume a saved game (host only)");
  s3.List(session, "SavedGames", At(12, 224, 328, 190), display::kSavedGames, action::kSavedGamePick);

  Cobjects& players = Page(list, built, "LOB_MUL1B4", "Players");
  ScreenBuilder& s4 = built.back();
  s4.List(players, "PlayerList", At(12, 44, 328, 300), display::kPlayerList, action::kPlayerPick);
  s4.Button(players, "Assign", At(76, 360, 200, kButtonHeight), "Give the nation", action::kAssignNation, 0,
            "Give the chosen seat the chosen nation")
      .data = display::kNotJoining;
}

// Shown while the players of a network game load it.
void Waiting(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "MULTIWAIT1", Centred(420, 300), style::kWindow);
  Cobjects& root =
      PopupWindow(s, bitmap::kSpinner, "Waiting for the players", "The game begins when every player has loaded it.");
  s.List(root, "PlayerList", At(16, 96, 388, 140), display::kPlayerList, 0);
  s.Button(root, "Leave", At(130, 252, 160, kButtonHeight), "Leave game", action::kLeaveGame, 0,
           "Return to the main menu");
}

}  // namespace

void MultiplayerLobbyScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Lobby(list, built);
  Pages(list, built);
  Waiting(list, built);
}
