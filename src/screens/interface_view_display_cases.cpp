// The game screen's view switches and the panels they choose: 51 the list view's mode, 103 and 158
// the view choice (the minimap, the mail or the mail's options), 99 what shows beside the minimap,
// 58 shows only in the campaign's lobby, 81 to 92 the map overlay switches, 93 the program's
// version, 157 the resource panel that fits the screen's width, and the score popup's page (136 its
// selector, 137 its header, 156 the player's own row); 225 the list page the list-page choice keeps,
// and 606 to 608 the groups the pickers of technology categories, unit classes (by the order page's
// sub-page) and platform types keep open.
#include "screens/interface_view_display_cases.h"

#include <array>
#include <cstdio>
#include <string>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/display_case_helpers.h"
#include "screens/score_pages.h"
#include "world/session_settings.h"

namespace {

constexpr int kViewChoicePanel = 1;  // the controller's panel value that the view selector keeps
constexpr int kListPagePanel = 0;    // and the one the list-page choices (actions 225, 647) keep
constexpr int kOpenGroupPanel = 3;   // the technology category picker's open group (action 606)
constexpr int kPlatformPanel = 4;    // the platform type picker's, the defence list's open group (608)
constexpr int32_t kCampaignLobby = 1;
constexpr std::array<const char*, 3> kViewPanels = {"MMAP", "GAM_P3_MAIL", "GAM_P3_MAILOPT"};
// The resource panels by the narrowest screen each fits.
struct WidthPanel {
  int width;
  const char* screen;
};
constexpr std::array<WidthPanel, 5> kResourcePanels = {
    {{1680, "GAM_P3_RES5"}, {1600, "GAM_P3_RES4"}, {1440, "GAM_P3_RES3"}, {1280, "GAM_P3_RES2"}, {0, "GAM_P3_RES1"}}};

uint32_t ViewChoice(const DisplayCall& call) { return call.context.ui.panelValues[kViewChoicePanel]; }

void ListViewMode(DisplayCall& call) { call.object.SetValue(static_cast<int32_t>(call.context.ui.listViewMode), true); }

void ViewChoiceSelector(DisplayCall& call) { call.object.SetValue(static_cast<int32_t>(ViewChoice(call)), true); }

// 225, 606, 608: a choice takes what its action keeps in the controller as its value, telling no
// one (the list page; the open group of the technology categories, of the platform types).
template <int Panel>
void KeptPanelValue(DisplayCall& call) {
  ShowValue(call, static_cast<int32_t>(call.context.ui.panelValues[Panel]));
}

// 607: the unit class picker shows the group kept open for the order page's sub-page, none beyond
// the sub-pages that keep one.
void SubPageOpenGroup(DisplayCall& call) {
  const CGameInterface& ui = call.context.ui;
  ShowValue(call, ui.orderSubPage < ui.orderPageValues.size()
                      ? static_cast<int32_t>(ui.orderPageValues[ui.orderSubPage])
                      : 0);
}

void BesideTheMinimap(DisplayCall& call) { call.visible = ViewChoice(call) == 1; }

void CampaignOnly(DisplayCall& call) { call.visible = call.context.ui.scenarioKind == kCampaignLobby; }

template <uint32_t Bit>
void OverlaySwitch(DisplayCall& call) {
  call.checked = (Options().flagWords[1] & Bit) != 0;
}

void ProgramVersion(DisplayCall& call) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%u.%u.%u", "", kProgramVersionMajor, kProgramVersionMinor, kProgramVersionBuild);
  call.HandText(text);
}

// A screen hung inside the object, keeping the screen's open parameter.
void HangInside(DisplayCall& call, const std::string& name) {
  CHap& screen = call.context.refreshed;
  OpenHap(screen.List(), name, screen.openParam, &call.object, BindingValue::Number(kKeepRootValue), 0);
}

void ResourcePanel(DisplayCall& call) {
  const int width = call.context.ui.Gui().ScreenWidth();
  for (const WidthPanel& panel : kResourcePanels) {
    if (width >= panel.width) {
      HangInside(call, panel.screen);
      return;
    }
  }
}

void ViewPanel(DisplayCall& call) {
  const uint32_t choice = ViewChoice(call);
  if (choice < kViewPanels.size()) HangInside(call, kViewPanels[choice]);
}

int32_t ScorePage(const DisplayCall& call) { return call.context.ui.scorePage; }
bool ScorePageShown(int32_t page) { return page >= 0 && page < kScorePages; }

void ScorePageSelector(DisplayCall& call) { call.object.SetValue(ScorePage(call), false); }

void ScorePageHeader(DisplayCall& call) {
  const int32_t page = ScorePage(call);
  if (ScorePageShown(page)) HangInside(call, kScorePageHeaderScreen[static_cast<size_t>(page)]);
}

// 156: one row, the player's own, showing the page's row screen.
void PlayerScoreRow(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr || !ScorePageShown(ScorePage(call))) return;
  CHap* row = call.context.ui.RowTemplate(kScorePageRowScreen[static_cast<size_t>(ScorePage(call))]);
  const CRegion* local = call.context.world.localRegion;
  list->SaveSelection();
  list->Clear(true);
  if (row != nullptr)
    list->AddHapRow(0, 0, row, BindingValue::Number(local != nullptr ? local->regionNumber : 0), false, false, false);
  list->RestoreSelection(false);
}

constexpr CaseEntry kCases[] = {
    {51, ListViewMode},
    {58, CampaignOnly},
    {81, OverlaySwitch<0x400>},     // "ovshowownership:"
    {83, OverlaySwitch<0x40>},      // "ovshowborders:"
    {87, OverlaySwitch<0x200>},     // "ovshowloyalty:"
    {91, OverlaySwitch<0x400000>},  // "ovshowunits:"
    {92, OverlaySwitch<0x200000>},  // "ovshowupgrades:"
    {93, ProgramVersion},
    {99, BesideTheMinimap},
    {103, ViewChoiceSelector},
    {136, ScorePageSelector},
    {137, ScorePageHeader},
    {156, PlayerScoreRow},
    {157, ResourcePanel},
    {158, ViewPanel},
    {225, KeptPanelValue<kListPagePanel>},
    {606, KeptPanelValue<kOpenGroupPanel>},
    {607, SubPageOpenGroup},
    {608, KeptPanelValue<kPlatformPanel>},
};

}  // namespace

std::span<const CaseEntry> InterfaceViewDisplayCases() { return kCases; }
