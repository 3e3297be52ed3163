#include "screens/session_selection_bodies.h"

#include <algorithm>
#include <string>

#include "data/game_options.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "screens/game_interface.h"
#include "screens/program_actions.h"
#include "screens/selection_change.h"
#include "screens/session_calls.h"
#include "sim/game_files.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace id = session_selection;
namespace flags = lobby_game_flags;
using namespace changed_value;

// What the fields hold: a game's name, the session's name, the player's short text.
constexpr size_t kGameNameChars = 99;
constexpr size_t kSessionNameChars = 259;
constexpr size_t kShortTextChars = 14;
// News importance levels a preset sets (the first three "showlevels:" entries), and the preset
// that hides none.
constexpr size_t kPresetLevels = 3;
constexpr int32_t kAllNewsPreset = 4;
constexpr int32_t kLevelsPerPresetStep = 11;

std::string Cut(std::string text, size_t chars) {
  if (text.size() > chars) text.resize(chars);
  return text;
}

// A session settings byte from a screen's value: kept within what a byte holds.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

bool HasRow(const ActionContext& c) { return c.listObject != nullptr && c.listObject->currentRow != nullptr; }

// Whether a pick should load `name`: a name, and another than the loaded game's, or the same one
// under rules changed since it loaded.
bool LoadsPick(const ActionContext& c, const std::string& name) {
  if (name.empty()) return false;
  return StoredName(name.c_str()) != c.world.mapInfo.MapName() || (c.ui.lobbyGameFlags & flags::kRulesChanged);
}

// 1520: the region picked in the lobby is shown, and alone it becomes the player's, for the game's
// begin too.
void RegionPick(ActionContext& c) {
  if (!HasRow(c)) return;
  const int32_t region = RowValue(c).NumberOr(0);
  c.ui.focusRegion = static_cast<uint32_t>(region);
  if (c.world.Net().multiplayer) return;
  CRegion* record = c.world.PlayerRegion(region);
  if (record == nullptr || region == 0) return;
  c.world.localRegion = record;
  c.world.gameState.localSlot = region;
  c.world.sessionSettings.defaultRegion = record->regionId;
}

// A scenario row carries its file's name; the game is named without the extension.
std::string ScenarioName(std::string file) {
  const size_t dot = file.rfind('.');
  if (dot != std::string::npos && file.find_first_of("/\\", dot) == std::string::npos) file.resize(dot);
  return file;
}

// 1534: the scenario picked is loaded under the lobby, unless it is loaded already under the same
// rules; 1521 begins the name chosen.
void ScenarioPick(ActionContext& c) {
  const std::string name = ScenarioName(RowUserText(c));
  if (!name.empty()) c.ui.chosenGameName = Cut(name, kGameNameChars);
  // The lobby keeps no option word of its own: a scenario starts with the player byte 0.
  if (LoadsPick(c, name)) HostStartGame(c.world, name.c_str(), 0, 0);
  c.ui.lobbyGameFlags &= ~flags::kRulesChanged;
}

// 1523: the saved game picked; in a session the host loads it at once.
void GameListPick(ActionContext& c) {
  const std::string name = Cut(RowText(c), kGameNameChars);
  c.ui.chosenGameName = name;
  if (RowGroupValue(c) & 1)
    c.ui.lobbyGameFlags |= flags::kSavedGamePicked;
  else
    c.ui.lobbyGameFlags &= ~flags::kSavedGamePicked;
  if (c.world.Net().multiplayer && LoadsPick(c, name))
    HostStartGame(c.world, name.c_str(), map_info_flags::kLoadSavedGame, 0);
  c.ui.lobbyGameFlags &= ~flags::kRulesChanged;
}

void TypedGameName(ActionContext& c) {
  c.ui.chosenGameName = Cut(Text(c), kGameNameChars);
  c.ui.gameNameChosen = true;
}

void PickedGameName(ActionContext& c) { c.ui.chosenGameName = Cut(RowText(c), kGameNameChars); }

// 1511: the two-way option; a change of it means the game under the lobby must load again.
void OptionChoice(ActionContext& c) {
  const int32_t value = Value(c);
  c.ui.optionChoice = static_cast<uint32_t>(value);
  constexpr uint32_t kChoiceBit = 0x40;
  const bool on = value == 1;
  if (((c.ui.optionFlags & kChoiceBit) != 0) != on) {
    c.ui.lobbyGameFlags |= flags::kRulesChanged;
    c.ui.optionFlags = on ? (c.ui.optionFlags | kChoiceBit) : (c.ui.optionFlags & ~kChoiceBit);
  }
}

void OptionRow(ActionContext& c) { c.ui.selectedRowValue = static_cast<uint32_t>(RowValue(c).NumberOr(0)); }

// 1501: the host list's rows are valued with their host-list entries, which the join (1506) takes.
void HostListPick(ActionContext& c) {
  const auto value = static_cast<uint32_t>(RowValue(c).NumberOr(0));
  c.ui.optionListValue = value;
  c.ui.selectedHostEntry = value;
}

// 1513: the session's name, which the peers learn with the session settings.
void SessionName(ActionContext& c) {
  CNetStage& stage = c.ui.Net();
  stage.sessionName = Cut(Text(c), kSessionNameChars);
  if (PendingSessionCall().Busy()) return;
  SendGameMessage(stage, EncodeSessionSettings(c.world.sessionSettings), 0, false);
}

void PlayerName(ActionContext& c) { c.ui.Net().SetShortText(Text(c)); }
void ShortText(ActionContext& c) { Options().shortText = Cut(Text(c), kShortTextChars); }

void VictoryKind(ActionContext& c) { c.world.sessionSettings.victoryType = Byte(RowValue(c).NumberOr(0) - 10); }

// 1668: one of the difficulty bytes (the difficulty, the economy level, the AI's activity), in the
// session and in the player's settings; the object's value says which.
void Difficulty(ActionContext& c) {
  SessionSettings& settings = c.world.sessionSettings;
  const int32_t which = c.object.udef;
  if (which < 0 || static_cast<size_t>(which) >= std::size(settings.difficulty)) return;
  const uint8_t value = Byte(Value(c));
  settings.difficulty[static_cast<size_t>(which)] = value;
  GameOptions& options = Options();
  if (which == 0)
    options.difficulty = value;
  else
    options.difficultyFollowers[static_cast<size_t>(which - 1)] = value;
}

void Resources(ActionContext& c) { Options().resources = c.world.sessionSettings.resources = Byte(Value(c)); }

void InitialFunds(ActionContext& c) { Options().initialFunds = c.world.sessionSettings.initialFunds = Byte(Value(c)); }

// 1720: the game length in months from the list's steps: half years up to two years, then years.
void GameLength(ActionContext& c) {
  const int32_t value = Value(c);
  c.world.sessionSettings.gameLength = Byte(value < 5 ? value * 6 : (value - 2) * 12);
}

template <uint8_t SessionSettingsRecord::*Field>
void SessionByte(ActionContext& c) {
  c.world.sessionSettings.*Field = Byte(Value(c));
}

// 1201: one of the player's volumes, applied at once; the object's value says which.
void Volume(ActionContext& c) {
  std::array<float, 16>& volumes = Options().volumes;
  const int32_t which = c.object.udef;
  if (which < 0 || static_cast<size_t>(which) >= volumes.size()) return;
  volumes[static_cast<size_t>(which)] = ScaledValue(c);
  c.ui.Gui().ApplyVolumes();
}

void NewsLevel(ActionContext& c) {
  std::array<int32_t, 4>& levels = Options().showLevels;
  const int32_t which = c.object.udef;
  if (which < 0 || static_cast<size_t>(which) >= levels.size()) return;
  levels[static_cast<size_t>(which)] = ScaledInt(c);
}

// 2491: a preset of the news levels: every item shown, or the levels in steps.
void NewsLevelPreset(ActionContext& c) {
  const int32_t value = Value(c);
  const int32_t level = value == kAllNewsPreset ? 0 : value * kLevelsPerPresetStep;
  std::fill_n(Options().showLevels.begin(), kPresetLevels, level);
}

constexpr BodyEntry kSessionSelectionBodies[] = {
    {id::kVictoryKind, VictoryKind},
    {id::kPickedGameName, PickedGameName},
    {id::kVolume, Volume},
    {id::kNewsLevel, NewsLevel},
    {id::kShortText, ShortText},
    {id::kTypedGameName, TypedGameName},
    {id::kHostListPick, HostListPick},
    {id::kOptionChoice, OptionChoice},
    {id::kSessionName, SessionName},
    {id::kOptionRow, OptionRow},
    {id::kRegionPick, RegionPick},
    {id::kGameListPick, GameListPick},
    {id::kScenarioPick, ScenarioPick},
    {id::kPlayerName, PlayerName},
    {id::kDifficulty, Difficulty},
    {id::kResources, Resources},
    {id::kInitialFunds, InitialFunds},
    {id::kUnitInit, SessionByte<&SessionSettingsRecord::unitInitSetting>},
    {id::kGameLength, GameLength},
    {id::kApprovalEffect, SessionByte<&SessionSettingsRecord::approvalEffect>},
    {id::kRelationsEffect, SessionByte<&SessionSettingsRecord::relationsEffect>},
    {id::kRandomEvents, SessionByte<&SessionSettingsRecord::randomEvents>},
    {id::kNewsLevelPreset, NewsLevelPreset},
    {id::kDisplaySize, ChooseDisplaySize},
};

}  // namespace

std::span<const BodyEntry> SessionSelectionBodies() { return kSessionSelectionBodies; }
