// The diplomacy popup's offer lists on the large generated world (1,000 x 500 hexes, 200 regions,
// 20,000 units): the candidates of each kind for the player's side toward another region (the first
// group open), and the whole popup's lists at one refresh (both sides' candidates, both sides' items
// of a draft holding one item of each kind, the ties between the two). Reported in milliseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "gui/ob_list_box.h"
#include "list_panel_rig.h"
#include "regions/dip_offer.h"
#include "screens/offer_drafting.h"
#include "screens/offer_lists.h"
#include "support/generated_world.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kCandidateKinds[] = {offer_item_kind::kTreaty,   offer_item_kind::kTrade, offer_item_kind::kTechnology,
                                   offer_item_kind::kUnitType, offer_item_kind::kUnit,  offer_item_kind::kTerritory};

// The large world with the list boxes' surroundings and the player's draft toward region 2 (region
// 1 when the player's is 2).
class Popup {
 public:
  Popup() : world_(MakeLargeWorld()), rig_(*world_) {
    local_ = world_->localRegion->regionNumber;
    partner_ = local_ == 1 ? 2 : 1;
    rig_.ui().focusRegion = static_cast<uint32_t>(partner_);
    draft_ = rig_.ui().DraftOfferFor(partner_);
  }
  Coblistbox& List() {
    Coblistbox& list = rig_.List();
    list.SetExtraByte(1);
    return list;
  }
  // One item of each kind the candidates offer, on both sides.
  void FillDraft() {
    for (int side = 0; side < 2; ++side) {
      DipOfferItems& items = side == 0 ? draft_->offered : draft_->requested;
      for (const int kind : kCandidateKinds) {
        Coblistbox& list = List();
        FillOfferCandidateList(ui(), list, kind, partner_, side, &items);
        if (const Cobjects* row = list.FirstRow())
          GetOrCreateOfferItem(*world_, items, kind, row->BoundValue().NumberOr(0), partner_, side, {}, true);
      }
    }
  }
  CGameInterface& ui() { return rig_.ui(); }
  CDipOffer& draft() { return *draft_; }
  int Local() const { return local_; }
  int Partner() const { return partner_; }

 private:
  std::unique_ptr<CWorld> world_;
  ListPanelRig rig_;
  int local_ = 1, partner_ = 2;
  CDipOffer* draft_ = nullptr;
};

void Cores(benchmark::State& state) {
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// The candidates of one kind (the argument) for the player's side.
void BM_OfferCandidates(benchmark::State& state) {
  Popup popup;
  Coblistbox& list = popup.List();
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) FillOfferCandidateList(popup.ui(), list, kind, popup.Partner(), 0, &popup.draft().offered);
  Cores(state);
}
BENCHMARK(BM_OfferCandidates)
    ->ArgName("kind")
    ->Arg(offer_item_kind::kTreaty)
    ->Arg(offer_item_kind::kTrade)
    ->Arg(offer_item_kind::kTechnology)
    ->Arg(offer_item_kind::kUnitType)
    ->Arg(offer_item_kind::kUnit)
    ->Arg(offer_item_kind::kTerritory)
    ->Unit(benchmark::kMillisecond);

// The popup at one refresh.
void BM_OfferPopupLists(benchmark::State& state) {
  Popup popup;
  popup.FillDraft();
  Coblistbox& ties = popup.List();
  Coblistbox* candidates[2][std::size(kCandidateKinds)];
  Coblistbox* items[2];
  for (int side = 0; side < 2; ++side) {
    for (size_t k = 0; k < std::size(kCandidateKinds); ++k) candidates[side][k] = &popup.List();
    items[side] = &popup.List();
  }
  for (auto _ : state) {
    FillItemCountList(popup.ui(), ties, popup.Partner(), popup.Local(), true);
    for (int side = 0; side < 2; ++side) {
      DipOfferItems& drafted = side == 0 ? popup.draft().offered : popup.draft().requested;
      for (size_t k = 0; k < std::size(kCandidateKinds); ++k)
        FillOfferCandidateList(popup.ui(), *candidates[side][k], kCandidateKinds[k], popup.Partner(), side, &drafted);
      FillOfferItemsList(popup.ui(), *items[side], drafted);
    }
  }
  Cores(state);
}
BENCHMARK(BM_OfferPopupLists)->Unit(benchmark::kMillisecond);

}  // namespace
