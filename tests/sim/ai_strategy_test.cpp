// The region strategy: what a dependent and an independent region post and offer on one run, with
// the wall clock pinned so that the run's rhythm number v takes the value each case needs.
#include "sim/ai_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "regions/command_world.h"
#include "regions/dip_offer.h"
#include "sim/ai_strategy_run.h"
#include "sim/ai_strategy_trade.h"
#include "sim/region_ai_state.h"
#include "support/event_news.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_cheat_switch.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_data_records.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region_ai_fields.h"
#include "world/unit.h"

namespace ai_strategy_test {

constexpr int kRegions = 4;
constexpr int kMe = 2;
constexpr uint32_t kToday = 2430000;  // in 1941
constexpr int kOfferEvent = 400;

struct Posted {
  uint32_t code;
  int region;
  int32_t a1, a2;
  bool operator==(const Posted&) const = default;
};

class AiStrategy : public ::testing::Test {
 protected:
  AiStrategy() {
    world.SetPort(&shell);
    BuildCommandWorld(world, kRegions);
    world.gameState.currentDay = kToday;
    world.gameState.batchCounter = 100;
    for (int number = 1; number <= kRegions; ++number) {
      CRegion& region = *world.PlayerRegion(number);
      region.regionId = static_cast<uint16_t>(100 + number);
      // Standing settings already in place, so that a run posts only what a case provokes.
      for (RegionState* state : {&region.working, &region.confirmed}) {
        state->byte288 = 31;
        state->stateFlags = strategy_automation::kReservePurchase;
        state->sharingFlags = 0x1002;
      }
    }
    event_news::DefineEvents(world, {kOfferEvent, 200});
    world.economy = std::make_unique<WorldEconomyTable>();
    ai.wallMilliseconds = [this] { return milliseconds; };
  }

  CRegion& R(int number) { return *world.PlayerRegion(number); }
  void Both(int number, auto change) {
    change(R(number).working);
    change(R(number).confirmed);
  }

  // The wall clock that makes v, as a run begins, plus `extra`, leave `residue` modulo `period`.
  void PinV(uint32_t period, uint32_t residue, uint32_t extra = 0) {
    const uint32_t base = TruncatedWord(R(kMe).treasury) + kToday + extra;
    uint32_t quarter = 0;
    while ((base + quarter) % period != residue) ++quarter;
    milliseconds = 4 * quarter;
  }
  // What the independent run adds to v before it deals with `number` (that region included).
  uint32_t AddedBefore(int number) {
    uint32_t added = 0;
    for (int other = 1; other <= number; ++other)
      if (other != kMe) added += TruncatedWord(R(other).treasury) + static_cast<uint32_t>(other);
    return added;
  }

  std::vector<Posted> PostedCommands(uint32_t code = 0) {
    std::vector<Posted> posted;
    world.commandQueue.ForEach([&](const CGameCommand& c) {
      if (code == 0 || c.rec.code == code) posted.push_back({c.rec.code, c.rec.region, c.rec.arg1, c.rec.arg2});
      return true;
    });
    return posted;
  }
  // The offers region `to` received, newest first, read back.
  std::vector<CDipOffer> OffersTo(int to) {
    std::vector<CDipOffer> offers;
    world.news.ForEachItem(to, [&](CNewsList& item) {
      if (item.rec.eventId != static_cast<uint32_t>(kOfferEvent)) return true;
      EXPECT_EQ(item.rec.parameters[0], static_cast<uint32_t>(kMe)) << "the proposer's number comes first";
      offers.emplace_back();
      EXPECT_TRUE(offers.back().ParseText(world, item.offerText, false));
      return true;
    });
    return offers;
  }
  static float Money(const DipOfferItems& items) {
    float sum = 0;
    for (const auto& line : items.trades)
      if ((line->rec.flags & loan_flags::kGoods) == 0) sum += line->rec.instalment * line->rec.paymentsLeft;
    return sum;
  }
  static std::vector<std::pair<int, float>> Goods(const DipOfferItems& items) {
    std::vector<std::pair<int, float>> goods;
    for (const auto& line : items.trades)
      if ((line->rec.flags & loan_flags::kGoods) != 0) goods.emplace_back(line->rec.productIndex, line->rec.instalment);
    return goods;
  }

  void MakeDependentOf(int parent) { R(kMe).parentRegion = R(parent).regionId; }
  void PlanDependent() { AiPlanDependentStrategy(world, kMe, ai); }
  void PlanIndependent() { AiPlanIndependentStrategy(world, kMe, ai); }

  RecordingGameShellPort shell;
  CWorld world;
  RegionAiState ai;
  uint32_t milliseconds = 0;
};

TEST_F(AiStrategy, ADependentWhoseParentIsGoneSwitchesItsReservePurchaseOnAndDoesNothingElse) {
  MakeDependentOf(3);
  Both(kMe, [](RegionState& s) { s.stateFlags = 0xF00; });
  R(3).status = region_status::kEliminated;
  PlanDependent();
  EXPECT_EQ(PostedCommands(), (std::vector<Posted>{{command_code::kSetAutomation, kMe, 3, 1}}));
  EXPECT_TRUE(OffersTo(3).empty());
}

TEST_F(AiStrategy, ADependentSwitchesEveryAutomationBitOffAndFollowsItsParentIntoWarsOnItsBorder) {
  MakeDependentOf(3);
  Both(kMe, [](RegionState& s) { s.stateFlags = 0xF00; });
  world.sessionSettings.difficulty[2] = 2;  // active enough to follow the parent
  R(3).confirmed.warSet.Add(1);
  R(3).confirmed.warSet.Add(4);
  R(kMe).borderSet.Add(1);  // region 4 lies beyond its borders
  PlanDependent();
  EXPECT_EQ(PostedCommands(), (std::vector<Posted>{{command_code::kSetAutomation, kMe, 0, 0},
                                                   {command_code::kSetAutomation, kMe, 1, 0},
                                                   {command_code::kSetAutomation, kMe, 2, 0},
                                                   {command_code::kSetAutomation, kMe, 3, 0},
                                                   {command_code::kDeclareWar, kMe, 1, 0}}));
}

TEST_F(AiStrategy, ACollapsingDependentGivesItselfUp) {
  MakeDependentOf(3);
  Both(kMe, [](RegionState& s) { s.stateFlags = 0; });
  R(kMe).civApproval = 0.1f;
  R(kMe).territoryLost[0] = 40;
  R(kMe).territoryTotal = 10;
  PlanDependent();
  EXPECT_EQ(PostedCommands(), (std::vector<Posted>{{command_code::kAnnexInto, kMe, 0, 0}}));
}

// A dependent's product trade with its parent: a surplus sold or bartered, a need bought.
TEST_F(AiStrategy, ADependentTradesProductsWithItsParent) {
  constexpr int kParent = 3;
  MakeDependentOf(kParent);
  enum Case { kSale, kBarter, kPurchase };
  for (const Case kind : {kSale, kBarter, kPurchase}) {
    SCOPED_TRACE(kind);
    world.news.Clear();
    R(kMe).treasury = 5e9f;
    R(kParent).treasury = kind == kBarter ? 5e7f : 5e9f;
    // w = v + the parent's number and treasury; the sale and purchase rhythm (w / 4) mod 6 <= 3.
    const uint32_t w0 = kParent + TruncatedWord(R(kParent).treasury);
    PinV(24, 0, w0);
    const uint32_t w = TruncatedWord(R(kMe).treasury) + kToday + milliseconds / 4 + w0;
    const int a = static_cast<int>(w % 11), b = static_cast<int>((w + milliseconds / 8) % 11),
              k = static_cast<int>(w % 5);
    if (kind == kBarter && a == b) continue;
    for (int row = 0; row < 11; ++row)
      for (CRegion* region : {&R(kMe), &R(kParent)}) std::fill_n(region->productRows[row].word, 5, 0.0f);
    auto set = [](CRegion& region, int row, float stock, float price, float production, float demand) {
      float* word = region.productRows[row].word;
      word[product_row::kStock] = stock;
      word[product_row::kPrice] = price;
      word[2] = production;
      word[product_row::kTotalDemand] = demand;
      word[product_row::kProduction] = production;
    };
    world.economy->rows[a].price = 1000;
    world.economy->rows[a].margin = 1.5f;
    if (kind == kPurchase) {
      set(R(kMe), a, 10, 1000, 0, 1000);           // short of a
      set(R(kParent), a, 8e6f, 1000, 2000, 1000);  // a to spare: q = 1e6, cut to 8e5
    } else {
      set(R(kMe), b, 0, 2000, 0, 1000);            // short of b
      set(R(kParent), b, 1e7f, 2000, 2000, 1000);  // b to spare
      set(R(kMe), a, 8e6f, 1000, 2000, 1000);      // a surplus: q = 1e6, worth 1e9, cut to 8e5
      set(R(kParent), a, 10, 1000, 0, 1000);       // short of a
    }
    PlanDependent();
    const std::vector<CDipOffer> offers = OffersTo(kParent);
    ASSERT_EQ(offers.size(), 1u);
    const CDipOffer& offer = offers[0];
    const int n = TradeInstalments(k);
    switch (kind) {
      case kSale:
        EXPECT_EQ(Goods(offer.offered), (std::vector<std::pair<int, float>>{{a, 8e5f}}));
        EXPECT_NEAR(Money(offer.requested), 8e8f, 1e3f) << "q at the row's demand base";
        ASSERT_EQ(offer.requested.trades.size(), 1u);
        EXPECT_EQ(offer.requested.trades[0]->rec.paymentsLeft, n);
        break;
      case kBarter:
        EXPECT_EQ(Goods(offer.offered), (std::vector<std::pair<int, float>>{{a, 8e5f}}));
        EXPECT_EQ(Goods(offer.requested), (std::vector<std::pair<int, float>>{{b, 4e5f}})) << "worth for worth";
        break;
      case kPurchase:
        EXPECT_EQ(Goods(offer.requested), (std::vector<std::pair<int, float>>{{a, 8e5f}}));
        EXPECT_NEAR(Money(offer.offered), 1.2e9f, 1e3f) << "at the margin over the demand base";
        break;
    }
    EXPECT_TRUE(PostedCommands(command_code::kExecuteDeal).empty()) << "an offer, never carried out at once";
  }
}

TEST_F(AiStrategy, AnIndependentRegionOffersAPoorAllyItsShareWhenTheRhythmComesRound) {
  constexpr int kAlly = 3;
  R(kMe).treasury = 1e9f;
  R(kMe).working.alliedSet.Add(kAlly);
  R(kMe).opinion[kAlly] = 0.5f;
  R(kAlly).confirmed.expenseTotal = 1e9f;  // a treasury of 0 is poor against it
  for (const uint32_t residue : {2u, 3u}) {
    world.news.Clear();
    PinV(30, residue, AddedBefore(kAlly));
    PlanIndependent();
    const std::vector<CDipOffer> offers = OffersTo(kAlly);
    if (residue != 2) {
      EXPECT_TRUE(offers.empty());
      continue;
    }
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_FLOAT_EQ(Money(offers[0].offered), 7.5e7f) << "min(0.5 + 1, 2) x 5 % of the treasury";
    EXPECT_TRUE(offers[0].requested.trades.empty());
  }
}

// An ally that became the shared enemy and is hated: the alliance is broken on both sides, or the
// ally hears a warning, by the rhythm v mod 20.
TEST_F(AiStrategy, AHatedAllyThatIsTheSharedEnemyLosesTheAllianceOrIsWarned) {
  constexpr int kAlly = 3;
  world.sessionSettings.difficulty[2] = 2;
  R(kMe).working.alliedSet.Add(kAlly);
  R(kMe).opinion[kAlly] = -1;
  R(kMe).regard[kAlly] = -1;
  R(kMe).tension[kAlly] = 1;
  for (const uint32_t residue : {3u, 7u, 8u}) {
    SCOPED_TRACE(residue);
    world.commandQueue.Clear();
    world.news.Clear();
    AiSharedEnemy(R(kMe)).store(kAlly);
    PinV(20, residue, AddedBefore(kAlly));
    PlanIndependent();
    const std::vector<Posted> breaks = PostedCommands(command_code::kBreakTreatySlot);
    const std::vector<uint32_t> warned = event_news::NewsIds(world, kAlly);
    if (residue < 4) {
      EXPECT_EQ(breaks, (std::vector<Posted>{{command_code::kBreakTreatySlot, kMe, kAlly, 1},
                                             {command_code::kBreakTreatySlot, kAlly, kMe, 1}}));
      EXPECT_TRUE(warned.empty());
    } else {
      EXPECT_TRUE(breaks.empty());
      EXPECT_EQ(warned, residue < 8 ? std::vector<uint32_t>{200} : std::vector<uint32_t>{});
    }
  }
}

TEST_F(AiStrategy, AWarDeclarationNamesTheVictimInEveryRegionAndSetsTheAttackTarget) {
  constexpr int kVictim = 3;
  CRegion& me = R(kMe);
  me.treasury = 2e9f;
  me.unitsInServiceFirst[0] = 200;
  Both(kMe, [](RegionState& s) { s.settingRows[department::kDefence].orders = 0x18; });
  me.opinion[kVictim] = -1;
  me.regard[kVictim] = -1;
  me.tension[kVictim] = 1;
  me.govType = 1;  // another government: the relation's tension exceeds 0.8
  me.borderSet.Add(kVictim);
  R(kVictim).unitsInServiceFirst[0] = 20;
  PinV(10, 3, AddedBefore(kVictim));
  PlanIndependent();

  EXPECT_EQ(PostedCommands(command_code::kDeclareWar),
            (std::vector<Posted>{{command_code::kDeclareWar, kMe, kVictim, 0}}));
  for (int number = 1; number <= kRegions; ++number)
    EXPECT_EQ(AiSharedEnemy(R(number)).load(), kVictim) << "region " << number;
  EXPECT_EQ(AiAttackTarget(me).load(), kVictim);
  EXPECT_NE(AiFlags(me).load() & region_ai_flags::kSmallAttack, 0u);
  EXPECT_NE(AiFlags(me).load() & region_ai_flags::kFirstRunDone, 0u);
  EXPECT_TRUE(PostedCommands(command_code::kSetCabinetWord12).empty())
      << "the orders already hold the war footing (bit 8)";
}

// A region at peace holds no offensive orders (its peace footing clears them), so the run that first
// finds a cause for war only names the enemy and takes the war footing (defence order bit 8); the
// next run that finds the cause, with that footing in place, declares the war.
TEST_F(AiStrategy, ARegionAtPeaceTakesItsWarFootingFirstAndDeclaresOnTheNextRunThatFindsTheCause) {
  constexpr int kVictim = 3;
  CRegion& me = R(kMe);
  me.treasury = 2e9f;
  me.unitsInServiceFirst[0] = 200;
  me.opinion[kVictim] = -1;
  me.regard[kVictim] = -1;
  me.tension[kVictim] = 1;
  me.govType = 1;
  me.borderSet.Add(kVictim);
  R(kVictim).unitsInServiceFirst[0] = 20;
  PinV(10, 3, AddedBefore(kVictim));
  PlanIndependent();
  EXPECT_TRUE(PostedCommands(command_code::kDeclareWar).empty());
  EXPECT_EQ(PostedCommands(command_code::kSetCabinetWord12),
            (std::vector<Posted>{{command_code::kSetCabinetWord12, kMe, department::kDefence, 0x8}}));
  EXPECT_EQ(AiSharedEnemy(me).load(), kVictim);

  world.commandQueue.Clear();
  Both(kMe, [](RegionState& s) { s.settingRows[department::kDefence].orders = 0x8; });
  PlanIndependent();
  EXPECT_EQ(PostedCommands(command_code::kDeclareWar),
            (std::vector<Posted>{{command_code::kDeclareWar, kMe, kVictim, 0}}));
}

TEST_F(AiStrategy, ARichRegionAtPeaceSwitchesAllThreeBaseFillingsOnWhenTheRhythmComesRound) {
  R(kMe).treasury = 6e9f;
  world.gameState.batchCounter = 30;
  for (const uint32_t residue : {0u, 1u}) {
    world.commandQueue.Clear();
    Both(kMe, [](RegionState& s) { s.stateFlags = strategy_automation::kReservePurchase; });
    PinV(210, residue, AddedBefore(kRegions));
    PlanIndependent();
    const std::vector<Posted> on{{command_code::kSetAutomation, kMe, 0, 1},
                                 {command_code::kSetAutomation, kMe, 1, 1},
                                 {command_code::kSetAutomation, kMe, 2, 1}};
    EXPECT_EQ(PostedCommands(command_code::kSetAutomation), residue == 0 ? on : std::vector<Posted>{});
  }
}

TEST_F(AiStrategy, AnIndependentRegionKeepsItsStandingSettings) {
  Both(kMe, [](RegionState& s) {
    s.byte288 = 7;
    s.sharingFlags = 0;
    s.stateFlags = 0;
  });
  R(kMe).regionFlags |= region_flags::kNeutralToBlocs;
  PinV(210, 1, AddedBefore(kRegions));
  PlanIndependent();
  EXPECT_EQ(PostedCommands(), (std::vector<Posted>{{command_code::kSetReserveBytes, kMe, 31, 15},
                                                   {command_code::kSetAutomation, kMe, 3, 1},
                                                   {command_code::kSetPolicyFlag2, kMe, 1, 0},
                                                   {command_code::kSetPolicyFlag1000, kMe, 1, 0},
                                                   {command_code::kSetPolicyFlag800, kMe, 1, 0},
                                                   {command_code::kSetStrikeSetting, kMe, 3, 0}}));
}

TEST_F(AiStrategy, AWarMobilisesForThirtySixDaysThenTurnsToLandingsUntilTheHundredthDay) {
  constexpr int kEnemy = 3;
  Both(kMe, [](RegionState& s) { s.warSet.Add(kEnemy); });
  PinV(365, 0, AddedBefore(kRegions) + kMe + LoadCurrentTick(world));
  auto mobilisation = [&] { return PostedCommands(command_code::kSetPolicyBit); };
  PlanIndependent();
  EXPECT_EQ(mobilisation(), (std::vector<Posted>{{command_code::kSetPolicyBit, kMe, 14, 1}}));
  EXPECT_EQ(AiFlags(R(kMe)).load() & 0xC, region_ai_flags::kMobilisation);
  for (int day = 1; day <= 36; ++day) PlanIndependent();
  EXPECT_EQ(mobilisation().size(), 1u) << "36 days of mobilisation";
  PlanIndependent();
  EXPECT_EQ(mobilisation().back(), (Posted{command_code::kSetPolicyBit, kMe, 14, 0}));
  EXPECT_EQ(AiFlags(R(kMe)).load() & 0xC, region_ai_flags::kLanding);
  while (R(kMe).aiPhaseDays < 100) PlanIndependent();
  EXPECT_EQ(AiFlags(R(kMe)).load() & 0xC, region_ai_flags::kLanding);
  PlanIndependent();
  EXPECT_EQ(AiFlags(R(kMe)).load() & 0xC, 0u) << "the landing phase ends after day 100";
  EXPECT_EQ(mobilisation().size(), 2u);
}

// A weaker region at war offers peace, asking money of a computer enemy that would lose more.
TEST_F(AiStrategy, AWeakerRegionAtWarOffersPeaceWithMoneyByTheOddsOfTheWar) {
  constexpr int kEnemy = 3;
  Both(kMe, [](RegionState& s) { s.warSet.Add(kEnemy); });
  R(kMe).tension[kEnemy] = 0.5f;
  R(kMe).unitsInServiceFirst[0] = 10;
  R(kEnemy).unitsInServiceFirst[0] = 100;
  R(kEnemy).treasury = 1e9f;
  for (const bool human : {false, true}) {
    SCOPED_TRACE(human);
    world.news.Clear();
    AiFlags(R(kMe)).store(0);
    R(kEnemy).status = human ? region_status::kActiveHuman : region_status::kActiveComputer;
    PinV(191, 0, AddedBefore(kEnemy));
    const uint32_t v = TruncatedWord(R(kMe).treasury) + kToday + milliseconds / 4 + AddedBefore(kEnemy);
    PlanIndependent();
    const std::vector<CDipOffer> offers = OffersTo(kEnemy);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].offered.treaties[4], 1);
    EXPECT_EQ(offers[0].requested.treaties[4], 1);
    // Few losses (2), the level (2 for a computer, the AI activity 0 for a human), poorer (2), less 4.
    const float m = static_cast<float>(v % 1000) * 1e6f + (human ? 0.0f : 2e8f);
    EXPECT_NEAR(Money(offers[0].requested), m, 1e2f);
    EXPECT_TRUE(offers[0].offered.trades.empty());
    EXPECT_EQ((AiFlags(R(kMe)).load() & region_ai_flags::kOfferToHuman) != 0, human);
  }
}

// The attached unit a dependent offers its parent: the best score among those that may go.
TEST_F(AiStrategy, TheUnitSaleOffersTheBestScoringAttachedUnit) {
  constexpr int kParent = 3;
  MakeDependentOf(kParent);
  R(kMe).unitsInServiceFirst[0] = 90;
  world.unitTypes.resize(4);
  world.unitTypes[1].rarity = 10;
  world.unitTypes[2].rarity = 20;
  world.unitTypes[3].rarity = 30;
  world.unitTypes[3].typeFlags2 = 0x10000;  // a type never sold
  // (id, type, word 15 of the confirmed orders)
  const std::vector<std::tuple<uint32_t, int, uint32_t>> units{
      {11, 1, 0x1}, {12, 2, 0x1}, {13, 2, 0x3} /* promised to a deployment */, {14, 3, 0x1}};
  for (const auto& [id, type, orders] : units) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->type = &world.unitTypes[static_cast<size_t>(type)];
    unit->rec.owner = kMe;
    unit->rec.flags = unit_flags::kCarried;
    unit->rec.strength = 100;
    unit->rec.confirmedOrders.word[15] = orders;
    world.AddUnit(std::move(unit));
  }
  // The unit sale of an attached unit: w mod 5 = 4.
  PinV(5, 4, kParent + TruncatedWord(R(kParent).treasury));
  PlanDependent();
  const std::vector<CDipOffer> offers = OffersTo(kParent);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].offered.unitIds, std::vector<uint32_t>{12});
}

// The AI's rare rhythms come round on every run while a cheat switch is on: "cheat eventnow" the
// mobilisation of a region at war and its peace offer, "cheat moreoffers" the trade with a neutral
// region. Each rhythm is pinned one past coming round; the trade runs first, before the war.
TEST_F(AiStrategy, TheEventAndOfferSwitchesBringTheRhythmsRoundOnEveryRun) {
  constexpr int kOther = 3;
  auto atWar = [this] {
    Both(kMe, [](RegionState& s) { s.warSet.Add(kOther); });
    R(kMe).tension[kOther] = 0.5f;
    R(kMe).unitsInServiceFirst[0] = 10;
    R(kOther).unitsInServiceFirst[0] = 100;
  };
  auto mobilised = [this] { return !PostedCommands(command_code::kSetPolicyBit).empty(); };
  auto offered = [this] { return !OffersTo(kOther).empty(); };
  struct Case {
    const char* what;
    uint32_t flag;
    std::function<void()> arrange;
    std::function<bool()> happened;
  };
  const Case cases[] = {
      {"trade", GameOptions::kCheatMoreOffers,
       [&] {
         // Short of every product that the other region has to spare: any row the run draws sells.
         R(kMe).treasury = 5e9f;
         R(kMe).opinion[kOther] = 0.5f;
         for (int row = 0; row < 11; ++row) {
           world.economy->rows[row].price = 1000;
           world.economy->rows[row].margin = 1.5f;
           for (const auto& [region, stock, production] : {std::tuple{kMe, 10.0f, 0.0f}, {kOther, 8e6f, 2000.0f}}) {
             float* word = R(region).productRows[row].word;
             word[product_row::kStock] = stock;
             word[product_row::kPrice] = 1000;
             word[2] = word[product_row::kProduction] = production;
             word[product_row::kTotalDemand] = 1000;
           }
         }
         PinV(7, 1, AddedBefore(kOther) + kMe);  // the trade's rhythm counts from the planner's number
       },
       offered},
      {"mobilisation", GameOptions::kCheatEventNow,
       [&] {
         atWar();
         R(kOther).unitsInServiceFirst[0] = 0;  // no peace to offer
         PinV(365, 1, AddedBefore(kRegions) + kMe + LoadCurrentTick(world));
       },
       mobilised},
      {"peace offer", GameOptions::kCheatEventNow,
       [&] {
         atWar();
         PinV(191, 1, AddedBefore(kOther));
       },
       offered},
  };
  for (const Case& c : cases) {
    for (const bool on : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (on ? " with" : " without") << " the switch");
      world.commandQueue.Clear();
      world.news.Clear();
      AiFlags(R(kMe)).store(0);
      c.arrange();
      const ScopedCheatSwitch cheat(c.flag, on);
      PlanIndependent();
      EXPECT_EQ(c.happened(), on);
    }
  }
}

}  // namespace ai_strategy_test
