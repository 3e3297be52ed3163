// The cabinet screen: the minister of the open department's post (name, politics, gender, age, the
// post's disposition and its portfolio count), the portfolio and option marks of the player's own
// post, and the post's page. The open department is the popup page (1..8); its post is the
// department's cabinet page. Posts are the working copy, which the cabinet commands change at once
// on the posting machine: they are read under the region's working-copy lock.
#include "screens/cabinet_display_cases.h"

#include <bit>
#include <string>

#include "data/game_options.h"
#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "screens/unit_screen_display_cases.h"
#include "screens/working_copy_read.h"
#include "world/game_data_records.h"
#include "world/leader_details.h"
#include "world/region.h"
#include "world/start_dates.h"

namespace {

constexpr int kFirstPopupPage = 1;
constexpr int kLastPopupPage = 8;
constexpr uint32_t kFemaleLeader = 0x1;

bool PopupPageOpen(const DisplayCall& call) {
  const int page = call.context.ui.department;
  return page >= kFirstPopupPage && page <= kLastPopupPage;
}

int PostPage(const DisplayCall& call) { return GetDepartmentPage(call.context.ui.department); }

// The open page's post of a region, copied under its working-copy lock.
SettingRow PostOf(const DisplayCall& call, const CRegion& region) {
  const int page = PostPage(call);
  return ReadWorkingCopy(region, [&](const RegionState& working) { return working.settingRows[page]; });
}

// The bound region's post of the open page.
std::optional<SettingRow> BoundPost(const DisplayCall& call) {
  if (call.sources.region == nullptr) return std::nullopt;
  return PostOf(call, *call.sources.region);
}

// The minister of the bound region's post, when the post names one of the table.
const LeaderRecord* Minister(const DisplayCall& call) {
  const std::optional<SettingRow> post = BoundPost(call);
  const auto& leaders = call.context.world.leaders;
  if (!post || post->leaderIndex >= leaders.size()) return nullptr;
  return &leaders[post->leaderIndex];
}

void Disposition(DisplayCall& call) {
  if (const std::optional<SettingRow> post = BoundPost(call))
    call.HandText(LocalizedEntry(LocalTexts().cabinetdisposition, post->filled));
}

void MinisterName(DisplayCall& call) {
  if (const LeaderRecord* leader = Minister(call)) call.HandText(JoinLeaderName(*leader, Options()));
}

void PortfolioCount(DisplayCall& call) {
  if (const std::optional<SettingRow> post = BoundPost(call)) call.HandInteger(std::popcount(post->orders));
}

void MinisterPolitics(DisplayCall& call) {
  if (const LeaderRecord* leader = Minister(call))
    call.HandText(LocalizedEntry(LocalTexts().politic, ClassifySign(*leader)));
}

void MinisterGender(DisplayCall& call) {
  if (const LeaderRecord* leader = Minister(call))
    call.HandText(LocalizedEntry(LocalTexts().genders, (leader->leaderFlags & kFemaleLeader) != 0 ? 1 : 0));
}

void MinisterAge(DisplayCall& call) {
  if (const LeaderRecord* leader = Minister(call))
    call.HandInteger(GetYearsSinceStart(call.context.world.gameState, *leader));
}

void PopupPageMarker(DisplayCall& call) {
  call.visible = PopupPageOpen(call);
  call.checked = call.context.ui.cabinetOpen != 0;
}

// Portfolio k (the bound value) of the player's own post: shown free or held while the own slot
// has a selection.
template <bool Held>
void Portfolio(DisplayCall& call) {
  const CRegion* own = call.context.world.localRegion;
  const int32_t k = BoundNumber(call);
  if (call.sources.ownSlotFlag == 0 || own == nullptr || k < 0 || k >= 32) {
    call.visible = false;
    return;
  }
  const bool held = (PostOf(call, *own).orders & (1u << k)) != 0;
  call.visible = held == Held;
}

void PostOption(DisplayCall& call) {
  const int32_t bit = BoundNumber(call);
  if (!PopupPageOpen(call) || call.sources.region == nullptr || bit < 0 || bit >= 32) return;
  call.checked = (PostOf(call, *call.sources.region).options & (1u << bit)) != 0;
}

// The page of the open post: "CAB3_B0", "CAB3_B1", ... by the popup page.
void PostPageScreen(DisplayCall& call) { OpenSubScreen(call, "CAB3_B" + std::to_string(call.context.ui.department)); }

void PageShown(DisplayCall& call) {
  call.visible = false;
  call.checked = (call.context.ui.hiddenPages & (1u << PostPage(call))) == 0;
}

constexpr CaseEntry kCases[] = {
    {567, Disposition},     {570, MinisterName}, {571, PortfolioCount},  {572, MinisterPolitics},
    {573, MinisterGender},  {574, MinisterAge},  {579, PopupPageMarker}, {581, Portfolio<false>},
    {582, Portfolio<true>}, {584, PostOption},   {585, PostPageScreen},  {586, PageShown},
};

}  // namespace

std::span<const CaseEntry> CabinetDisplayCases() { return kCases; }
