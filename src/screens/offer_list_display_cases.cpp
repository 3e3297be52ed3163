#include "screens/offer_list_display_cases.h"

#include "gui/ob_list_box.h"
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

// 1246: the unit types of the fourth branch, shown only while the branch filter is on it.
void FourthBranchUnitTypes(DisplayCall& call) {
  call.visible = call.context.ui.branchFilter == kFourthBranch;
  if (call.views.list == nullptr || !call.visible) return;
  FillOfferCandidateList(call.context.ui, *call.views.list, offer_item_kind::kUnitType, call.sources.shownRegion,
                         ShownSide(call), call.sources.offerItems);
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
    {1246, FourthBranchUnitTypes},
    {1275, TreatiesAndAgreements},
};

}  // namespace

std::span<const CaseEntry> OfferListDisplayCases() { return kOfferListCases; }
