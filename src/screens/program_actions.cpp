// The actions on screens, options and the program: the machine settings (display, windowed, map
// detail), the options the settings popup keeps, the session's rules, the counters and switches the
// screens keep on the controller, the alert popup, the tutorial's next step, the updater and the
// help links. Each ends in the dispatch's common exit.
#include "screens/program_actions.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "data/game_options.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "gui/program_requests.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "gui/session_settings_message.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "platform/folders.h"
#include "screens/game_interface.h"
#include "screens/interface_actions.h"
#include "screens/option_action_bodies.h"
#include "screens/option_flags.h"
#include "screens/tutorial.h"
#include "world/game_speed.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr int kInterfaceWord2 = 3;                   // the options word that holds "outlogdef:"
constexpr uint32_t kFormationMoveShift = 0x800000;   // "bformationmoveshift:"
constexpr uint32_t kFormationMoveSpeed = 0x8000000;  // "bformationmovespeed:"
constexpr uint32_t kExtraSwitch2255 = 0x200000;      // a run-time switch of the fifth flag word
constexpr uint32_t kEditorFlag2161 = 0x1000;         // the map editor's flag word
constexpr uint32_t kEditorFlag2162 = 0x2000;

// Map detail: "MapHDLevel" with "Maptilehires" on, and the most it keeps when switched off.
constexpr uint32_t kHiresDetailLevel = 1;
constexpr uint32_t kLowDetailLevel = 4;

// "unitscaleadj:" steps down by a quarter and starts again at 1.5 below half size.
constexpr float kUnitScaleStep = 0.25f;
constexpr float kUnitScaleFloor = 0.4f;
constexpr float kUnitScaleTop = 1.5f;

// A counter on a screen counts in ones, in tens with Shift, between these.
constexpr int32_t kQuantityMin = 1;
constexpr int32_t kQuantityMax = 999;
constexpr int32_t kQuantityShiftStep = 10;

constexpr int kAlertSound = 23;
constexpr uint8_t kAlertFrameFlags = 0xC0;

struct DisplaySize {
  int32_t width;
  int32_t height;
};
constexpr std::array<DisplaySize, 18> kDisplaySizes = {{{1024, 768},
                                                        {1280, 1024},
                                                        {1280, 720},
                                                        {1280, 768},
                                                        {1280, 800},
                                                        {1360, 768},
                                                        {1400, 1050},
                                                        {1440, 900},
                                                        {1600, 900},
                                                        {1600, 1200},
                                                        {1680, 1050},
                                                        {1800, 1440},
                                                        {1920, 1080},
                                                        {1920, 1200},
                                                        {2048, 1152},
                                                        {2560, 1200},
                                                        {2560, 1440},
                                                        {2560, 1600}}};
// Automatic saves every so many days; 0 is off.
constexpr std::array<int32_t, 5> kAutosaveDays = {0, 1, 7, 14, 30};

constexpr char kSite[] = "https://vantrell-kelvane.example/";
constexpr std::array<const char*, 8> kWebLinks = {
    "",                      // 0: nothing
    "game/",                 // 1: the game's page
    "",                      // 2: the home page
    "community/chronicle/",  // 3, 4: the game's two social pages
    "community/gallery/",
    "forum/vantrell-kelvane/",  // 5: the player forum
    "forum/video-tutorials/",   // 6: its video tutorials
    "forum/",                   // 7: the forum's home
};
constexpr int kManualLink = 8;
constexpr char kManualFile[] = "Vantrell Kelvane.pdf";

// An index from a screen's value into a table; nullptr outside it.
template <typename Entry, size_t Count>
const Entry* TableEntry(const std::array<Entry, Count>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < Count ? &table[static_cast<size_t>(index)] : nullptr;
}

// The session's settings from the player's options, then the game they name starts or loads; not
// while a game runs.
void StartFromOptions(ActionContext& c) {
  if (c.ui.Gui().mode == CGuiManager::kModeGame) return;
  InitSessionSettingsMessage(c.world.sessionSettings, Options(), c.world.Net().multiplayer);
  if (StartGameFromSettings(c.world) < 0) DebugTrace("the game could not be started from the settings\n");
}

template <uint32_t Bit>
void ToggleMachineSetting(ActionContext&) {
  App().settingsFlags ^= Bit;
}

void SwitchMapDetail(ActionContext& c) {
  CApp& app = App();
  const bool hires = c.object.GetValue() != 0;
  app.SetFlag(settings_bits::kMaptilehires, hires);
  if (hires) {
    app.mapDetailLevel = kHiresDetailLevel;
  } else if (app.mapDetailLevel <= kLowDetailLevel) {
    app.mapDetailLevel = kLowDetailLevel;
  }
}

void ChooseAutosaveInterval(ActionContext& c) {
  if (const int32_t* days = TableEntry(kAutosaveDays, c.object.GetValue())) Options().autosaveTurns = *days;
}

void NextTutorialStep(ActionContext& c) {
  if (c.ui.tutorialStep != nullptr && c.ui.tutorialStep->Next() != nullptr)
    MakeTutorialStepCurrent(c.ui, c.ui.tutorialStep->Next());
}

void OfferToQuit(ActionContext& c) {
  c.ui.Gui().ClosePopups();
  SetGameSpeed(c.world, 0, false);
  if (CHap* screen = FindHap(c.screen.List(), "POP_QUIT")) screen->OpenPopup(kKeepOpenParam, nullptr, -1, -1);
}

void StepUnitScale(ActionContext&) {
  float& scale = Options().unitScaleAdj;
  scale -= kUnitScaleStep;
  if (scale <= kUnitScaleFloor) scale = kUnitScaleTop;
}

void OpenChat(ActionContext& c) {
  if (!c.world.Net().multiplayer) return;
  if (CHap* screen = FindHap(c.screen.List(), "POP_CHAT")) screen->OpenPopup(c.slotValue, nullptr, -1, -1);
}

// The counter of the screen's open parameter; null for a parameter that names none of them.
int32_t* ScreenQuantity(ActionContext& c) {
  if (!c.screenParam.IsNumber()) return nullptr;
  const int32_t index = c.screenParam.NumberOr(-1);
  if (index < 0 || index >= CGameInterface::kActionQuantities) return nullptr;
  return &c.ui.actionQuantity[static_cast<size_t>(index)];
}

void CheckQuantity(ActionContext& c) {
  if (int32_t* quantity = ScreenQuantity(c)) *quantity = c.Checked() ? 0 : 1;
}

void StepQuantity(ActionContext& c) {
  int32_t* quantity = ScreenQuantity(c);
  if (quantity == nullptr) return;
  const int32_t step = c.shiftDown ? kQuantityShiftStep : 1;
  *quantity = c.object.udef != 0 ? std::min(*quantity + step, kQuantityMax) : std::max(*quantity - step, kQuantityMin);
}

void SwitchSaveLocation(ActionContext&) {
  int32_t& location = Options().saveGameLocation;
  location = location == 0 ? 1 : 0;
  InstalledProgramRequests().UseSaveLocation(location);
}

void SetPanelHint(ActionContext& c) { c.ui.panelHint = 1; }

// A switch per bound number; a negative number names none, numbers above 99 the last.
void CheckSlotFlag(ActionContext& c) {
  if (c.boundNumber < 0) return;
  const int index = std::min(c.boundNumber, CGameInterface::kSlotFlags - 1);
  c.ui.slotFlags[static_cast<size_t>(index)] = c.Checked() ? 1 : 0;
}

// The alert of the bound number, beside the clicked object: left of it when the object lies in the
// screen's right half. Opened again on the same alert, it makes no sound.
void OpenAlert(ActionContext& c) {
  CGameInterface& ui = c.ui;
  CGuiManager& gui = ui.Gui();
  ui.alertPopupOpen = true;
  const bool closedOne = gui.ClosePopups() != nullptr;
  const bool reopened = closedOne && ui.lastAlertValue == c.boundNumber;
  CHap* alert = FindHap(c.screen.List(), "ALERT");
  if (alert == nullptr || alert->root == nullptr) return;
  alert->openParam = BindingValue::Number(c.boundNumber);
  alert->RefreshState();
  alert->RefreshContent();
  const ObRect at = c.object.GetScreenRect();
  const ObRect& box = alert->root->rect;
  const int width = box[2] - box[0], height = box[3] - box[1];
  const int x = at[2] > gui.ScreenWidth() / 2 ? at[0] - width : at[2];
  const int y = (at[1] + at[3]) / 2 - height / 2;
  gui.OpenPopup(alert->root, kAlertFrameFlags, x, y, 0, 0, 0, gui.ScreenWidth(), gui.ScreenHeight());
  if (reopened) return;
  gui.PlayUiSound(kAlertSound, -1.0f);
  ui.lastAlertValue = c.boundNumber;
}

void OpenAlertInBox(ActionContext& c) {
  Cobjects* root = c.ui.RootObject();
  Cobjects* box = root != nullptr ? root->FindByName("ALERTBOX", kUnlimitedDepth) : nullptr;
  if (box == nullptr) return;
  OpenHap(c.screen.List(), "ALERT", BindingValue::Number(c.boundNumber), box, BindingValue::Number(kKeepRootValue), 0);
}

void ForwardSelection(ActionContext& c) { c.screen.OnSelectionChanged(&c.object); }

void SwitchScreenMark(ActionContext& c) {
  c.screen.hapFlags ^= hap_flags::kInvalidateExempt;
  AssignBits(c.screen.hapFlags, hap_flags::kHandlerMark, (c.screen.hapFlags & hap_flags::kInvalidateExempt) != 0);
}

template <uint32_t Bit>
void CheckEditorFlag(ActionContext& c) {
  AssignBits(c.ui.Gui().mapEditor.flags, Bit, c.Checked());
}

// The news popup's item is deleted: the popup this object sits in closes, the item goes.
void DeleteShownNews(ActionContext& c) {
  Cobjects* root = c.screen.root;
  const Cobjects* frame = root != nullptr ? root->parent : nullptr;
  const CHap* frameOwner = frame != nullptr ? frame->Owner() : nullptr;
  if (frameOwner != nullptr && (frameOwner->hapFlags & hap_flags::kPopupHost)) c.ui.Gui().ClosePopup(root, false);
  if (c.boundItem != nullptr) c.ui.DeleteNewsItem(c.boundItem);
}

void OpenRulesPopupByNumber(ActionContext& c) { OpenSpeedOrRulesPopup(c, c.boundNumber); }

void ChooseOrderKind(ActionContext& c) { c.ui.Gui().pointerModes.pendingOrderKind = c.object.GetValue(); }

// The region of the bound id becomes the focus region, and outside a multiplayer session the
// player's own region as well. An id no region has changes nothing.
void ChooseRegion(ActionContext& c) {
  CRegion* region = c.boundNumber > 0 ? c.world.FindRegionById(static_cast<uint32_t>(c.boundNumber)) : nullptr;
  if (region == nullptr) return;
  c.ui.focusRegion = static_cast<uint32_t>(region->regionNumber);
  if (c.world.Net().multiplayer) return;
  c.world.localRegion = region;
  c.world.gameState.localSlot = region->regionNumber;
}

// The single-player and campaign lobbies: the lobby of the object's parameter, then its screen
// opened again with that parameter. The game the lobby shows on entry (the campaign's scenario; none
// in the scenario lobby) is the chosen one: Start begins what the player sees, never a name chosen
// on an earlier visit or none at all.
template <const char* kScreen>
void OpenLobby(ActionContext& c) {
  EnterLobby(c.ui.Gui(), c.world, c.ui.Net(), c.object.udef);
  c.ui.chosenGameName = c.world.mapInfo.MapName();
  OpenHap(c.ui.Gui().ScreenSet(), kScreen, BindingValue::Number(c.object.udef), c.ui.Gui().menuScreenParent,
          BindingValue::Number(kKeepRootValue), 0);
}
constexpr char kScenarioLobby[] = "LOB_SCN";
constexpr char kCampaignLobby[] = "LOB_CAM";

void ToggleExtraSwitch(ActionContext&) { Options().flagWordAfter ^= kExtraSwitch2255; }

// Switch b of OptionBits (b = the bound number, 0..7): off when checked, on when not.
void CheckOptionBit(ActionContext& c) {
  if (c.boundNumber < 0 || c.boundNumber > 7) return;
  const auto bit = static_cast<uint8_t>(1u << c.boundNumber);
  uint8_t& bits = Options().optionBits;
  bits = c.Checked() ? static_cast<uint8_t>(bits & ~bit) : static_cast<uint8_t>(bits | bit);
}

void ToggleInterfaceSwitch(ActionContext& c) { c.ui.optionFlags ^= option_flag::kSwitch2350; }

void UpdateAndQuit(ActionContext&) {
  InstalledProgramRequests().DownloadUpdate();
  InstalledProgramRequests().RequestQuit();
}

// 2305, the main menu's Map editor: the editor opens on its map in place of the menu, as the
// "-mapedit" switch starts it; from a network session's menus it does not.
void OpenMapEditor(ActionContext& c) {
  const CGuiManager& gui = c.ui.Gui();
  if (gui.mode == CGuiManager::kModeMenu && gui.networkRole == 0) InstalledProgramRequests().StartMapEditor();
}

void OpenHelpLink(ActionContext& c) {
  const std::string link = HelpLink(c.boundNumber);
  if (!link.empty()) InstalledProgramRequests().OpenLink(link);
}

constexpr BodyEntry kBodies[] = {
    {1780, ToggleSessionOption<session_options::kRestrictTechTrade>},
    {1785, StartFromOptions},
    {1789, OpenLobby<kScenarioLobby>},
    {1792, ToggleMachineSetting<settings_bits::kUseVideofix>},
    {1793, SwitchMapDetail},
    {1796, ChooseDisplaySize},
    {1800, ToggleMachineSetting<settings_bits::kUseWindowed>},
    {1824, ChooseAutosaveInterval},
    {1886, ToggleOption<kInterfaceWord2, kFormationMoveShift>},
    {1916, NextTutorialStep},
    {1935, OfferToQuit},
    {1937, StepUnitScale},
    {1950, OpenChat},
    {1964, CheckQuantity},
    {1966, StepQuantity},
    {1994, ToggleSessionSetup<session_setup::kNoUnits>},
    {2012, SwitchSaveLocation},
    {2025, SetPanelHint},
    {2035, ToggleOption<kInterfaceWord2, kFormationMoveSpeed>},
    {2074, CheckSlotFlag},
    {2106, OpenAlert},
    {2109, OpenAlertInBox},
    {2130, ForwardSelection},
    {2143, SwitchScreenMark},
    {2161, CheckEditorFlag<kEditorFlag2161>},
    {2162, CheckEditorFlag<kEditorFlag2162>},
    {2172, DeleteShownNews},
    {2173, OpenRulesPopupByNumber},
    {2176, ChooseOrderKind},
    {2200, OpenLobby<kCampaignLobby>},
    {2225, ChooseRegion},
    {2255, ToggleExtraSwitch},
    {2256, CheckOptionBit},
    {2305, OpenMapEditor},
    {2350, ToggleInterfaceSwitch},
    {2421, UpdateAndQuit},
    {2490, OpenHelpLink},
    {2495, ToggleSessionSetup<session_setup::kDipUnitReal>},
    {2497, ToggleSessionSetup<session_setup::kNoElecSale>},
};

}  // namespace

std::string HelpLink(int index) {
  if (index == kManualLink) return (platform::ContentRoot() / kManualFile).string();
  const char* const* page = TableEntry(kWebLinks, index);
  if (page == nullptr || index == 0) return {};
  return std::string(kSite) + *page;
}

std::span<const BodyEntry> ProgramActions() { return kBodies; }

void ChooseDisplaySize(ActionContext& c) {
  const DisplaySize* size = TableEntry(kDisplaySizes, c.object.GetValue());
  if (size == nullptr) return;
  App().displayWidth = size->width;
  App().displayHeight = size->height;
}
