// The objects of the set-up screens show the session's rules, the lobby's choices, the player's
// options and the machine's graphics settings; the menus open the page chosen; the frame shows the
// game's speed.
#include "screens/session_display_cases.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <optional>

#include "data/game_date.h"
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/tick_count.h"
#include "regions/region_player_settings.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/hour_label.h"
#include "screens/interface_options.h"
#include "screens/network_line.h"
#include "world/clock_gate.h"
#include "world/game_state.h"
#include "world/world.h"

namespace {

using L = LocalizedTexts;

const SessionSettings& Session(const DisplayCall& call) { return call.context.world.sessionSettings; }
const NetworkRole& Net(const DisplayCall& call) { return call.context.world.Net(); }

// ---- Session options ----

template <uint32_t Bit, bool Negated = false>
void SessionOption(DisplayCall& call) {
  call.checked = ((Session(call).optionFlags & Bit) != 0) != Negated;
}

template <uint32_t Bit, bool Negated = false>
void SetupOption(DisplayCall& call) {
  call.checked = ((Session(call).setupFlags & Bit) != 0) != Negated;
}

// The capital may move: shown unless the victory condition is 1.
void CapitalMoveOption(DisplayCall& call) {
  SessionOption<session_options::kNoCapitalMove>(call);
  call.visible = Session(call).victoryType != 1;
}

// The "difficulty:" entry the object's "obUdef" chooses (0..2); none outside them.
int DifficultyEntry(const DisplayCall& call) {
  const auto& difficulty = Session(call).difficulty;
  const int32_t which = call.object.udef;
  return which >= 0 && static_cast<size_t>(which) < std::size(difficulty) ? difficulty[static_cast<size_t>(which)] : -1;
}

// A choice group shows the choice: its member of that value turns on, telling no one (a refresh is
// not the player's choice), and the group takes the value even when no member has it.
void ShowChoice(DisplayCall& call, int32_t value) {
  if (call.object.flags & object_flags::kGroup) call.object.SetOn(value, false);
  call.object.groupValue = value;
}

void DifficultyName(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().gamediff, DifficultyEntry(call))); }
void ResourcesName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().gameresource, Session(call).resources));
}
void InitialFundsName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().setinitialfunds, Session(call).initialFunds));
}
void DifficultyGroup(DisplayCall& call) { ShowChoice(call, DifficultyEntry(call)); }
void ResourcesGroup(DisplayCall& call) { ShowChoice(call, Session(call).resources); }
void InitialFundsGroup(DisplayCall& call) { ShowChoice(call, Session(call).initialFunds); }

void UnitInitialName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().unitinit, 1 + int64_t{Session(call).unitInitSetting}));
}
void UnitInitialGroup(DisplayCall& call) { ShowChoice(call, Session(call).unitInitSetting); }
void ApprovalEffectName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().hotrelations, 1 + int64_t{Session(call).approvalEffect}));
}
void ApprovalEffectGroup(DisplayCall& call) { ShowChoice(call, Session(call).approvalEffect); }

void GameLengthName(DisplayCall& call) {
  const SessionSettings& session = Session(call);
  if (session.gameLength == 255) {
    GameDate date;
    date.dayNumber = static_cast<int32_t>(session.victoryDay);
    DayNumberToDate(date);
    call.HandText(FormatShortDateStatic(date));
    return;
  }
  call.HandText(LocalizedEntry(LocalTexts().gamelen, std::min(GameLengthChoice(session.gameLength), 12)));
}
void GameLengthGroup(DisplayCall& call) { ShowChoice(call, GameLengthChoice(Session(call).gameLength)); }

void GameStateWord(DisplayCall& call) {
  call.HandInteger(static_cast<int32_t>(call.context.world.gameState.playableCount));
}

// ---- The lobby's choices: max units, air support, auto-build, hotspot requirement ----

template <int Choice, auto List>
void LobbyChoicePicture(DisplayCall& call) {
  const int32_t value = call.context.ui.lobbyChoices[Choice];
  ShowFrame(call, value);
  call.object.groupValue = value;
  ShowToolTip(call, LocalizedEntry(LocalTexts().*List, value));
}

// ---- The order panel: the settings the selected units share ----

// The order setting the picture shows (0..3; -1 when the selected units differ, -2 with none): its
// frame is the setting + 1, and its tooltip the list's entry of that frame.
template <int Setting, auto List>
void OrderSettingPicture(DisplayCall& call) {
  const int32_t setting = call.context.ui.unitSelection.orders.orderSettings[Setting];
  ShowFrame(call, setting + 1);
  call.object.groupValue = setting;
  ShowToolTip(call, LocalizedEntry(LocalTexts().*List, int64_t{setting} + 1));
}
constexpr int kSpeedSetting = 0;          // the units' speed: their intensity is (setting + 1) x 50
constexpr int kRouteSetting = 1;          // the route they choose
constexpr int kInitiativeSetting = 3;     // the units' initiative
constexpr int kLossToleranceSetting = 8;  // the losses they bear before they break off

// ---- Player options and graphics settings ----

// Moving in formation takes Shift unless the option says otherwise; Shift held shows the other way.
void FormationMoveSwitch(DisplayCall& call) {
  call.checked = !IsOn(Options(), player_option::kFormationMoveShift) != call.sources.shiftHeld;
  call.KeepText();
}

template <uint32_t Bit>
void GraphicsSwitch(DisplayCall& call) {
  call.checked = App().Flag(Bit);
}

void TextureResolutionName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().satres, App().Flag(settings_bits::kMaptilehires) ? 1 : 0));
}

constexpr std::array<std::array<int32_t, 2>, 8> kDisplayModes{
    {{1024, 768}, {1280, 1024}, {1280, 720}, {1280, 768}, {1280, 800}, {1360, 768}, {1400, 1050}, {1440, 900}}};

std::string ModeText(int32_t width, int32_t height) {
  char text[32];
  std::snprintf(text, sizeof text, "%dx%d", width, height);
  return text;
}

void DisplayModeName(DisplayCall& call) {
  const int32_t mode = BoundNumber(call);
  if (mode < 0 || static_cast<size_t>(mode) >= kDisplayModes.size()) return;
  const auto& size = kDisplayModes[static_cast<size_t>(mode)];
  call.HandText(ModeText(size[0], size[1]));
}
void CurrentModeName(DisplayCall& call) { call.HandText(ModeText(App().displayWidth, App().displayHeight)); }
// The choice of screen sizes (1796) shows the size of the settings as its entry, none for another.
void CurrentModeChoice(DisplayCall& call) {
  const std::array<int32_t, 2> current{App().displayWidth, App().displayHeight};
  const auto found = std::find(kDisplayModes.begin(), kDisplayModes.end(), current);
  ShowChoice(call, found != kDisplayModes.end() ? static_cast<int32_t>(found - kDisplayModes.begin()) : -1);
}

// Option bit k of the four flag words (k = the bound number, 0..127), as 1200 switches it.
void OptionBitByNumber(DisplayCall& call) {
  const int32_t bit = BoundNumber(call);
  const GameOptions& options = Options();
  if (bit < 0 || bit >= static_cast<int32_t>(options.flagWords.size()) * 32) return;
  call.checked = (options.flagWords[static_cast<size_t>(bit / 32)] >> (bit % 32) & 1u) != 0;
}

// A slide bar over setting k of the volumes (0..1), as 1201 sets it.
void VolumeSetting(DisplayCall& call) {
  Cobslidebar* bar = call.views.slideBar;
  const int32_t which = BoundNumber(call);
  const auto& volumes = Options().volumes;
  if (bar == nullptr || which < 0 || static_cast<size_t>(which) >= volumes.size()) return;
  bar->SetRange(1);
  bar->SetFloatValue(volumes[static_cast<size_t>(which)], false);
}

// ---- Session, network slots and menus ----

void SinglePlayerOnly(DisplayCall& call) { call.visible = !Net(call).multiplayer; }
// Playing on after the end of the game: not after this player's loss (96) or win (99), nor in a
// game of several players.
void PlayOnAfterEnd(DisplayCall& call) {
  const uint32_t event = call.context.ui.Gui().lastGameEndEvent;
  call.visible = event != 96 && event != 99 && !Net(call).multiplayer;
}
void AllButScenarioKind4(DisplayCall& call) { call.visible = call.context.ui.scenarioKind != 4; }

void MultiplayerMenu(DisplayCall& call) {
  call.visible = !Net(call).multiplayer || Net(call).isHost;
  call.object.SetValue(call.context.ui.multiplayerMenuPage, true);
}

constexpr std::array<const char*, 8> kMenuPages{"ESC_B1",     "ESC_B2",     "ESC_B3",     "ESC_B4",
                                                "LOB_MUL1B1", "LOB_MUL1B2", "LOB_MUL1B3", "LOB_MUL1B4"};

// Opens the menu page under the object; a page outside the menu opens nothing.
void OpenMenuPage(DisplayCall& call, int32_t page) {
  if (page < 0 || static_cast<size_t>(page) >= kMenuPages.size()) return;
  OpenHap(call.context.refreshed.List(), kMenuPages[static_cast<size_t>(page)], BindingValue::Number(kNoInteger),
          &call.object, BindingValue::Number(kKeepRootValue), 0);
}
void EscapeMenuPage(DisplayCall& call) { OpenMenuPage(call, call.context.ui.escapeMenuPage); }
void MultiplayerLobbyPage(DisplayCall& call) {
  const int32_t page = call.context.ui.multiplayerMenuPage;
  if (page >= 0 && page < 4) OpenMenuPage(call, 4 + page);
}

// Names the host alone may edit: the session's name, or an empty line.
void HostEdit(DisplayCall& call, std::string text) {
  call.object.SetFlags(0x8, Net(call).isHost);
  call.HandText(std::move(text));
}
void SessionNameEdit(DisplayCall& call) { HostEdit(call, NetStage().sessionName); }
void EmptyHostEdit(DisplayCall& call) { HostEdit(call, ""); }
void PlayerName(DisplayCall& call) { call.HandText(NetStage().playerName); }
// The network object's last word on a host or join (a failure, say), while it has one.
void SessionStatusLine(DisplayCall& call) {
  const CNetStage& stage = call.context.ui.Net();
  call.visible = stage.statusCount > 0;
  if (call.visible) call.HandText(stage.statusText);
}

// The game frame's line about the network session (network_line.h); hidden while it has none.
void NetworkSessionLine(DisplayCall& call) {
  const bool waiting = std::atomic_ref<bool>(call.context.ui.peerWait).load(std::memory_order_relaxed);
  const std::string line = NetworkLine(call.context.ui.Net(), call.context.world, waiting, platform::GetTickCount());
  call.visible = !line.empty();
  if (call.visible) call.HandText(line);
}

// The application's message (why a game did not load): wrapped in a word list, else on one line.
void MessageText(DisplayCall& call) {
  const std::string& message = App().messageText;
  if (call.views.words != nullptr)
    call.views.words->SetText(message.c_str(), 0, false);
  else
    call.HandText(message);
}

// 1537: the lobby's attitude choice shows the band of the attitude chosen; none before a choice.
void AttitudeGroup(DisplayCall& call) {
  const std::optional<float> attitude = Session(call).startAttitude;
  ShowChoice(call, attitude ? BandOfAttitude(*attitude) : -1);
}
void FocusRegionExists(DisplayCall& call) { call.visible = call.context.ui.focusRegion > 0; }
void LocalRegionExists(DisplayCall& call) { call.visible = call.context.world.gameState.localSlot > 0; }

void SlotSilent(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  call.visible = slot && slot->lastReportedTick == 0;
}
void SlotReporting(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  call.visible = slot && slot->lastReportedTick != 0;
}
void SlotInUse(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  call.visible = slot && slot->state == net_slot_state::kInUse;
}
void SlotReady(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  call.checked = slot && slot->ready != 0;
}

// The network slot that plays a region: 0 when none does (slot 0 is the host's own).
int SlotOfRegion(const DisplayCall& call, uint32_t region) {
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(call.context.ui.Net(), call.context.world);
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot].state == net_slot_state::kInUse && slots[slot].region == region) return static_cast<int>(slot);
  return 0;
}

// Shown in a multiplayer session, dimmed unless the indicator is switched on and the focus region
// is one no network slot plays.
void RemotePlayerIndicator(DisplayCall& call) {
  const CGameInterface& ui = call.context.ui;
  call.visible = Net(call).multiplayer;
  call.dimmed = ui.focusRegion > 0 && ui.remoteIndicator ? SlotOfRegion(call, ui.focusRegion) > 0 : true;
}

constexpr CaseEntry kSessionCases[] = {
    {1200, OptionBitByNumber},
    {1201, VolumeSetting},
    {1303, BoundListEntry<&L::gamespeed, 1>},
    {1347, LobbyChoicePicture<0, &L::selmaxunits>},
    {1348, LobbyChoicePicture<1, &L::selairsupport>},
    {1349, LobbyChoicePicture<2, &L::autobuild1>},
    {1350, LobbyChoicePicture<3, &L::hotspotreq>},
    {1351, BoundListEntry<&L::selmaxunits>},
    {1352, BoundListEntry<&L::selairsupport>},
    {1353, BoundListEntry<&L::autobuild1>},
    {1354, BoundListEntry<&L::hotspotreq>},
    {1382, BoundListEntry<&L::autobuild1>},
    {1383, BoundListEntry<&L::autobuild2>},
    {1393, PlayOnAfterEnd},
    {1427, EscapeMenuPage},
    {1429, SinglePlayerOnly},
    {1431, PlayerSwitch<player_option::kNoTipShow>},
    {1444, GraphicsSwitch<settings_bits::kUseHWCursor>},
    {1452, SlotSilent},
    {1453, SlotReporting},
    {1456, SlotInUse},
    {1457, BoundListEntry<&L::chatopt>},
    {1459, BoundListEntry<&L::politic>},
    {1537, AttitudeGroup},
    {1481, BoundListEntry<&L::ordinitiative, 1>},
    {1482, BoundListEntry<&L::ordspeed, 1>},
    {1483, OrderSettingPicture<kInitiativeSetting, &L::ordinitiative>},
    {1060, OrderSettingPicture<kSpeedSetting, &L::ordspeed>},
    {1065, OrderSettingPicture<kRouteSetting, &L::ordroute>},
    {1490, BoundListEntry<&L::payfrequency>},
    {1492, BoundListEntry<&L::ordcontact, 1>},
    {1494, BoundListEntry<&L::ordlosstol, 1>},
    {1495, OrderSettingPicture<kLossToleranceSetting, &L::ordlosstol>},
    {1508, BoundListEntry<&L::govtype, 1>},
    {1509, AllButScenarioKind4},
    {1510, MultiplayerLobbyPage},
    {1511, MultiplayerMenu},
    {1266, MessageText},
    {1500, SessionStatusLine},
    {1513, SessionNameEdit},
    {1514, EmptyHostEdit},
    {1521, FocusRegionExists},
    {1522, NetworkSessionLine},
    {1533, LocalRegionExists},
    {1535, RemotePlayerIndicator},
    {1547, SlotReady},
    {1553, DifficultyName},
    {1554, ResourcesName},
    {1558, InitialFundsName},
    {1570, PlayerName},
    {1624, BoundListEntry<&L::lobopt1231>},
    {1628, PlayerSwitch<player_option::kUnitHudOn>},
    {1629, PlayerSwitch<player_option::kUnitHudCenter>},
    {1632, BoundListEntry<&L::lobopt120606>},
    {1633, BoundListEntry<&L::lobopt120035>},
    {1634, BoundListEntry<&L::lobopt1206>},
    {1642, BoundListEntry<&L::lobopt1249>},
    {1648, PlayerSwitch<player_option::kShowWater>},
    {1668, DifficultyGroup},
    {1669, ResourcesGroup},
    {1670, InitialFundsGroup},
    {1671, BoundListEntry<&L::gamediff>},
    {1672, BoundListEntry<&L::gameresource>},
    {1673, BoundListEntry<&L::setinitialfunds>},
    {1675, GameStateWord},
    {1700, SessionOption<session_options::kLimitDarEffect, true>},
    {1701, SessionOption<session_options::kWmInvolve>},
    {1702, SessionOption<session_options::kGovChoice>},
    {1703, SessionOption<session_options::kFogOfWar>},
    {1705, SetupOption<session_setup::kRegionFallUnitDie>},
    {1706, SessionOption<session_options::kMissileNoLimit, true>},
    {1707, CapitalMoveOption},
    {1708, SessionOption<session_options::kNoSpotRangeMult, true>},
    {1709, SessionOption<session_options::kNoRangeMult, true>},
    {1710, SessionOption<session_options::kFastBuild>},
    {1711, SessionOption<session_options::kWmdUse>},
    {1712, SetupOption<session_setup::kThirdPartyRel>},
    {1713, SessionOption<session_options::kAlliedVictory>},
    {1714, SetupOption<session_setup::kDebtFree, true>},
    {1715, FixedListEntry<&L::setadvfogofwar, 0>},
    {1717, UnitInitialName},
    {1718, UnitInitialGroup},
    {1719, GameLengthName},
    {1720, GameLengthGroup},
    {1723, BoundListEntry<&L::setspeedcontrol>},
    {1724, BoundListEntry<&L::gamelen>},
    {1725, BoundListEntry<&L::unitinit, 1>},
    {1726, BoundListEntry<&L::setadvfogofwar>},
    {1727, PlayerSwitch<player_option::kShowGarrisons>},
    {1729, BoundListEntry<&L::unitinit, 1>},
    {1733, BoundListEntry<&L::unitinit, 1>},
    {1780, SessionOption<session_options::kRestrictTechTrade>},
    {1781, ApprovalEffectName},
    {1782, ApprovalEffectGroup},
    {1792, GraphicsSwitch<settings_bits::kUseVideofix>},
    {1794, BoundListEntry<&L::satres>},
    {1795, TextureResolutionName},
    {1796, CurrentModeChoice},
    {1797, DisplayModeName},
    {1798, CurrentModeName},
    {1800, GraphicsSwitch<settings_bits::kUseWindowed>},
    {1805, BoundListEntry<&L::colordepth>},
    {1806, FixedListEntry<&L::colordepth, 1>},
    {1808, BoundListEntry<&L::colordepth>},
    {1809, FixedListEntry<&L::colordepth, 1>},
    {1811, BoundListEntry<&L::ordlosstol, 2>},
    {1812, FixedListEntry<&L::ordlosstol, 4>},
    {1825, BoundListEntry<&L::lobopt1825>},
    {1886, FormationMoveSwitch},
};

// ---- Fixed states ----

void ShownWithUnit(DisplayCall& call) { call.visible = call.sources.unit != nullptr; }
void LowWordFrame(DisplayCall& call) {
  ShowFrame(call, static_cast<int32_t>(static_cast<uint32_t>(BoundNumber(call)) & 0xFFFF));
}
void AlwaysChecked(DisplayCall& call) { call.checked = true; }
void EnabledLook(DisplayCall& call) { call.dimmed = false; }
void NoSelection(DisplayCall& call) { call.object.groupValue = -1; }
void ShownForPositive(DisplayCall& call) { call.visible = BoundNumber(call) > 0; }
void ShownForNonZero(DisplayCall& call) { call.visible = BoundNumber(call) != 0; }

constexpr CaseEntry kFixedCases[] = {
    {1281, AlwaysHidden},     {1294, AlwaysHidden},    {1323, AlwaysHidden},  {1390, AlwaysHidden},
    {1391, AlwaysHidden},     {1394, AlwaysHidden},    {1419, AlwaysHidden},  {1454, AlwaysHidden},
    {1455, AlwaysHidden},     {1504, AlwaysHidden},    {1536, AlwaysHidden},  {1538, AlwaysHidden},
    {1548, AlwaysHidden},     {1549, AlwaysHidden},    {1569, AlwaysHidden},  {1574, AlwaysHidden},
    {1609, AlwaysHidden},     {1617, AlwaysHidden},    {1620, AlwaysHidden},  {1679, AlwaysHidden},
    {1688, AlwaysHidden},     {1689, AlwaysHidden},    {1694, AlwaysHidden},  {1734, AlwaysHidden},
    {1735, AlwaysHidden},     {1737, AlwaysHidden},    {1755, AlwaysHidden},  {1788, AlwaysHidden},
    {1857, AlwaysHidden},     {1879, AlwaysHidden},    {1887, AlwaysHidden},  {1889, AlwaysHidden},
    {1616, ShownWithUnit},    {1618, ShownWithUnit},   {1619, ShownWithUnit}, {1621, ShownWithUnit},
    {1622, ShownWithUnit},    {1627, ShownWithUnit},   {1860, ShownWithUnit}, {1272, LowWordFrame},
    {1309, LowWordFrame},     {1395, AlwaysChecked},   {1396, EnabledLook},   {1824, NoSelection},
    {1606, ShownForPositive}, {1853, ShownForNonZero},
};

// ---- The in-game frame ----

// The speed level (1..6) the speed buttons show: a stored 0 shows as 1. The byte is the simulation
// thread's (the clock writes it), so the frame does not store the raised level back.
// The speed levels: the level the game runs at, or resumes at. Only a running game lights its level,
// so that a paused one shows Pause alone lit; the group keeps the level to resume at as its value.
void SpeedButton(DisplayCall& call) {
  const CGameState& state = call.context.world.gameState;
  const int level = std::max<int>(LoadClockWord(state.resumeLevel), 1);
  call.checked = LoadGameSpeed(state) != 0 && !LoadPausedMark(call.context.ui);
  if (call.checked) {
    ShowChoice(call, level - 1);
  } else {
    if (call.object.flags & object_flags::kGroup) call.object.ClearRadioSiblings(false);
    call.object.groupValue = level - 1;
  }
  ShowFrame(call, level - 1);
  ShowToolTip(call, LocalizedEntry(LocalTexts().gamespeed, level));
}

void PauseButton(DisplayCall& call) {
  call.checked = LoadGameSpeed(call.context.world.gameState) == 0 || LoadPausedMark(call.context.ui);
}

void PauseMark(DisplayCall& call) { call.visible = LoadGameSpeed(call.context.world.gameState) == 0; }

// The game's date, "Mar 3, 1985": the current day, so that the frame's date moves with the game.
void GameDateText(DisplayCall& call) {
  GameDate date;
  date.dayNumber = static_cast<int32_t>(LoadClockWord(call.context.world.gameState.currentDay));
  DayNumberToDate(date);
  call.HandText(FormatShortDateStatic(date));
}

void TimeOfDay(DisplayCall& call) {
  const CGameState& state = call.context.world.gameState;
  if (call.views.picture != nullptr)
    SetHourLabel(*call.views.picture, LoadClockWord(state.timeOfDaySlot), state, Options());
}

// The controller's line: the name typed on the save screen (or picked in a list). The field shows
// it back, so a refresh while the player types keeps what was typed; with no case the refresh
// emptied the field at each keystroke and the save took the last letter for its name.
void ControllerLine(DisplayCall& call) { call.HandText(call.context.ui.chosenGameName); }

constexpr CaseEntry kFrameCases[] = {
    {100, GameDateText}, {101, TimeOfDay},       {1301, SpeedButton},    {1302, PauseButton},
    {2001, PauseMark},   {1424, ControllerLine}, {1426, ControllerLine}, {1544, ControllerLine},
};

}  // namespace

int GameLengthChoice(uint8_t months) {
  int choice = months / 6;
  if (choice > 4) choice = choice / 2 + 2;
  return choice;
}

std::span<const CaseEntry> SessionDisplayCases() { return kSessionCases; }
std::span<const CaseEntry> FixedStateDisplayCases() { return kFixedCases; }
std::span<const CaseEntry> GameFrameDisplayCases() { return kFrameCases; }
