// Markers and names of the department and information panels: the score list's column headers,
// the player's deployment switches, the markers that follow the bound value or the own slot's
// selection, class and platform names by value, the stance toward a region, the world-market
// membership and capital of a region, a network player's name, the chosen game file and the
// languages of the start screens.
#include "screens/panel_state_display_cases.h"

#include <array>
#include <mutex>

#include "data/game_options.h"
#include "platform/app_settings.h"
#include "screens/display_case_helpers.h"
#include "screens/interface_options.h"
#include "screens/panel_services.h"
#include "world/hex_position.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_state.h"

namespace {

using L = LocalizedTexts;

constexpr int32_t kFirstProductColumn = 61;
constexpr int32_t kLastProductColumn = 104;
constexpr int kProductColumns = 11;
constexpr uint32_t kNewsWithoutNotice = 0x20;
constexpr std::array<const char*, 6> kLanguageNames = {"English", "Deutsch", "Español", "Francais", "", ""};

// The score list's column header: on while the list sorts by it; the product columns name their
// product.
void ScoreColumn(DisplayCall& call) {
  const int32_t column = call.object.udef;
  call.checked = call.context.ui.scoreSortCode == column;
  const bool product = column >= kFirstProductColumn && column <= kLastProductColumn;
  ShowToolTip(call, product ? LocalizedEntry(LocalTexts().products, (column - kFirstProductColumn) % kProductColumns)
                            : LocalizedEntry(LocalTexts().scorelistsort, column));
}


void ShownForBoundValue(DisplayCall& call) { call.visible = BoundNumber(call) > 0; }
void CheckedForBoundValue(DisplayCall& call) { call.checked = BoundNumber(call) > 0; }

void FrameOfBoundValue(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  ShowFrame(call, k & 0xFFFF);
  call.visible = k > 0;
}

// The relation class of the bound region (working copy) toward the region of the bound value.
int StanceClass(const DisplayCall& call) {
  const CRegion* region = call.sources.region;
  return region != nullptr ? region->GetRelationClass(false, BoundNumber(call)) : 0;
}

void StanceName(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().stance, StanceClass(call))); }

void StancePicture(DisplayCall& call) {
  const int stance = StanceClass(call);
  ShowFrame(call, stance);
  ShowToolTip(call, LocalizedEntry(LocalTexts().stance, stance));
}

void WorldMarketMember(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.checked = (region->confirmed.stateFlags & state_flags::kWorldMarketMember) != 0;
}

// The place of the region's capital (confirmed), empty when it has none.
void CapitalPlace(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const int column = region->confirmed.capitalX;
  const int row = region->confirmed.capitalY;
  if (column == 0 && row == 0) {
    call.HandText({});
    return;
  }
  call.HandText(FormatHexPosition(call.context.world, PackHexPosition(column, row), true));
}

void NetPlayerName(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  call.HandText(slot ? slot->GetDisplayName() : std::string());
}

void GameFileChosen(DisplayCall& call) { call.visible = !call.context.ui.chosenGameName.empty(); }

void LanguageFolder(DisplayCall& call) { call.HandText(App().languageFile); }

void LanguageName(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  call.HandText(k >= 0 && static_cast<size_t>(k) < kLanguageNames.size() ? kLanguageNames[static_cast<size_t>(k)] : "");
}

void OwnSlotSelected(DisplayCall& call) { call.visible = call.sources.ownSlotFlag != 0; }

// The object names no field of the news item (obUdef 0) and the item asks for its notice.
void NewsWithNotice(DisplayCall& call) {
  const CNewsList* news = call.sources.news;
  call.visible = call.object.udef == 0 && news != nullptr && (news->rec.flags & kNewsWithoutNotice) == 0;
}

void ForeignRegion(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  const CRegion* region = call.sources.region;
  call.visible = region != nullptr && (local == nullptr || region->regionNumber != local->regionNumber);
}

void BoundValueWithSelection(DisplayCall& call) {
  call.visible = BoundNumber(call) != 0 && call.sources.ownSlotFlag != 0;
}

void ReligionToolTip(DisplayCall& call) {
  ShowToolTip(call, LocalizedEntry(LocalTexts().religions, BoundNumber(call)));
}

constexpr CaseEntry kCases[] = {
    {400, ScoreColumn},
    {442, DimmedWithoutPick},
    {456, PlayerSwitch<player_option::kAutoDeploySet>},
    {457, PlayerSwitch<player_option::kContinuousSet>},
    {514, AlwaysHidden},
    {521, ShownForBoundValue},
    {536, BoundListEntry<&L::milplatformtype>},
    {537, CheckedForBoundValue},
    {538, FrameOfBoundValue},
    {543, WorldMarketMember},
    {544, CapitalPlace},
    {545, StanceName},
    {548, StancePicture},
    {550, NetPlayerName},
    {555, BoundListEntry<&L::milclass>},
    {556, BoundListEntry<&L::milclassshort>},
    {557, BoundListEntry<&L::milclassabbr>},
    {583, AlwaysHidden},
    {588, GameFileChosen},
    {589, GameFileChosen},
    {590, LanguageFolder},
    {592, LanguageName},
    {594, OwnSlotSelected},
    {597, NewsWithNotice},
    {598, ForeignRegion},
    {603, BoundValueWithSelection},
    {628, DimmedWithoutPick},
    {629, AlwaysHidden},
    {632, ReligionToolTip},
};

}  // namespace

std::span<const CaseEntry> PanelStateDisplayCases() { return kCases; }
