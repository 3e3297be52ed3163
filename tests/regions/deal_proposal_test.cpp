// A deal a region proposes: sent as an offer in a news item to the partner, carried out only when
// the partner accepts it.
#include "regions/deal_proposal.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "command_world.h"
#include "regions/dip_offer.h"
#include "support/event_news.h"
#include "world/command_queue.h"
#include "world/loans.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"

namespace deal_proposal_test {

// Region kMe proposes and kPartner receives; kEvent is the one news event the fixture defines, so
// any other number serves as an undefined event.
constexpr int kMe = 2;
constexpr int kPartner = 3;
constexpr int kEvent = 400;
constexpr uint32_t kToday = 2460000;

class DealProposalTest : public ::testing::Test {
 protected:
  // The regions must exist before me() is used, because it dereferences the result of
  // PlayerRegion. The current day is set because the offer's proposal and expiry days are checked
  // against it.
  DealProposalTest() {
    BuildCommandWorld(world, 3);
    world.gameState.currentDay = kToday;
    event_news::DefineEvents(world, {kEvent});
    me().treasury = 1e9f;
  }
  CRegion& me() { return *world.PlayerRegion(kMe); }
  CRegion& partner() { return *world.PlayerRegion(kPartner); }
  // The pointers refer to items held by the news board, so use them only while those items remain
  // there.
  std::vector<const CNewsList*> NewsOf(int region) {
    std::vector<const CNewsList*> items;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      items.push_back(&item);
      return true;
    });
    return items;
  }

  CWorld world;
};

TEST_F(DealProposalTest, AProposalReachesThePartnerAsAnOfferAndChangesNothingUntilAccepted) {
  // The war is entered in both the confirmed and the working sets, so the war flag expected below
  // does not depend on which of them the proposal reads.
  for (RegionState* state : {&me().confirmed, &me().working}) state->warSet.Add(kPartner);
  DealProposal proposal;
  proposal.partner = kPartner;
  proposal.newsEvent = kEvent;
  proposal.newsParameters = {kMe, 7, 0, 0};
  proposal.offeredTreaty = 4;
  proposal.askedTreaty = 4;
  // Asking for the treaty to be cleared is what turns the requested entry into 129, that is 128 +
  // 1, while the offered entry for the same treaty is a plain 1.
  proposal.askedTreatySet = false;
  proposal.moneyOffered = 3e8f;
  // 3e8 spread over 3 instalments must come out as payments of 1e8 each.
  proposal.instalments = 3;
  proposal.goodsAsked = {5, 250};
  ASSERT_TRUE(ProposeDealOffer(world, me(), proposal));

  EXPECT_EQ(world.commandQueue.Count(), 0) << "nothing is carried out by the proposal";
  EXPECT_EQ(me().treasury, 1e9f);
  const std::vector<const CNewsList*> news = NewsOf(kPartner);
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0]->rec.eventId, static_cast<uint32_t>(kEvent));
  EXPECT_EQ(news[0]->rec.sourceRegion, kMe);
  EXPECT_EQ(news[0]->rec.parameters[0], static_cast<uint32_t>(kMe));
  EXPECT_EQ(news[0]->rec.parameters[1], 7u);

  // The offer travels as text inside the news item, so parsing it back checks what the partner
  // would actually read.
  CDipOffer offer;
  ASSERT_TRUE(offer.ParseText(world, news[0]->offerText, false));
  EXPECT_EQ(offer.fromRegion, kMe);
  EXPECT_EQ(offer.toRegion, kPartner);
  EXPECT_EQ(offer.terms[1], kToday);
  EXPECT_EQ(offer.ExpiryDay(), kToday + kProposalLifetimeDays);
  EXPECT_NE(offer.flags & offer_flags::kSecond, 0u) << "the two are at war";
  EXPECT_EQ(offer.offered.treaties[4], 1) << "set";
  EXPECT_EQ(offer.requested.treaties[4], 129) << "cleared";
  ASSERT_EQ(offer.offered.trades.size(), 1u);
  const LoanRecord& money = offer.offered.trades[0]->rec;
  EXPECT_EQ(money.instalment, 1e8f);
  EXPECT_EQ(money.paymentsLeft, 3);
  EXPECT_EQ(money.scheduleKind, loan_schedule::kDayOfMonth) << "monthly instalments";
  ASSERT_EQ(offer.requested.trades.size(), 1u);
  const LoanRecord& goods = offer.requested.trades[0]->rec;
  EXPECT_NE(goods.flags & loan_flags::kGoods, 0u);
  EXPECT_EQ(goods.productIndex, 5);
  EXPECT_EQ(goods.instalment, 250.0f);
}

// Each case breaks one condition and restores the one before it, so a refusal can have only the
// reason under test. The eliminated status comes last and is not restored.
TEST_F(DealProposalTest, NoOfferGoesToItselfToAnInactiveRegionOrWithoutItsNewsEvent) {
  DealProposal proposal;
  proposal.newsEvent = kEvent;
  proposal.moneyOffered = 1e8f;
  proposal.partner = kMe;
  EXPECT_FALSE(ProposeDealOffer(world, me(), proposal));
  proposal.partner = kPartner;
  proposal.newsEvent = kEvent + 1;
  EXPECT_FALSE(ProposeDealOffer(world, me(), proposal));
  proposal.newsEvent = kEvent;
  partner().status = region_status::kEliminated;
  EXPECT_FALSE(ProposeDealOffer(world, me(), proposal));
  EXPECT_TRUE(NewsOf(kPartner).empty());
}

}  // namespace deal_proposal_test
