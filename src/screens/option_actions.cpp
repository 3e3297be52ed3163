// The game speed and pause buttons, and the option switches of the settings popup and the game
// set-up that flip one bit. A speed change goes through SetGameSpeed, which posts it to the peers
// while a game runs; the switches change the player's options or the session's rules, which the
// screens show at the exit's refresh.
#include "screens/option_actions.h"

#include <algorithm>
#include <mutex>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "platform/app_settings.h"
#include "screens/game_interface.h"
#include "screens/option_action_bodies.h"
#include "screens/system_chat.h"
#include "sim/fog_of_war_pass.h"
#include "world/clock_gate.h"
#include "world/game_speed.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr int kUnitWord = 0;
constexpr int kOverlayWord = 1;
constexpr int kInterfaceWord2 = 3;

// Word 0's unit display switches that the display mode steps through.
constexpr uint32_t kUnitHudOn = 0x40000;       // "bunithudon:"
constexpr uint32_t kUnitDiscOn = 0x4000000;    // "bunitdiscon:"
constexpr uint32_t kGridExtraBit = 0x1;        // the fifth flag word's companion of "ovshowgrid:"
constexpr uint32_t kShowResources = 0x80;      // word 1, "ovshowresources:"
constexpr uint32_t kAutoMapPitch = 0x1000000;  // word 1, "bautomappitch:"
constexpr uint32_t kSoundMute = 0x400000;      // word 2, "bsoundmute:"
constexpr uint32_t kMusicMute = 0x800000;      // word 2, "bmusicmute:"
constexpr uint32_t kSyncPause = 0x80;          // word 3, "syncpause:"

int CurrentLevel(const CWorld& world) { return GetSpeedLevel(world.gameState, Options()); }

void Pause(ActionContext& c) { SetGameSpeed(c.world, 0, false); }
void Slower(ActionContext& c) { SetGameSpeed(c.world, std::max(CurrentLevel(c.world) - 1, 0), false); }
void Faster(ActionContext& c) { SetGameSpeed(c.world, std::min(CurrentLevel(c.world) + 1, kTopSpeedLevel), false); }
void Fastest(ActionContext& c) { SetGameSpeed(c.world, kTopSpeedLevel, false); }

// A speed list's row: its value + 1 is the level, remembered for the resume.
void ChooseLevel(ActionContext& c) {
  const int level = std::clamp(c.object.GetValue() + 1, 0, kTopSpeedLevel);
  StoreClockWord(c.world.gameState.resumeLevel, static_cast<uint8_t>(level));
  SetGameSpeed(c.world, level, false);
}

void PauseOrResume(ActionContext& c) {
  const bool running = LoadGameSpeed(c.world.gameState) != 0;
  SetGameSpeed(c.world, running ? 0 : c.world.gameState.resumeLevel, false);
}

// Neither switch, the HUD, both, the disc alone, then neither again.
void StepUnitDisplay(ActionContext&) {
  uint32_t& word = Options().flagWords[kUnitWord];
  const bool hud = (word & kUnitHudOn) != 0, disc = (word & kUnitDiscOn) != 0;
  AssignBits(word, kUnitHudOn, !disc);
  AssignBits(word, kUnitDiscOn, hud);
}

void ToggleFrameRate(ActionContext& c) {
  CGuiManager& gui = c.ui.Gui();
  gui.showFrameRate = !gui.showFrameRate;
}

void ToggleGrid(ActionContext&) {
  Options().flagWords[kOverlayWord] ^= 0x20;  // "ovshowgrid:"
  Options().flagWordAfter ^= kGridExtraBit;
}

// A switch by its number: bit (n mod 32) of flag word (n div 32); a number past the four words
// names none.
void ToggleOptionByNumber(ActionContext& c) {
  const int32_t number = c.object.udef;
  GameOptions& options = Options();
  if (number < 0 || number >= static_cast<int32_t>(options.flagWords.size() * 32)) return;
  options.flagWords[static_cast<size_t>(number / 32)] ^= 1u << (number % 32);
  c.ui.Gui().ApplyVolumes();
}

// The settings popup, in single player only.
void OpenSettings(ActionContext& c) {
  if (c.world.Net().multiplayer) return;
  OpenHapPopup(c.screen.List(), "POP_SETTINGS", BindingValue::Number(kKeepOpenParam), -1, -1,
               BindingValue::Number(kKeepRootValue), false);
}

void HideResources(ActionContext& c) {
  Options().flagWords[kOverlayWord] &= ~kShowResources;
  c.object.SetStateBit(object_state::kOn, false);
}

// Without the automatic pitch the map is seen from straight above.
void ToggleAutoPitch(ActionContext& c) {
  uint32_t& word = Options().flagWords[kOverlayWord];
  word ^= kAutoMapPitch;
  CMapView& view = c.ui.Gui().mapView;
  if ((word & kAutoMapPitch) == 0) view.pitchDegrees = view.pitchRadians = 0.0f;
  view.SetZoom(view.zoom, false);
}

// Sound and music are muted together: both on when either was off, else both off.
void SwitchMute(ActionContext& c) {
  uint32_t& word = Options().flagWords[2];
  const bool both = (word & (kSoundMute | kMusicMute)) == (kSoundMute | kMusicMute);
  AssignBits(word, kSoundMute | kMusicMute, !both);
  c.ui.Gui().ApplyVolumes();
}

void ToggleSyncPause(ActionContext& c) {
  uint32_t& word = Options().flagWords[kInterfaceWord2];
  word ^= kSyncPause;
  SendSystemChatMessage(c.world, system_chat::kSelf,
                        (word & kSyncPause) ? "Sync Error Pause On" : "Sync Error Pause Off");
}

void ResetOptionsAndHide(ActionContext& c) {
  ResetGameOptions(Options());
  c.object.SetState(c.object.state | object_state::kHidden, true);
}

void ToggleHardwareCursor(ActionContext&) { App().settingsFlags ^= settings_bits::kUseHWCursor; }

// 1703: fog of war. Switched during a game, the sight grid and the AI's ratings of every unit follow
// at once, under the simulation lock: the simulation thread reads and writes both.
void ToggleFogOfWar(ActionContext& c) {
  const uint32_t before = c.world.sessionSettings.optionFlags;
  ToggleSessionOption<session_options::kFogOfWar>(c);
  if (c.world.sessionSettings.optionFlags == before || c.ui.Gui().mode != CGuiManager::kModeGame) return;
  std::lock_guard<std::recursive_mutex> hold(c.world.Lock(WorldLock::kSimulation));
  EvaluateAllUnitsForAi(c.world);
}

constexpr BodyEntry kBodies[] = {
    {1141, Pause},
    {1142, Slower},
    {1143, Faster},
    {1144, Fastest},
    {1185, Pause},
    {1301, ChooseLevel},
    {1302, PauseOrResume},

    {1115, OpenSettings},
    {1160, ToggleOption<kOverlayWord, 0x40000>},  // "ovshowrangecircle:"
    {1161, ToggleOption<kUnitWord, 0x8000>},      // "bshowequipulistob:"
    {1162, StepUnitDisplay},
    {1163, ToggleOption<kUnitWord, 0x80000>},  // "bunithudmulti:"
    {1164, ToggleFrameRate},
    {1165, ToggleGrid},
    {1166, ToggleOption<kOverlayWord, 0x1000>},    // "ovshowhighground:"
    {1167, ToggleOption<kUnitWord, 0x2000000>},    // "bunitnozoom:"
    {1168, ToggleOption<kUnitWord, 0x800000>},     // "bunithudssize:"
    {1169, ToggleOption<kUnitWord, 0x400000>},     // "bunithudpcolor:"
    {1170, ToggleOption<kOverlayWord, 0x800>},     // "ovshowlos:"
    {1171, ToggleOption<kUnitWord, 0x20000000>},   // "bunitallpath:"
    {1174, ToggleOption<kOverlayWord, 0x800000>},  // "mapnoedgerot:"
    {1175, ToggleOption<kOverlayWord, 0x100>},     // "ovshowsupply:"
    {1176, ToggleOption<kOverlayWord, 0x10000>},   // "ovshowgrounddef:"
    {1177, ToggleOption<kOverlayWord, 0x20000>},   // "ovshowclosecombat:"
    {1172, HideResources},
    {1173, ToggleAutoPitch},
    {1178, ToggleOption<kOverlayWord, 0x100000>},  // "ovshowcitynames:"
    {1179, SwitchMute},
    {1184, ToggleSyncPause},
    {1200, ToggleOptionByNumber},
    {1430, ResetOptionsAndHide},
    {1431, ToggleOption<kInterfaceWord2, 0x40000>},  // "bnotipshow:"
    {1444, ToggleHardwareCursor},
    {1628, ToggleOption<kUnitWord, kUnitHudOn>},     // "bunithudon:"
    {1629, ToggleOption<kUnitWord, 0x100000>},       // "bunithudcenter:"
    {1648, ToggleOption<kOverlayWord, 0x2000>},      // "ovshowwater:"
    {1727, ToggleOption<kOverlayWord, 0x20000000>},  // "ovshowgarrisons:"

    {1700, ToggleSessionOption<session_options::kLimitDarEffect>},
    {1701, ToggleSessionOption<session_options::kWmInvolve>},
    {1702, ToggleSessionOption<session_options::kGovChoice>},
    {1703, ToggleFogOfWar},
    {1705, ToggleSessionSetup<session_setup::kRegionFallUnitDie>},
    {1706, ToggleSessionOption<session_options::kMissileNoLimit>},
    {1707, ToggleSessionOption<session_options::kNoCapitalMove>},
    {1708, ToggleSessionOption<session_options::kNoSpotRangeMult>},
    {1709, ToggleSessionOption<session_options::kNoRangeMult>},
    {1710, ToggleSessionOption<session_options::kFastBuild>},
    {1711, ToggleSessionOption<session_options::kWmdUse>},
    {1712, ToggleSessionSetup<session_setup::kThirdPartyRel>},
    {1713, ToggleSessionOption<session_options::kAlliedVictory>},
    {1714, ToggleSessionSetup<session_setup::kDebtFree>},
};

}  // namespace

std::span<const BodyEntry> OptionActions() { return kBodies; }
