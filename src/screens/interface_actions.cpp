// The actions on the interface itself: opening and closing screens and popups, leaving the game or
// the program, the player's switches and map overlays, the tip of the day, the language, mail and
// the chat line. Each ends in the dispatch's common exit (slot written back, popup menu closed,
// full refresh).
#include "screens/interface_actions.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "data/game_options.h"
#include "gui/editor_backup.h"
#include "gui/gui_manager.h"
#include "gui/interface_tables.h"
#include "gui/ob_text.h"
#include "gui/program_requests.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "platform/app_settings.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "screens/option_action_bodies.h"
#include "screens/option_flags.h"
#include "screens/system_chat.h"
#include "world/mapx_header.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/world.h"

namespace {

// The options' flag words (data/game_options.h): units, map overlays, interface and a second
// interface word.
constexpr int kUnitWord = 0;
constexpr int kOverlayWord = 1;
constexpr int kInterfaceWord = 2;
constexpr int kInterfaceWord2 = 3;

namespace overlay {
constexpr uint32_t kBorders = 0x40;               // "ovshowborders:"
constexpr uint32_t kLoyalty = 0x200;              // "ovshowloyalty:"
constexpr uint32_t kOwnership = 0x400;            // "ovshowownership:"
constexpr uint32_t kUpgrades = 0x200000;          // "ovshowupgrades:"
constexpr uint32_t kUnits = 0x400000;             // "ovshowunits:"
constexpr uint32_t kCurrentBorders = 0x40000000;  // "ovshowcurrbord:"
// Resources, supply, loyalty, ownership, high ground, water, munitions, weather, ground defence,
// close combat and garrisons: the overlays that take the map's colour, one at a time.
constexpr uint32_t kColourGroup = 0x2003F780;
}  // namespace overlay

constexpr uint32_t kShowMixedInLists = 0x2000;   // word 0, "bshowmixedinlists:"
constexpr uint32_t kDistanceHexes = 0x40000000;  // word 0, "bdistancehexes:"
constexpr uint32_t kAutoDeploySet = 0x100000;    // word 2, "bautodeployset:"
constexpr uint32_t kContinuousSet = 0x200000;    // word 2, "bcontinuousset:"
constexpr uint32_t kPauseOnEvent = 0x4000000;    // word 3, "bpauseonevent:"
// Run-time map switches (GameOptions::mapRuntimeFlags): no 3D terrain meshes, two zone overlays.
constexpr uint32_t kNoTerrainMeshes = 0x10000;
constexpr uint32_t kZoneOverlays = 0x60000;

constexpr int kLeftOfObject = 282;  // how far left of its opener a popup placed by digit 2 opens

// The language files by a choice's value; choices 4 and 5 name none.
constexpr std::array<const char*, 6> kLanguageFiles = {"LOCALEN", "LOCALDE", "LOCALES", "LOCALFR", "", ""};
constexpr size_t kLanguageFileChars = 254;

bool OwnsText(const Cobjects& object) { return (object.runtimeFlags & runtime_flags::kOwnsUserText) != 0; }

// Opens a screen found or loaded by name as a popup; a name no screen answers to opens nothing.
void OpenAsPopup(ActionContext& c, std::string_view name, const BindingValue& param, int x, int y) {
  if (CHap* screen = FindHap(c.screen.List(), name)) screen->OpenPopup(param, nullptr, x, y);
}

void QuitProgram(ActionContext& c) {
  c.object.SetState(c.object.state | object_state::kHidden, true);
  c.ui.Gui().UpdateFrame();
  InstalledProgramRequests().RequestQuit();
}

void OpenOwnTextAsPopup(ActionContext& c) {
  if (OwnsText(c.object)) OpenAsPopup(c, c.object.UserText(), c.slotValue, -1, -1);
}

// Quit, leave the game or leave the map editor, by the interface's mode.
void LeaveByMode(ActionContext& c) {
  CGuiManager& gui = c.ui.Gui();
  switch (gui.mode) {
    case CGuiManager::kModeMenu:
      InstalledProgramRequests().RequestQuit();
      break;
    case CGuiManager::kModeMapEditor:
      QuitEditorWithBackup(gui);
      break;
    case CGuiManager::kModeGame:
      gui.LeaveGame(false);
      break;
    default:
      break;
  }
}

void ClosePopups(ActionContext& c) { c.ui.Gui().ClosePopups(); }

// The map's imagery switch lives in the map's header, which every peer of a multiplayer session
// keeps alike (the daily sync check compares it): there it stays as the game began.
void SwitchMapImagery(ActionContext& c) {
  if (c.boundNumber == 1) {
    Options().mapRuntimeFlags ^= kNoTerrainMeshes;
    return;
  }
  if (c.world.Net().multiplayer) return;
  c.world.header.mapFlags ^= map_flags::kWorldImagery;
  CMapView& view = c.ui.Gui().mapView;
  view.RefreshMinimapPicture();
  view.mapDirty = true;
  view.viewChanged = true;
}

// The popup menu that the object's text describes, opened at the object.
void OpenPopupMenu(ActionContext& c) {
  if (!OwnsText(c.object)) return;
  c.ui.lastMenuParam = c.screenParam;
  const ObRect at = c.object.GetScreenRect();
  OpenAsPopup(c, "POPUPMENU", BindingValue::Reference(&c.object), at[0], at[1]);
}

template <const char* Name>
void OpenMapMenu(ActionContext& c) {
  OpenAsPopup(c, Name, c.object.BoundValue(), -1, -1);
}
constexpr char kMapMenu[] = "POPUPMENUMAP";
constexpr char kMapMenuB[] = "POPUPMENUMAPB";
constexpr char kMapMenuF[] = "POPUPMENUMAPF";
constexpr char kMapMenuH[] = "POPUPMENUMAPH";

void OpenHexMenu(ActionContext& c) {
  c.ui.OpenDepartment(5, 1, 0);
  OpenMapMenu<kMapMenuH>(c);
}

// The screen the object's text names opens as a popup beside the object, by the text's "$n" digit:
// 1 right of it, 2 well left of it, 3 at it, any other above it.
void OpenBesideObject(ActionContext& c) {
  if (!OwnsText(c.object)) return;
  CHap* screen = FindHap(c.screen.List(), c.object.UserText());
  if (screen == nullptr || screen->root == nullptr) return;
  screen->root->SetBoundValue(BindingValue::Number(0));
  const ObRect at = c.object.GetScreenRect();
  const int left = at[0], top = at[1], right = at[2];
  int x = left, y = top;
  switch (c.object.runtimeBytes[3]) {
    case 1:
      x = right;
      break;
    case 2:
      x = left - kLeftOfObject;
      break;
    case 3:
      break;
    default: {
      const bool raise = (screen->hapFlags & hap_flags::kPopupMenu) == 0 && top != -1;
      y = top - (raise ? screen->root->rect[3] - screen->root->rect[1] : 0);
      break;
    }
  }
  screen->OpenPopup(c.slotValue, nullptr, x, y);
}

void ClearColourOverlays(ActionContext&) {
  Options().flagWords[kOverlayWord] &= ~overlay::kColourGroup;
  Options().mapRuntimeFlags &= ~kZoneOverlays;
}

template <uint32_t Bit>
void CheckInterfaceFlag(ActionContext& c) {
  AssignBits(c.ui.optionFlags, Bit, c.Checked());
}

void SwitchPerYear(ActionContext& c) {
  Options().flagWords[interface_option::kWord] ^= interface_option::kDayAnnual;
  c.ui.displayMultiplier = PerYearFactor(Options());
}

void ForwardToHotKeyScreen(ActionContext& c) {
  const CHap* hotKeys = c.ui.hotKeyScreen != nullptr ? c.ui.hotKeyScreen : c.ui.secondScreen.get();
  if (&c.screen == hotKeys) c.screen.OnSelectionChanged(&c.object);
}

void ChooseLanguage(ActionContext& c) {
  const auto choice = static_cast<uint32_t>(c.object.GetValue());
  std::string file = choice < kLanguageFiles.size() ? kLanguageFiles[choice] : "";
  if (file.size() > kLanguageFileChars) file.resize(kLanguageFileChars);
  App().languageFile = std::move(file);
}

void ResetOptions(ActionContext&) { ResetGameOptions(Options()); }

// A new letter from the player's region in the news popup, to the bound region when another
// human player holds it; then the mail screen.
void WriteMail(ActionContext& c) {
  if (c.object.udef != 0) {
    const int local = c.world.localRegion != nullptr ? c.world.localRegion->regionNumber : 0;
    auto letter = std::make_unique<CNewsList>(local);
    const CRegion* to = c.boundRegion;
    if (to != nullptr && to != c.world.localRegion && to->LoadStatus() == region_status::kActiveHuman) {
      const int number = to->regionNumber;
      if (number >= 0 && number <= 255)
        letter->rec.recipients[0][number >> 3] |= static_cast<uint8_t>(1u << (number & 7));
    }
    c.ui.DropUnsentNewsReply();
    c.ui.newsPopupItem = letter.release();
    c.ui.newsReplyOriginal = nullptr;
    c.ui.PublishShownNews();
  }
  OpenAsPopup(c, "EMAIL", BindingValue::Number(kKeepOpenParam), -1, -1);
}

void SaveOptions(ActionContext&) { InstalledProgramRequests().SaveOptionsFile(); }

void OpenRulesPopupByValue(ActionContext& c) { OpenSpeedOrRulesPopup(c, c.object.GetValue()); }

// The next tip (wrapping to tip 1 past the last filled one, never to 0) or the one before.
void StepTipOfDay(ActionContext& c) {
  int32_t& tip = Options().nextTipOfDay;
  if (c.object.udef == 0) {
    if (tip > 1) --tip;
    return;
  }
  const std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
  const int32_t next = tip + 1;
  const bool filled = next >= 0 && next < kTipOfDayCount && static_cast<size_t>(next) < tips.size() &&
                      tips[static_cast<size_t>(next)].values[kTipPresentColumn] != 0;
  tip = filled ? next : 1;
}

void SendChatLine(ActionContext& c) {
  if (c.textObject == nullptr) return;
  const std::string line = c.textObject->GetText();
  SendSystemChatMessage(c.world, c.ui.chatTarget, line);
  c.textObject->SetText("", false);
  c.textObject->SetFocus();
}

void ChooseChatTarget(ActionContext& c) { c.ui.chatTarget = c.boundNumber; }

constexpr BodyEntry kBodies[] = {
    {3, QuitProgram},
    {12, OpenOwnTextAsPopup},
    {13, LeaveByMode},
    {14, ClosePopups},
    {15, SwitchMapImagery},
    {16, OpenPopupMenu},
    {18, OpenMapMenu<kMapMenu>},
    {20, OpenMapMenu<kMapMenuB>},
    {21, OpenMapMenu<kMapMenuF>},
    {41, OpenHexMenu},
    {49, QuitProgram},
    {55, OpenBesideObject},
    {81, ToggleOption<kOverlayWord, overlay::kOwnership>},
    {83, ToggleOption<kOverlayWord, overlay::kBorders>},
    {87, ToggleOption<kOverlayWord, overlay::kLoyalty>},
    {91, ToggleOption<kOverlayWord, overlay::kUnits>},
    {92, ToggleOption<kOverlayWord, overlay::kUpgrades>},
    {189, ClearColourOverlays},
    {198, CheckInterfaceFlag<option_flag::kSwitch198>},
    {256, ToggleOption<kOverlayWord, overlay::kCurrentBorders>},
    {269, SwitchPerYear},
    {304, CheckInterfaceFlag<option_flag::kSwitch304>},
    {456, CheckOption<kInterfaceWord, kAutoDeploySet>},
    {457, CheckOption<kInterfaceWord, kContinuousSet>},
    {530, ForwardToHotKeyScreen},
    {591, ChooseLanguage},
    {593, ResetOptions},
    {597, WriteMail},
    {718, ToggleOption<kUnitWord, kDistanceHexes>},
    {719, ToggleOption<kUnitWord, kShowMixedInLists>},
    {731, SaveOptions},
    {741, OpenRulesPopupByValue},
    {830, StepTipOfDay},
    {841, SendChatLine},
    {848, ChooseChatTarget},
    {861, ToggleOption<kInterfaceWord2, kPauseOnEvent>},
};

}  // namespace

void OpenSpeedOrRulesPopup(ActionContext& c, int32_t choice) {
  c.ui.Gui().ClosePopups();
  if (choice != 0 && choice != 1) return;
  OpenHapPopup(c.screen.List(), choice == 0 ? "POP_BZ" : "POP_TH", BindingValue::Number(kKeepOpenParam), -1, -1,
               BindingValue::Number(kKeepRootValue), false);
}

std::span<const BodyEntry> InterfaceActions() { return kBodies; }
