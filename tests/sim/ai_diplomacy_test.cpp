// The region AI's replies to its news: offers accepted, refused or countered, treaty and cancellation
// notices carried out, handled items taken off the list, and the lock order of the walk.
#include "sim/ai_diplomacy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "regions/command_world.h"
#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "sim/region_ai_state.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/hex_position.h"
#include "world/loans.h"
#include "world/news_board.h"
#include "world/news_list.h"

namespace ai_diplomacy_test {

constexpr int kMe = 3;      // the region whose AI answers
constexpr int kSender = 2;  // a computer region that sends offers
constexpr int kHuman = 4;   // a human player's region that sends offers
constexpr uint32_t kToday = 2460000;
constexpr uint32_t kOfferEvent = 400;
constexpr uint32_t kTreatyNoticeEvent = 410;
constexpr uint32_t kCancellationEvent = 411;
constexpr uint32_t kPlainEvent = 412;
constexpr uint16_t kCancellationNews = 246;
constexpr int kTreatySlot = 12;

struct Posted {
  uint32_t code;
  int region;
  int32_t arg1, arg2, arg3;
  std::string payload;
};

class AiDiplomacy : public ::testing::Test {
 protected:
  AiDiplomacy() {
    world.SetPort(&shell);
    BuildCommandWorld(world, 4);
    world.gameState.currentDay = kToday;
    world.PlayerRegion(kHuman)->status = region_status::kActiveHuman;
    for (int number = 1; number <= 4; ++number)
      world.PlayerRegion(number)->regionId = static_cast<uint16_t>(100 + number);
    world.treaties[kTreatySlot].weight = 0.01f;
    for (uint32_t id : {kOfferEvent, 405u, 401u, 490u, 491u, 494u})
      Define(id, kOfferNewsKind).bytes52[0] = kOfferNewsSubKind;
    Define(kTreatyNoticeEvent, 0).bytes52[1] = '#';
    Define(kCancellationEvent, '$').words22[0] = kCancellationNews;
    Define(kPlainEvent, 0).deliveryFlags = event_delivery::kSecondKind;
  }

  EventDefinition& Define(uint32_t id, uint8_t kind) {
    auto def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->importance = 50;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->byte8 = kind;
    world.eventDefinitions[id] = std::move(def);
    return *world.eventDefinitions[id];
  }

  // An offer from `from` to kMe: money given, territory asked for, a treaty given, as wanted.
  std::string OfferText(int from, float money, bool territory = false, bool treaty = false, uint32_t flags = 0) {
    CDipOffer offer;
    offer.flags = flags;
    offer.fromRegion = static_cast<uint8_t>(from);
    offer.toRegion = kMe;
    offer.terms[2] = kToday + 30;
    offer.SetMessage("from the sender");
    if (money > 0) {
      auto payment = std::make_unique<CLoans>();
      payment->rec.paymentsLeft = 1;
      payment->rec.instalment = money;
      offer.offered.trades.push_back(std::move(payment));
    }
    if (territory) {
      offer.requested.hexes[0].push_back(PackHexPosition(2, 3));
      offer.requested.hexKindMask = 1;
    }
    if (treaty) offer.offered.treaties[kTreatySlot] = 1;
    return offer.FormatText(world);
  }

  // Puts an item at the head of kMe's news list (the newest).
  CNewsList* Receive(uint32_t event, int from, std::string offerText = {}, uint32_t p0 = 0, uint32_t p1 = 0) {
    auto item = std::make_unique<CNewsList>(from);
    item->rec.eventId = event;
    item->rec.flags = event == kPlainEvent ? 0 : news_flags::kFirstKind;
    item->rec.parameters[0] = p0;
    item->rec.parameters[1] = p1;
    item->offerText = std::move(offerText);
    return world.news.LinkAtHead(kMe, std::move(item));
  }

  std::vector<Posted> PostedCommands() {
    std::vector<Posted> posted;
    world.commandQueue.ForEach([&](const CGameCommand& c) {
      posted.push_back({c.rec.code, c.rec.region, c.rec.arg1, c.rec.arg2, c.rec.arg3,
                        std::string(c.payload.begin(), c.payload.end())});
      return true;
    });
    return posted;
  }

  // The news items a region received, oldest first.
  std::vector<const CNewsList*> NewsOf(int region) {
    std::vector<const CNewsList*> items;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      items.insert(items.begin(), &item);
      return true;
    });
    return items;
  }

  void Plan() { AiPlanDiplomacy(world, kMe, ai); }

  RecordingGameShellPort shell;
  CWorld world;
  RegionAiState ai;
};

TEST_F(AiDiplomacy, ADependentAcceptsEveryOfferOfItsParentWhateverItsScore) {
  world.PlayerRegion(kMe)->parentRegion = world.PlayerRegion(kSender)->regionId;
  // Territory asked for is refused by the evaluation with reason 5; the parent's offer goes through.
  const std::string text = OfferText(kSender, 0, true);
  Receive(kOfferEvent, kSender, text);
  Plan();

  const std::vector<Posted> posted = PostedCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code, command_code::kExecuteDeal);
  EXPECT_EQ(posted[0].region, kMe);
  EXPECT_EQ(posted[0].arg1, kSender);
  EXPECT_EQ(posted[0].payload, text + std::string(1, '\0')) << "the offer text with its closing zero";
  EXPECT_TRUE(NewsOf(kSender).empty()) << "an accepted offer gets no news";
  EXPECT_TRUE(NewsOf(kMe).empty());

  // Another region's offer of the same kind is refused.
  Receive(kOfferEvent, kHuman, OfferText(kHuman, 0, true));
  Plan();
  EXPECT_EQ(PostedCommands().size(), 1u);
  ASSERT_EQ(NewsOf(kHuman).size(), 1u);
  EXPECT_EQ(NewsOf(kHuman)[0]->rec.eventId, 401u);
}

TEST_F(AiDiplomacy, ASenderAcceptedTodayKeepsItsLaterOffersUntouchedUntilTheNextDay) {
  CNewsList* older = Receive(kOfferEvent, kSender, OfferText(kSender, 1e9f));
  Receive(kOfferEvent, kSender, OfferText(kSender, 2e9f));
  Plan();
  ASSERT_EQ(PostedCommands().size(), 1u) << "the newest offer is accepted";
  EXPECT_EQ(NewsOf(kMe), std::vector<const CNewsList*>{older});

  Plan();
  EXPECT_EQ(PostedCommands().size(), 1u) << "the same day: the older offer waits unanswered";
  EXPECT_EQ(NewsOf(kMe).size(), 1u);
  EXPECT_TRUE(NewsOf(kSender).empty());

  world.gameState.currentDay = kToday + 1;
  Plan();
  EXPECT_EQ(PostedCommands().size(), 2u) << "the next day it is answered";
  EXPECT_TRUE(NewsOf(kMe).empty());
}

TEST_F(AiDiplomacy, AnOfferScoredExactlyZeroIsCounteredWithADemandOfAtLeastOneHundredMillion) {
  // An empty offer from a human player (no bonus for a computer sender) scores exactly 0, reason 0.
  const std::string text = OfferText(kHuman, 0);
  Receive(kOfferEvent, kHuman, text);
  world.PlayerRegion(kHuman)->working.warSet.Add(kMe);
  Plan();

  EXPECT_TRUE(PostedCommands().empty());
  EXPECT_TRUE(NewsOf(kMe).empty());
  const std::vector<const CNewsList*> news = NewsOf(kHuman);
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0]->rec.eventId, 405u);
  EXPECT_EQ(news[0]->rec.sourceRegion, kMe) << "the counter-offer comes from the answering region";
  EXPECT_EQ(news[0]->rec.parameters[0], static_cast<uint32_t>(kMe));

  CDipOffer counter;
  ASSERT_TRUE(counter.ParseText(world, news[0]->offerText, false));
  EXPECT_EQ(counter.fromRegion, kMe);
  EXPECT_EQ(counter.toRegion, kHuman);
  EXPECT_NE(counter.flags & offer_flags::kReply, 0u) << "marked final: it is not countered again";
  EXPECT_NE(counter.flags & offer_flags::kSecond, 0u) << "the sender is at war with the region";
  EXPECT_EQ(counter.terms[0], ai_diplomacy::kCounterOfferKind);
  EXPECT_EQ(counter.terms[1], kToday);
  EXPECT_EQ(counter.ExpiryDay(), kToday + ai_diplomacy::kCounterOfferLifetimeDays);
  EXPECT_EQ(counter.Message(), "");
  ASSERT_EQ(counter.requested.trades.size(), 1u) << "the sender is asked to pay";
  EXPECT_TRUE(counter.offered.trades.empty());
  const LoanRecord& money = counter.requested.trades[0]->rec;
  EXPECT_EQ(money.flags & loan_flags::kGoods, 0u);
  EXPECT_EQ(money.paymentsLeft, 1);
  EXPECT_GE(money.instalment, 1e8f);

  // A reply of the sender, which may not be countered again, is declined with its own text.
  const std::string reply = OfferText(kHuman, 0, false, false, offer_flags::kReply);
  Receive(kOfferEvent, kHuman, reply);
  Plan();
  ASSERT_EQ(NewsOf(kHuman).size(), 2u);
  EXPECT_EQ(NewsOf(kHuman)[1]->rec.eventId, 401u);
  EXPECT_EQ(NewsOf(kHuman)[1]->offerText, reply);
}

TEST_F(AiDiplomacy, ACounterToOfferedTreatiesAsksAShareOfTheSendersGdp) {
  // Regard enough to give no reason, not enough to accept: the treaty score 0.1 + 2.0 = 2.1 makes
  // the offer's score (2.1 - 2.5) x 0.5 = -0.2, and -0.05 with the computer sender's 0.15.
  world.PlayerRegion(kMe)->regard[kSender] = 2.0f;
  world.PlayerRegion(kSender)->gdp = 1e13f;
  Receive(kOfferEvent, kSender, OfferText(kSender, 0, false, true));
  Plan();

  const std::vector<const CNewsList*> news = NewsOf(kSender);
  ASSERT_EQ(news.size(), 1u);
  ASSERT_EQ(news[0]->rec.eventId, 405u);
  CDipOffer counter;
  ASSERT_TRUE(counter.ParseText(world, news[0]->offerText, false));
  // The same deal seen from the answering region: the sender still gives the treaty, and money too.
  EXPECT_EQ(counter.requested.treaties[kTreatySlot], 1);
  EXPECT_EQ(counter.offered.treaties[kTreatySlot], 0);
  EXPECT_EQ(counter.flags & offer_flags::kSecond, 0u) << "not at war";
  ASSERT_EQ(counter.requested.trades.size(), 1u);
  // GDP x 0.002 x (mutual treaties 0 + 0.01) x (0.5 + 0.05).
  EXPECT_NEAR(counter.requested.trades[0]->rec.instalment, 1.1e8f, 1e4f);
}

TEST_F(AiDiplomacy, ARefusalNamesTheReasonAndForReasonFourTheSendersStanding) {
  CRegion& me = *world.PlayerRegion(kMe);
  CRegion& sender = *world.PlayerRegion(kSender);
  struct Case {
    const char* what;
    bool treaty;  // a treaty offered on too little regard gives reason 4; territory gives reason 5
    float regard, opinion, tension, integrity;
    uint32_t news;
    bool sharperNewsDefined = true;  // false: the game data lacks 490, 491 and 494
  };
  const Case cases[] = {
      {"territory asked for", false, 0, 0, 0, 0.6f, 401},
      {"distrusted", true, -1.0f, -1.0f, 0.5f, 0.6f, 494},
      {"disliked", true, -0.5f, 0, 0, 0.6f, 490},
      {"unreliable", true, 0, 0, 0, 0.3f, 491},
      {"no sharper news", true, 0, 0, 0.5f, 0.6f, 401},
      {"unreliable, the data lacking its news", true, 0, 0, 0, 0.3f, 401, false},
  };
  for (const Case& c : cases) {
    if (!c.sharperNewsDefined)
      for (const uint32_t id : {490u, 491u, 494u}) world.eventDefinitions[id].reset();
    me.regard[kSender] = c.regard;
    me.opinion[kSender] = c.opinion;
    me.tension[kSender] = c.tension;
    sender.treatyIntegrity = c.integrity;
    sender.internationalStanding = c.integrity;
    Receive(kOfferEvent, kSender, OfferText(kSender, 0, !c.treaty, c.treaty));
    Plan();
    const std::vector<const CNewsList*> news = NewsOf(kSender);
    ASSERT_FALSE(news.empty()) << c.what;
    EXPECT_EQ(news.back()->rec.eventId, c.news) << c.what;
    EXPECT_EQ(news.back()->rec.parameters[0], static_cast<uint32_t>(kMe)) << c.what;
    EXPECT_TRUE(NewsOf(kMe).empty()) << c.what;
  }
  EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(AiDiplomacy, NoticesPostTheirCommandsAndEveryHandledItemLeavesTheList) {
  Receive(kTreatyNoticeEvent, kSender, {}, kSender, kTreatySlot);
  Receive(kCancellationEvent, kSender, {}, kHuman);
  Receive(kPlainEvent, kSender);
  Receive(999, kSender);  // no definition
  Plan();

  const std::vector<Posted> posted = PostedCommands();
  ASSERT_EQ(posted.size(), 3u);
  // The list is walked newest first: the cancellation, then the treaty notice.
  EXPECT_EQ(posted[0].code, command_code::kCancelAllTreatiesWith);
  EXPECT_EQ(posted[0].region, kMe);
  EXPECT_EQ((std::vector<int32_t>{posted[0].arg1, posted[0].arg2, posted[0].arg3}),
            (std::vector<int32_t>{kHuman, 1, kCancellationNews}));
  EXPECT_EQ(posted[1].code, command_code::kCancelLoansWith);
  EXPECT_EQ((std::vector<int32_t>{posted[1].arg1, posted[1].arg2, posted[1].arg3}),
            (std::vector<int32_t>{kHuman, 1, 0}));
  EXPECT_EQ(posted[2].code, command_code::kBreakTreatySlot);
  EXPECT_EQ((std::vector<int32_t>{posted[2].arg1, posted[2].arg2, posted[2].arg3}),
            (std::vector<int32_t>{kSender, kTreatySlot, 1}));
  EXPECT_TRUE(NewsOf(kMe).empty());
}

TEST_F(AiDiplomacy, AnItemAScreenShowsWaitsUnansweredUntilTheScreenLetsItGo) {
  CNewsList* shown = Receive(kOfferEvent, kSender, OfferText(kSender, 1e9f));
  world.news.shownItems[2] = shown;
  Plan();
  EXPECT_TRUE(PostedCommands().empty());
  EXPECT_EQ(NewsOf(kMe), std::vector<const CNewsList*>{shown});

  world.news.shownItems[2] = nullptr;
  Plan();
  EXPECT_EQ(PostedCommands().size(), 1u);
  EXPECT_TRUE(NewsOf(kMe).empty());
}

TEST_F(AiDiplomacy, APlayersNewsIsLeftToThePlayer) {
  auto item = std::make_unique<CNewsList>(kSender);
  item->rec.eventId = kOfferEvent;
  item->rec.flags = news_flags::kFirstKind;
  item->offerText = OfferText(kSender, 1e9f);
  world.news.LinkAtHead(kHuman, std::move(item));
  AiPlanDiplomacy(world, kHuman, ai);
  EXPECT_TRUE(PostedCommands().empty());
  EXPECT_EQ(world.news.Count(kHuman), 1);
}

TEST_F(AiDiplomacy, CommandsAreSentWithTheNewsLockFree) {
  // A multiplayer host sends each command as it posts it, inside the command-queue lock. The news lock
  // comes after that lock in the lock order, so no post may happen while the walk holds it.
  world.Net().multiplayer = true;
  world.Net().isHost = true;
  std::vector<bool> newsLockFree;
  // Another thread tries the lock a few times: a try may fail spuriously, a lock held never gives.
  const auto newsLockIsFree = [&] {
    for (int attempt = 0; attempt < 5; ++attempt) {
      std::unique_lock<std::recursive_mutex> probe(world.news.Lock(), std::try_to_lock);
      if (probe.owns_lock()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };
  shell.onSend = [&](uint32_t, std::span<const uint8_t>) {
    newsLockFree.push_back(std::async(std::launch::async, newsLockIsFree).get());
  };
  Receive(kTreatyNoticeEvent, kSender, {}, kSender, kTreatySlot);
  Receive(kOfferEvent, kSender, OfferText(kSender, 1e9f));
  Plan();
  EXPECT_EQ(newsLockFree, (std::vector<bool>{true, true}));
}

}  // namespace ai_diplomacy_test
