// The diplomacy screen shows the treaties by slot, the offer the player composes toward the shown
// region (its period, the items' flags and values), how the other side would take it and whether
// money could make it agree.
#include "screens/diplomacy_display_cases.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/simulation_try_lock.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using L = LocalizedTexts;

constexpr int32_t kNegotiatedMark = 1000;  // a bound value of 1000 + t marks treaty t as agreed
constexpr float kLargeImbalance = 100000.0f;

// Treaty t of the bound value (t = value mod 1000), or null outside the table.
const TreatyDefinition* BoundTreaty(const DisplayCall& call) {
  const int32_t value = BoundNumber(call);
  const int32_t slot = value % kNegotiatedMark;
  const auto& treaties = call.context.world.treaties;
  if (slot < 0 || slot >= kTreatySlotCount || static_cast<size_t>(slot) >= treaties.size()) return nullptr;
  return &treaties[static_cast<size_t>(slot)];
}

void TreatyLine(DisplayCall& call) {
  const TreatyDefinition* treaty = BoundTreaty(call);
  if (treaty == nullptr) return;
  const bool agreed = BoundNumber(call) >= kNegotiatedMark;
  const std::string& prefix = agreed ? LocalizedEntry(LocalTexts().localwords, 6) : std::string();
  call.HandText(prefix + " " + treaty->name + " ");
  call.checked = agreed;
}

void TreatyName(DisplayCall& call) {
  const TreatyDefinition* treaty = BoundTreaty(call);
  if (treaty == nullptr) return;
  call.visible = BoundNumber(call) > 0 && !treaty->name.empty();
  call.HandText(call.visible ? treaty->name : std::string());
}

void TreatyDescription(DisplayCall& call) {
  const TreatyDefinition* treaty = BoundTreaty(call);
  if (treaty != nullptr && call.views.words != nullptr) call.views.words->SetText(treaty->secondText.c_str(), 0, false);
}

// The offer being composed toward the shown region, or null when none is.
const CDipOffer* ComposedOffer(const DisplayCall& call) { return call.context.ui.DraftOffer(call.sources.shownRegion); }

bool ScreenHasParameter(const DisplayCall& call) { return call.context.refreshed.openParam != BindingValue::Number(0); }

void OfferPeriodPicture(DisplayCall& call) {
  if (const CDipOffer* offer = ComposedOffer(call)) ShowFrame(call, offer->byteTerm);
}
void OfferPeriod(DisplayCall& call) {
  if (const CDipOffer* offer = ComposedOffer(call)) call.HandInteger(OfferPeriodDays(offer->byteTerm));
}
void PeriodValue(DisplayCall& call) { call.HandInteger(OfferPeriodDays(BoundNumber(call))); }

void SideMayBeEmpty(DisplayCall& call) {
  if (const DipOfferItems* items = call.sources.offerItems)
    call.checked = (items->stateFlags & offer_item_flags::kMayBeEmpty) != 0;
}
// 1283 shows while the shown side of the draft is empty, 868 (what clears it) while it holds items.
template <bool WhileEmpty>
void ShownBySideEmpty(DisplayCall& call) {
  if (const DipOfferItems* items = call.sources.offerItems)
    call.visible = ((items->stateFlags & offer_item_flags::kEmpty) != 0) == WhileEmpty;
}

// 871: the mark of the draft's direction (what sends it). With "obUdef" set it shows while no other
// nation is picked (the focus region none or the player's), without it while one is. It is dimmed
// while the draft toward the shown region is empty on both sides, or on a side the player has not
// let go empty.
void OfferDirectionMark(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  const uint32_t focus = call.context.ui.focusRegion;
  const bool noOtherNation = focus == 0 || (local != nullptr && focus == static_cast<uint32_t>(local->regionNumber));
  call.visible = call.object.udef != 0 ? noOtherNation : !noOtherNation;
  const CDipOffer* offer = call.context.ui.DraftOffer(call.sources.shownRegion);
  if (offer == nullptr) {
    call.dimmed = false;
    return;
  }
  using namespace offer_item_flags;
  const uint32_t gives = offer->offered.stateFlags, asks = offer->requested.stateFlags;
  call.dimmed =
      ((gives & kEmpty) && (!(gives & kMayBeEmpty) || (asks & kEmpty))) || ((asks & kEmpty) && !(asks & kMayBeEmpty));
}

void ItemListValue(DisplayCall& call) {
  if (const CDipOffer* offer = ComposedOffer(call))
    call.HandFloat(call.object.udef != 0 ? offer->requested.value : offer->offered.value);
}

// How the shown region would take the offer composed toward it (2 accept, 1 undecided, 0 object);
// none without an offer or a player. The caller holds the simulation lock: the evaluation reads both
// regions' figures, which a tick writes.
std::optional<int> ComposedOfferAnswer(const DisplayCall& call) {
  CWorld& world = call.context.world;
  CDipOffer* offer = call.context.ui.DraftOffer(call.sources.shownRegion);
  if (offer == nullptr || world.localRegion == nullptr) return std::nullopt;
  return world.localRegion->EvaluateDealAcceptance(world, *offer, call.sources.shownRegion);
}

void Acceptance(DisplayCall& call) {
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return KeepAsShown(call);
  const std::optional<int> answer = ComposedOfferAnswer(call);
  if (!answer) return;
  ShowFrame(call, *answer);
  ShowToolTip(call, LocalizedEntry(LocalTexts().tradeaccept, *answer));
}

bool IsComputerPlayed(const CRegion* region) {
  return region != nullptr && region->LoadStatus() != region_status::kActiveHuman;
}

// 1995: shown while money could bring the offer to the point where the other side just accepts, as
// the action of the same id puts it in: the side asked for (the screen's parameter) while the bound
// region would accept, the side offered while the shown region is undecided. A human player's
// answer is his own, so neither shows for one.
void MoneyCouldAgree(DisplayCall& call) {
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return KeepAsShown(call);
  const std::optional<int> answer = ComposedOfferAnswer(call);
  call.visible = false;
  if (!answer) return;
  if (ScreenHasParameter(call))
    call.visible = *answer == deal_answer::kAccepts && IsComputerPlayed(call.sources.region);
  else
    call.visible = *answer == deal_answer::kUndecided &&
                   IsComputerPlayed(call.context.world.PlayerRegion(call.sources.shownRegion));
}

void LargeImbalance(DisplayCall& call) {
  const CDipOffer* offer = ComposedOffer(call);
  if (offer == nullptr) {
    call.visible = false;
    return;
  }
  float difference = offer->requested.value - offer->offered.value;
  if (ScreenHasParameter(call)) difference = -difference;
  call.visible = difference > kLargeImbalance;
}

constexpr CaseEntry kDiplomacyCases[] = {
    {868, ShownBySideEmpty<false>},
    {871, OfferDirectionMark},
    {1269, TreatyLine},
    {1276, TreatyName},
    {1277, OfferPeriodPicture},
    {1278, OfferPeriod},
    {1280, TreatyDescription},
    {1282, SideMayBeEmpty},
    {1283, ShownBySideEmpty<true>},
    {1285, ItemListValue},
    {1286, Acceptance},
    {1287, PeriodValue},
    {1440, LargeImbalance},
    {1646, BoundListEntry<&L::leadass>},
    {1995, MoneyCouldAgree},
};

}  // namespace

int32_t OfferPeriodDays(int32_t period) {
  if (period <= 0) return 7;
  return period == 1 ? 15 : 30;
}

std::span<const CaseEntry> DiplomacyDisplayCases() { return kDiplomacyCases; }
