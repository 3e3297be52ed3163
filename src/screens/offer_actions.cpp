// The diplomacy screen's offer drafting: what a new item takes (its count and schedule), items put
// in and taken out (a double click on a candidate or an item, or the buttons), the draft balanced
// with money, the draft sent, and the news popup's answers to an offer received.
#include "screens/offer_actions.h"

#include <algorithm>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "screens/diplomacy_display_cases.h"
#include "screens/game_interface.h"
#include "screens/news_item_actions.h"
#include "screens/offer_drafting.h"
#include "screens/offer_lists.h"
#include "world/command_clock.h"
#include "world/loans.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/unit_record.h"
#include "world/world.h"

namespace {

// The binding slot where the offer screens keep the kind of item chosen.
constexpr size_t kItemKindSlot = 15;
constexpr int kMaxItemCount = 999;
constexpr int kShiftStep = 10;
// The news popup's buttons name the answers by position among the definition's four answer bytes.
constexpr int32_t kAnswerButtons = 4;
// The steps of balancing a draft with money.
using deal_answer::kAccepts;
using deal_answer::kUndecided;
constexpr float kBalanceStep = 50'000'000.0f;
constexpr float kLargestPayment = 1e12f;

int SideOf(const BindingValue& param) { return param != BindingValue::Number(0) ? 1 : 0; }
OfferItemDefaults& Defaults(ActionContext& c, int side) { return c.ui.offerItemDefaults[static_cast<size_t>(side)]; }

// A candidate row's value as the drafting takes it: a unit by its id, anything else as the number.
int32_t ItemId(const BindingValue& value) {
  if (const CUnitList* unit = value.As<CUnitList>()) return static_cast<int32_t>(unit->rec.id);
  return value.NumberOr(0);
}

void AddItem(ActionContext& c, DipOfferItems* items, int kind, const BindingValue& value, const BindingValue& param) {
  if (items == nullptr) return;
  const int side = SideOf(param);
  GetOrCreateOfferItem(c.world, *items, kind, ItemId(value), c.otherRegion, side, Defaults(c, side), true);
}
// A treaty binds both ways: it goes into both sides of the draft.
void AddTreaty(ActionContext& c, const BindingValue& value, const BindingValue& param) {
  if (c.editedOffer == nullptr) return;
  AddItem(c, &c.editedOffer->requested, offer_item_kind::kTreaty, value, param);
  AddItem(c, &c.editedOffer->offered, offer_item_kind::kTreaty, value, param);
}

// 1129: the count of a new item of the shown side, one up or down (ten with Shift), within 1..999.
void StepCount(ActionContext& c) {
  OfferItemDefaults& d = Defaults(c, SideOf(c.screenParam));
  const int step = (c.shiftDown ? kShiftStep : 1) * (c.object.udef != 0 ? 1 : -1);
  d.count = static_cast<uint16_t>(std::clamp(static_cast<int>(d.count) + step, 1, kMaxItemCount));
}
// 1131: an open-ended item (count 0) while checked, else the schedule's count.
void OpenEnded(ActionContext& c) {
  OfferItemDefaults& d = Defaults(c, SideOf(c.screenParam));
  d.count = c.Checked() ? 0 : DefaultCountOfSchedule(d.schedule);
}
// 1491: the schedule picked from the menu of the side that opened it, with its count.
void PickSchedule(ActionContext& c) {
  OfferItemDefaults& d = Defaults(c, SideOf(c.ui.lastMenuParam));
  d.schedule = static_cast<uint8_t>(std::clamp(c.object.GetValue(), 0, 4));
  d.count = DefaultCountOfSchedule(d.schedule);
}

// 1132: the candidate picked in the slot, of the kind the screen keeps in slot 15.
void AddPickedItem(ActionContext& c) {
  const int kind = c.ui.slotValues[kItemKindSlot].NumberOr(0);
  if (kind == offer_item_kind::kTreaty)
    AddTreaty(c, c.slotValue, c.screenParam);
  else
    AddItem(c, c.editedOfferItems, kind, c.slotValue, c.screenParam);
}

// A money item of `amount` paid once, put into the side edited, the side's item defaults as they were
// before; the item made, or null when none was.
CLoans* AddMoney(ActionContext& c, float amount) {
  if (c.editedOfferItems == nullptr) return nullptr;
  const int side = SideOf(c.screenParam);
  const size_t before = c.editedOfferItems->trades.size();
  GetOrCreateOfferItem(c.world, *c.editedOfferItems, offer_item_kind::kTrade, kTradeItemMoney, c.otherRegion, side,
                       {1, 0, amount}, true);
  return c.editedOfferItems->trades.size() > before ? c.editedOfferItems->trades.back().get() : nullptr;
}
void DropMoney(ActionContext& c, const CLoans* item) {
  std::erase_if(c.editedOfferItems->trades, [&](const auto& trade) { return trade.get() == item; });
  RecountOfferItems(c.world, *c.editedOfferItems);
}

// 1440: the side edited pays what the other side pays more, as one payment.
void BalanceMoney(ActionContext& c) {
  if (c.editedOffer == nullptr) return;
  float difference = MoneyTotal(c.editedOffer->requested) - MoneyTotal(c.editedOffer->offered);
  if (SideOf(c.screenParam) != 0) difference = -difference;
  if (difference > 0) AddMoney(c, difference);
}

// 1995: money put in, step by step, until the other region would just accept: on the requested side
// as much as it still accepts; on the offered side as little as it takes, while the treasury lasts.
void BalanceWithMoney(ActionContext& c) {
  const CRegion* local = c.world.localRegion;
  CDipOffer* offer = c.editedOffer;
  if (local == nullptr || offer == nullptr || c.editedOfferItems == nullptr) return;
  const auto answer = [&] { return local->EvaluateDealAcceptance(c.world, *offer, c.otherRegion); };
  const bool requested = SideOf(c.screenParam) != 0;
  const int start = answer();
  if (start != (requested ? kAccepts : kUndecided)) return;
  CLoans* item = AddMoney(c, kBalanceStep);
  if (item == nullptr) return;
  float& amount = item->rec.instalment;
  if (requested) {
    // A region that accepts whatever it is asked would be asked for ever: the amount stops at the
    // largest a payment may be.
    while (answer() == kAccepts && amount <= kLargestPayment) amount += kBalanceStep;
    amount -= kBalanceStep;
    if (amount <= 0) DropMoney(c, item);
  } else {
    while (answer() == kUndecided && local->treasury > amount) {
      amount += kBalanceStep;
      if (amount > kLargestPayment) {
        DropMoney(c, item);
        return;
      }
    }
  }
  RecountOfferItems(c.world, *c.editedOfferItems);
}

// 867: the item picked in the items list leaves the draft; the slot shows no pick.
void RemovePickedItem(ActionContext& c) {
  if (c.editedOfferItems == nullptr || c.slotValue == BindingValue::Number(0)) return;
  const Cobjects* row = c.slotList != nullptr ? c.slotList->currentRow : nullptr;
  const int32_t rowKind = row != nullptr ? row->groupValue : static_cast<int32_t>(c.slotWord);
  RemoveOfferItem(c.world, *c.editedOfferItems, rowKind, c.slotValue, true);
  c.ui.slotHasRow[static_cast<size_t>(c.slot)] = 0;
  c.slotValue = BindingValue::Number(0);
}

// 871: the draft goes to the shown region, open for the period chosen; the draft empties and the
// popups close; an offer being answered is done with.
void SendOffer(ActionContext& c) {
  CDipOffer* offer = c.editedOffer;
  const CRegion* local = c.world.localRegion;
  if (c.object.udef != 0 || offer == nullptr || local == nullptr) return;
  offer->fromRegion = local->regionNumber;
  offer->toRegion = static_cast<uint8_t>(c.otherRegion);
  offer->terms[2] =
      LoadClockWord(c.world.gameState.currentDay) + static_cast<uint32_t>(OfferPeriodDays(offer->byteTerm));
  offer->terms[3] = 0;
  SubmitDiplomaticOffer(c.world, *offer);
  offer->Clear();
  c.ui.Gui().ClosePopups();
  if (c.ui.newsReplyOriginal != nullptr) c.ui.DeleteNewsItem(c.ui.newsReplyOriginal);
}

// 1139: the news popup's answer button obUdef runs the answer its definition gives that button;
// an answer that is done with the item deletes it.
void AnswerNewsItem(ActionContext& c) {
  c.ui.Gui().ClosePopups();
  CNewsList* item = c.boundItem;
  const EventDefinition* definition = item != nullptr ? FindEventDefinition(c.world, item->rec.eventId) : nullptr;
  if (definition == nullptr || c.object.udef < 0 || c.object.udef >= kAnswerButtons) return;
  const int answer = NewsAnswer(*definition, c.object.udef);
  if (NewsItemAction(c.ui, item, answer) != 0) c.ui.DeleteNewsItem(item);
}

// Double clicks on the diplomacy screen's lists: the row's value (and second value) picked.
BindingValue PickedValue(const ActionContext& c) {
  const Cobjects* row = c.listObject != nullptr ? c.listObject->currentRow : nullptr;
  return row != nullptr ? row->BoundValue() : BindingValue::Number(0);
}
void RemoveDoubleClicked(ActionContext& c) {
  const Cobjects* row = c.listObject != nullptr ? c.listObject->currentRow : nullptr;
  if (row != nullptr && c.editedOfferItems != nullptr)
    RemoveOfferItem(c.world, *c.editedOfferItems, row->groupValue, row->BoundValue(), true);
}
void TreatyDoubleClicked(ActionContext& c) { AddTreaty(c, PickedValue(c), c.ui.lastOpenParam); }
// 1275: a tie of the two regions goes into the draft to be ended: a treaty on both sides, an
// agreement on the side of the region that pays it.
void TieDoubleClicked(ActionContext& c) {
  const Cobjects* row = c.listObject != nullptr ? c.listObject->currentRow : nullptr;
  const CRegion* local = c.world.localRegion;
  if (row == nullptr || c.editedOffer == nullptr || local == nullptr) return;
  const int32_t value = row->BoundValue().NumberOr(0);
  if (row->groupValue == offer_row::kTreaty) {
    AddTreaty(c, BindingValue::Number(value % kSharedTreatyMark + kSharedTreatyMark), c.ui.lastOpenParam);
    return;
  }
  const CLoans* agreement = c.world.FindLoanById(static_cast<uint32_t>(value));
  if (agreement == nullptr) return;
  const int side = agreement->rec.debtor == local->regionNumber ? 0 : 1;
  OfferItemDefaults defaults = Defaults(c, side);
  defaults.agreement = agreement->rec.id;
  GetOrCreateOfferItem(c.world, side == 0 ? c.editedOffer->offered : c.editedOffer->requested, offer_item_kind::kTrade,
                       kTradeItemMoney, c.otherRegion, side, defaults, true);
}
template <int Kind>
void ItemDoubleClicked(ActionContext& c) {
  AddItem(c, c.editedOfferItems, Kind, PickedValue(c), c.ui.lastOpenParam);
}

constexpr BodyEntry kOfferActions[] = {
    {1129, StepCount}, {1131, OpenEnded},      {1491, PickSchedule}, {1132, AddPickedItem},    {867, RemovePickedItem},
    {871, SendOffer},  {1139, AnswerNewsItem}, {1440, BalanceMoney}, {1995, BalanceWithMoney},
};

constexpr BodyEntry kOfferDoubleClicks[] = {
    {865, RemoveDoubleClicked},
    {1093, TreatyDoubleClicked},
    {1095, ItemDoubleClicked<offer_item_kind::kTrade>},
    {1096, ItemDoubleClicked<offer_item_kind::kTechnology>},
    {1097, ItemDoubleClicked<offer_item_kind::kUnitType>},
    {1246, ItemDoubleClicked<offer_item_kind::kUnitType>},
    {1098, ItemDoubleClicked<offer_item_kind::kUnit>},
    {1963, ItemDoubleClicked<offer_item_kind::kUnit>},
    {1122, ItemDoubleClicked<offer_item_kind::kTerritory>},
    {1275, TieDoubleClicked},
};

}  // namespace

std::span<const BodyEntry> OfferActions() { return kOfferActions; }
std::span<const BodyEntry> OfferDoubleClicks() { return kOfferDoubleClicks; }
