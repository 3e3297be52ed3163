/*
 * Turns a proposal's terms into a deal and either sends it as text inside a news item or has the
 * partner carry it out at once. Both routes check the partner first, fill the deal through the
 * same builder and format it, so the same terms give the same items on either route. The offered
 * list always runs from the proposing region to the partner and the requested list back. Only
 * immediate execution draws an id, which advances the bank region's command counter, so that route
 * needs the bank to exist.
 */
#include "regions/deal_proposal.h"

#include <memory>
#include <utility>

#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "regions/event_news.h"
#include "world/command_clock.h"
#include "world/loans.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// The kind and state words of a deal that a region proposes itself.
constexpr uint32_t kProposedDealKind = 3;
constexpr uint8_t kProposedDealState = 2;
// The marks of a treaty item: set, or cleared (the sign bit of the item byte).
constexpr uint8_t kTreatySet = 1;
// Read as a signed byte, 129 is -127. Readers take a positive byte as set, a negative one as
// cleared and 0 as no treaty item.
constexpr uint8_t kTreatyCleared = 129;
constexpr int kBankSlot = 0;
constexpr uint32_t kBankIdBit = 0x800000;
// Keeps the low 23 bits, so a growing counter wraps below kBankIdBit and can't spill into it or
// into the region number.
constexpr uint32_t kBankCounterMask = 0x7FFFFF;

// Slot 0 means no treaty and falls outside the range, so BuildDeal can pass both treaty fields
// without testing them.
void MarkTreaty(DipOfferItems& items, int slot, bool set) {
  if (slot >= 1 && slot < kOfferTreatySlots)
    items.treaties[static_cast<size_t>(slot)] = set ? kTreatySet : kTreatyCleared;
}

// A payment of `amount` from `payer` to `payee` in `instalments` monthly parts.
void AddMoney(DipOfferItems& items, int payer, int payee, float amount, int instalments) {
  if (amount == 0) return;
  // Zero or negative instalments become one, which also keeps the division below from dividing by
  // zero. An amount of 1200 in 12 instalments gives a monthly line of 100 with 12 payments left.
  const int parts = instalments < 1 ? 1 : instalments;
  auto line = std::make_unique<CLoans>();
  line->rec.debtor = static_cast<uint8_t>(payer);
  line->rec.creditor = static_cast<uint8_t>(payee);
  line->rec.scheduleKind = parts > 1 ? loan_schedule::kDayOfMonth : loan_schedule::kSinglePayment;
  line->rec.paymentsLeft = static_cast<int16_t>(parts);
  line->rec.instalment = amount / static_cast<float>(parts);
  items.trades.push_back(std::move(line));
}

void AddGoods(DipOfferItems& items, int giver, int receiver, const ProposedGoods& goods) {
  // A default ProposedGoods has row -1 and adds no line. The upper bound keeps the row within the
  // products that deals handle.
  if (goods.row < 0 || goods.row >= kDealProducts || goods.quantity <= 0) return;
  auto line = std::make_unique<CLoans>();
  line->rec.debtor = static_cast<uint8_t>(giver);
  line->rec.creditor = static_cast<uint8_t>(receiver);
  line->rec.flags = loan_flags::kGoods;
  line->rec.productIndex = static_cast<uint8_t>(goods.row);
  line->rec.scheduleKind = loan_schedule::kSinglePayment;
  line->rec.paymentsLeft = 1;
  line->rec.instalment = goods.quantity;
  items.trades.push_back(std::move(line));
}

// The range starts at 1, so the bank in slot 0 can't be a partner, and it is tested before the
// slot is looked up. The proposing region itself and inactive regions also give null.
CRegion* DealPartner(CWorld& world, const CRegion& me, int partner) {
  CRegion* other = partner >= 1 && partner <= world.HighestSlot() ? world.PlayerRegion(partner) : nullptr;
  return partner != me.regionNumber && RegionIsActive(other, false) ? other : nullptr;
}

void BuildDeal(CWorld& world, const CRegion& me, const DealProposal& proposal, CDipOffer& deal) {
  const int partner = proposal.partner;
  deal.fromRegion = me.regionNumber;
  deal.toRegion = static_cast<uint8_t>(partner);
  deal.byteTerm = kProposedDealState;
  const uint32_t today = LoadClockWord(world.gameState.currentDay);
  // The second and third day words bound the offer: one made on day 100 runs to day 115.
  deal.terms = {kProposedDealKind, today, today + kProposalLifetimeDays, LoadCurrentTick(world)};
  if (me.GetRelationClass(true, partner) == relation_class::kAtWar) deal.flags |= offer_flags::kSecond;

  MarkTreaty(deal.offered, proposal.offeredTreaty, proposal.offeredTreatySet);
  MarkTreaty(deal.requested, proposal.askedTreaty, proposal.askedTreatySet);
  deal.offered.unitIds = proposal.unitIds;
  deal.offered.unitValues = proposal.unitValues;
  // Keeps the two lists parallel: missing values become 0 and surplus ones are dropped.
  deal.offered.unitValues.resize(deal.offered.unitIds.size(), 0);
  AddMoney(deal.offered, me.regionNumber, partner, proposal.moneyOffered, proposal.instalments);
  AddMoney(deal.requested, partner, me.regionNumber, proposal.moneyAsked, proposal.instalments);
  AddGoods(deal.offered, me.regionNumber, partner, proposal.goodsOffered);
  AddGoods(deal.requested, partner, me.regionNumber, proposal.goodsAsked);
}

}  // namespace

uint32_t NextBankSequenceId(CWorld& world) {
  CRegion& bank = *world.PlayerRegion(kBankSlot);
  for (;;) {
    // With a bank numbered 0 and a counter that becomes 5, the id is 0x00800005. If a loan holds
    // that id, the loop increments again, so the counter also moves past rejected ids.
    const uint32_t id =
        static_cast<uint32_t>(bank.regionNumber) << 24 | kBankIdBit | (++bank.commandSequence & kBankCounterMask);
    if (world.FindLoanById(id) == nullptr) return id;
  }
}

bool ProposeDealOffer(CWorld& world, const CRegion& me, const DealProposal& proposal) {
  if (DealPartner(world, me, proposal.partner) == nullptr) return false;
  CDipOffer deal;
  BuildDeal(world, me, proposal, deal);
  const int partner = proposal.partner;
  const auto& p = proposal.newsParameters;
  // The news itself carries only the proposing region and the four parameters; the terms travel in
  // offerText, set once the item exists.
  const EventNewsContent content{me.regionNumber, 0, nullptr, {p[0], p[1], p[2], p[3]}, 0, 0};
  std::unique_ptr<CNewsList> item = MakeEventNews(world, me, partner, proposal.newsEvent, content);
  if (item == nullptr) return false;
  item->offerText = deal.FormatText(world);
  item->Propagate(world);
  return true;
}

bool ProposeOrExecuteDeal(CWorld& world, const CRegion& me, const DealProposal& proposal, bool execute) {
  if (!execute) return ProposeDealOffer(world, me, proposal);
  CRegion* partner = DealPartner(world, me, proposal.partner);
  // NextBankSequenceId dereferences the bank without a test, so its absence has to be caught here,
  // before anything is drawn or carried out.
  if (partner == nullptr || world.PlayerRegion(kBankSlot) == nullptr) return false;
  CDipOffer deal;
  BuildDeal(world, me, proposal, deal);
  const std::string& text = deal.FormatText(world);
  // The partner is the executing region and the proposer the other party. The extra byte passes on
  // the terminating zero that std::string keeps after its text.
  partner->ExecuteDeal(world, true, NextBankSequenceId(world), me.regionNumber,
                       {reinterpret_cast<const uint8_t*>(text.data()), text.size() + 1}, false);
  return true;
}
