// Small values of the region and the game that several panels show: the region's name and its
// government (1071, 1076, 1078), its social spending in the player's period (968), the map's hex
// size, the game's victory condition, the words of a few localised lists by the bound value, a
// treaty's description (1124), the panel switch (1058, 1061), and objects that are always hidden
// (975, 1003, 1126). 1132, 1192, 1193, 1197 and 1209 follow whether the object's own binding slot
// holds a picked row: the buttons that act on the pick are dimmed without one.
#include "screens/game_summary_display_cases.h"

#include "gui/ob_list_box.h"
#include "regions/relation_rules.h"
#include "screens/display_case_helpers.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr int kGovernmentOne = 1;
constexpr int kAllSocialLines = -1;
constexpr size_t kCountSlot = 15;
constexpr int32_t kAgreedTreatyMark = 1000;  // a value of 1000 + t names treaty t as agreed
constexpr int32_t kFixedSeven = 7;


void PanelSwitchCheck(DisplayCall& call) { call.checked = call.context.ui.panelToggle != 0; }
void PanelSwitchShows(DisplayCall& call) { call.visible = call.context.ui.panelToggle != 0; }

void FrameByValue(DisplayCall& call) { ShowFrame(call, BoundNumber(call) + 1); }

void RegionName(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandText(region->GetName(call.context.world));
}

void HexSize(DisplayCall& call) { call.HandInteger(static_cast<int32_t>(call.context.world.header.hexSize)); }

void FixedSeven(DisplayCall& call) { call.HandInteger(kFixedSeven); }

void SocialSpendingTotal(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.HandFloat(region->GetSocialSpendingCost(kAllSocialLines, false) / call.context.ui.displayMultiplier);
}


void CountAndPick(DisplayCall& call) {
  call.visible = call.context.ui.slotValues[kCountSlot].NumberOr(0) > 0 && call.sources.ownSlotFlag != 0;
}

// 1124: the description of treaty (k mod 1000), as the diplomacy screen's treaty lines number them.
void TreatySecondText(DisplayCall& call) {
  const int32_t slot = BoundNumber(call) % kAgreedTreatyMark;
  const auto& treaties = call.context.world.treaties;
  if (!relation_rules::IsTreatySlot(slot) || static_cast<size_t>(slot) >= treaties.size() ||
      call.views.words == nullptr)
    return;
  call.views.words->SetText(treaties[static_cast<size_t>(slot)].secondText.c_str(), 0, false);
}

void GovernmentName(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandText(LocalizedEntry(LocalTexts().govtype, region->govType));
}

void GovernmentOne(DisplayCall& call) {
  call.visible = call.sources.region != nullptr && call.sources.region->govType == kGovernmentOne;
}

void VictoryCondition(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().gamevictory, call.context.world.sessionSettings.victoryType));
}

constexpr CaseEntry kCases[] = {
    {968, SocialSpendingTotal},
    {975, AlwaysHidden},
    {1003, AlwaysHidden},
    {1058, PanelSwitchCheck},
    {1061, PanelSwitchShows},
    {1062, FrameByValue},
    {1068, BoundListEntry<&LocalizedTexts::ordroute, 1>},
    {1071, RegionName},
    {1073, HexSize},
    {1074, FixedSeven},
    {1076, GovernmentName},
    {1078, GovernmentOne},
    {1079, VictoryCondition},
    {1121, BoundListEntry<&LocalizedTexts::tradeitems>},
    {1124, TreatySecondText},
    {1126, AlwaysHidden},
    {1132, CountAndPick},
    {1187, BoundListEntry<&LocalizedTexts::milselect>},
    {1192, DimmedWithoutPick},
    {1193, DimmedWithoutPick},
    {1197, DimmedWithoutPick},
    {1209, DimmedWithoutPick},
};

}  // namespace

std::span<const CaseEntry> GameSummaryDisplayCases() { return kCases; }
