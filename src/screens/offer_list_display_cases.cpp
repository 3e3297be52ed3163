#include "screens/offer_list_display_cases.h"

#include "gui/ob_list_box.h"
#include "regions/dip_offer.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "screens/offer_drafting.h"
#include "screens/offer_lists.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int32_t kFourthBranch = 3;

int LocalNumber(const DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  return local != nullptr ? local->regionNumber : 0;
}
// The side of the draft the screen shows: 0 the player's offered items, otherwise the requested.
int ShownSide(const DisplayCall& call) { return call.context.ui.screenParamCopy != BindingValue::Number(0) ? 1 : 0; }

// The candidates of one kind for the shown side of the draft toward the shown region. Shown says
// for which branch filter the list shows: always, only on the fourth branch, or only off it.
enum class Shown { kAlways, kFourthBranch, kOtherBranches };
template <int Kind, Shown When>
void Candidates(DisplayCall& call) {
  const bool fourth = call.context.ui.branchFilter == kFourthBranch;
  if (When != Shown::kAlways) call.visible = fourth == (When == Shown::kFourthBranch);
  if (call.views.list == nullptr || !call.visible) return;
  FillOfferCandidateList(call.context.ui, *call.views.list, Kind, call.sources.shownRegion, ShownSide(call),
                         call.sources.offerItems);
}

// 865: the items of the shown side of the draft, with the side's worth counted again.
void DraftItems(DisplayCall& call) {
  CDipOffer* offer = call.context.ui.DraftOffer(call.sources.shownRegion);
  if (call.views.list == nullptr || offer == nullptr) return;
  FillOfferItemsList(call.context.ui, *call.views.list, ShownSide(call) != 0 ? offer->requested : offer->offered);
}

// 1275: the treaties and agreements that bind the shown region and the player's, the player's
// region second on the offered side and first on the requested one.
void TreatiesAndAgreements(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  const int shown = call.sources.shownRegion, local = LocalNumber(call);
  const bool localFirst = ShownSide(call) != 0;
  FillItemCountList(call.context.ui, *call.views.list, localFirst ? local : shown, localFirst ? shown : local, true);
}

constexpr CaseEntry kOfferListCases[] = {
    {865, DraftItems},
    {1093, Candidates<offer_item_kind::kTreaty, Shown::kAlways>},
    {1095, Candidates<offer_item_kind::kTrade, Shown::kAlways>},
    {1096, Candidates<offer_item_kind::kTechnology, Shown::kAlways>},
    {1097, Candidates<offer_item_kind::kUnitType, Shown::kOtherBranches>},
    {1246, Candidates<offer_item_kind::kUnitType, Shown::kFourthBranch>},
    {1098, Candidates<offer_item_kind::kUnit, Shown::kOtherBranches>},
    {1963, Candidates<offer_item_kind::kSpecialUnit, Shown::kFourthBranch>},
    {1122, Candidates<offer_item_kind::kTerritory, Shown::kAlways>},
    {1275, TreatiesAndAgreements},
};

}  // namespace

std::span<const CaseEntry> OfferListDisplayCases() { return kOfferListCases; }
