// Agreed deals: offers carried out by command 180 on two machines in lockstep, the failure codes of
// the item test, and the valuation of offers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "command_world.h"
#include "data/game_date.h"
#include "lockstep_harness.h"
#include "regions/deal_codes.h"
#include "regions/dependent_offer_approval.h"
#include "regions/dip_offer.h"
#include "world/command_codes.h"
#include "world/game_command.h"

namespace deals_test {

// The acceptor lives on the host and the proposer on the peer, so a deal between them has to give
// the same result on both machines.
constexpr int kAcceptor = LockstepPair::kHostRegion;  // region 1 accepts on the host
constexpr int kProposer = LockstepPair::kPeerRegion;  // region 2 made the offer
constexpr int kThird = 3;
constexpr int kKnownTech = 3;
constexpr int kOtherTech = 4;
constexpr int kBuildableType = 5;
constexpr int kOtherType = 6;
// The top byte of each unit id matches the region that BuildDealWorld makes its owner: 0x01 for
// region 1 and 0x03 for region 3.
constexpr uint32_t kReserveUnit = 0x01000010;
constexpr uint32_t kActiveUnit = 0x01000011;
constexpr uint32_t kThirdUnit = 0x03000010;
constexpr uint32_t kCarriedUnit = 0x01000012;
constexpr uint32_t kToday = 2460000;

// The definition replaces whatever the slot held, and the world takes ownership. The id indexes
// eventDefinitions directly, so it must lie within that table.
void AddNewsEvent(CWorld& world, int id) {
  auto news = std::make_unique<EventDefinition>();
  news->level = 1;
  news->importance = 50;
  news->deliveryFlags = 1;
  news->newsSwitch = 1;
  world.eventDefinitions[static_cast<size_t>(id)] = std::move(news);
}

// The unit's type pointer refers into this world's own unitTypes, so each machine needs its own
// unit built from its own world. The world owns the unit and the returned pointer does not. Its
// strength of 40 is the limit that the carried unit case exceeds with two requests for 25.
CUnitList* AddReserveUnit(CWorld& world, uint32_t id, int owner, bool inReserve, uint32_t flags = 0) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = kBuildableType;
  unit->type = &world.unitTypes[kBuildableType];
  unit->rec.owner = static_cast<uint8_t>(owner);
  unit->rec.strength = 40.0f;
  unit->rec.flags = flags;
  // Only the confirmed orders mark a unit as being in the reserve. Without this word the unit
  // still belongs to its region but cannot be handed over in a deal.
  if (inReserve) unit->rec.confirmedOrders.word[15] = deal_unit_orders::kInReserve;
  return world.AddUnit(std::move(unit));
}

// Three regions with money, stocks, technologies, unit types and a few hexes, alike on every machine.
void BuildDealWorld(CWorld& world) {
  world.gameState.currentDay = kToday;
  world.gameState.techCount = 8;
  world.economy = std::make_unique<WorldEconomyTable>();
  // Weights rise by 0.5 per slot, so treaty 5 weighs 2.5, the figure used in the goodwill
  // calculation, and treaty 6 weighs 3.
  for (int slot = 1; slot <= 10; ++slot) world.treaties[static_cast<size_t>(slot)].weight = 0.5f * slot;
  for (int tech = 1; tech < 8; ++tech) {
    world.techs[static_cast<size_t>(tech)].category = 1;
    world.techs[static_cast<size_t>(tech)].time = 100.0f;
    world.techs[static_cast<size_t>(tech)].values36[2] = 2.0f;
  }
  // Technology 3 is the proposer's, 4 the acceptor's; every region builds type 5, only the proposer 6.
  world.techs[kKnownTech].knownBy.Add(kProposer);
  // Each side knows one technology the other lacks, so asking the acceptor for kKnownTech must
  // fail while the proposer can offer it.
  world.techs[kOtherTech].knownBy.Add(kAcceptor);
  for (int region = 1; region <= 3; ++region) world.unitTypes[kBuildableType].regionSet.Add(region);
  world.unitTypes[kOtherType].regionSet.Add(kProposer);
  world.unitTypes[kBuildableType].strength = 10;  // a type with elements can be built
  world.unitTypes[kOtherType].strength = 10;
  world.unitTypes[kBuildableType].baseValue = 2.0f;
  world.unitTypes[kOtherType].baseValue = 3.0f;
  for (int region = 1; region <= 3; ++region) {
    CRegion& r = *world.PlayerRegion(region);
    r.treasury = 10000;
    // The goodwill expectations below rest on this GDP, for which they take g = 1,000.
    r.gdp = 1.5e6f;
    // A stock of 50 at a unit cost of 4 is worth 200, far below the treasury of 10000. A request
    // for too many goods therefore runs out of stock long before it could run out of money.
    r.productRows[1].word[product_row::kStock] = 50;
    r.productRows[1].word[product_row::kUnitCost] = 4;
  }
  // Owners repeat 1, 2, 3 along the cells: cell 9 goes to region 1 because 9 % 3 is 0, and cell 11
  // to region 3 because 11 % 3 is 2.
  for (uint32_t cell = 0; cell < 64; ++cell) world.map.Cell(cell)->owner = static_cast<uint8_t>(1 + cell % 3);
  // The tests expect 165 for an expired offer, 166 for one between enemies, 402 for a deal carried
  // out, 403 for the acceptor's failure with its code, and 404 for the proposer hearing of that
  // failure.
  for (const int id : {165, 166, 402, 403, 404}) AddNewsEvent(world, id);
  AddReserveUnit(world, kReserveUnit, kAcceptor, true);
  AddReserveUnit(world, kActiveUnit, kAcceptor, false);
  AddReserveUnit(world, kThirdUnit, kThird, true);
  AddReserveUnit(world, kCarriedUnit, kAcceptor, true, unit_flags::kCarried);
}

// With the defaults the entry is a plain one-off transfer. A loanId other than 0 makes it refer to
// an existing loan instead, which must be found in the world. Goods are always product 1, the one
// product BuildDealWorld puts in stock.
std::unique_ptr<CLoans> TradeEntry(bool goods, float instalment, uint8_t kind = 0, int16_t payments = 0,
                                   uint32_t loanId = 0) {
  auto entry = std::make_unique<CLoans>();
  entry->rec.flags = goods ? loan_flags::kGoods : 0;
  entry->rec.productIndex = goods ? 1 : 0;
  entry->rec.instalment = instalment;
  entry->rec.scheduleKind = kind;
  entry->rec.paymentsLeft = payments;
  entry->rec.id = loanId;
  return entry;
}

// Cells are (column, row) = (cell % 8, cell / 8); cell c belongs to region 1 + c % 3.
uint32_t HexOfCell(uint32_t cell) { return PackHexPosition(static_cast<int>(cell % 8), static_cast<int>(cell / 8)); }

class DealCommands : public ::testing::Test {
 protected:
  // The pair starts at tick 1000, the same value that the tick member starts from. Both worlds are
  // filled by the same function, since any difference between them would break the lockstep
  // comparison.
  DealCommands() : pair(3, 1000) {
    for (CWorld* world : {&pair.host(), &pair.peer()}) BuildDealWorld(*world);
  }

  // The offer of region 2 to region 1, expiring tomorrow.
  static CDipOffer Offer() {
    CDipOffer offer;
    offer.toRegion = kAcceptor;
    offer.fromRegion = kProposer;
    // The expiry day itself still counts as valid: an offer with kToday here is carried out in the
    // goodwill test, while one with kToday - 1 is reported as expired.
    offer.terms[2] = kToday + 1;
    return offer;
  }

  // Region 1 accepts on the host: command 180 with the offer's text.
  void Accept(CDipOffer& offer) {
    CWorld& world = pair.host();
    const std::string& text = offer.FormatText(world);
    auto command = CGameCommand::Init(world, command_code::kExecuteDeal, kAcceptor);
    command->rec.arg1 = kProposer;
    command->SetPayload({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    CGameCommand::Post(world, std::move(command), true);
    tick += kTestTickWindow + 1;
    ASSERT_EQ(pair.RunTicksTo(tick), "");
  }

  // The news items of `event` that `region`'s own machine holds, as their first two parameters.
  std::vector<std::pair<uint32_t, uint32_t>> News(int region, uint32_t event) {
    // News is looked up on the machine the region plays on: the peer for the proposer and the host
    // for every other region.
    CWorld& world = region == kProposer ? pair.peer() : pair.host();
    std::vector<std::pair<uint32_t, uint32_t>> found;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      if (item.rec.eventId == event) found.emplace_back(item.rec.parameters[0], item.rec.parameters[1]);
      return true;
    });
    return found;
  }

  LockstepPair pair;
  uint32_t tick = 1000;
};

// Offered items pass from region 2 to region 1 and requested items the other way. Money therefore
// moves 3000 to the acceptor, giving 13000 and 7000, and 20 goods move to the proposer, giving 30
// and 70.
TEST_F(DealCommands, AnAcceptedOfferIsCarriedOutAlikeOnBothMachinesWithItsGoodwill) {
  CDipOffer offer = Offer();
  offer.offered.treaties[5] = 1;
  offer.offered.trades.push_back(TradeEntry(false, 3000));
  offer.offered.techs = {kKnownTech, kKnownTech};  // twice: learnt once
  offer.offered.unitTypes = {kOtherType};
  // The first of the twelve payments is made when the deal is carried out, which is why the
  // recurring payment starts with 11 left.
  offer.requested.trades.push_back(TradeEntry(true, 20, loan_schedule::kDayOfMonth, 12));
  offer.requested.unitIds = {kReserveUnit};
  // unitValues runs parallel to unitIds and needs one entry for each unit. With 0 here the unit
  // itself changes owner.
  offer.requested.unitValues = {0};
  // The acceptor thinks well of the proposer, so the offered treaty scores high and the goodwill is
  // positive.
  for (CWorld* world : {&pair.host(), &pair.peer()}) world->PlayerRegion(kAcceptor)->regard[kProposer] = 5;
  Accept(offer);

  // Only the day number is filled in. The conversion supplies the day of the month, on which the
  // recurring payment is expected to fall.
  GameDate today;
  today.dayNumber = kToday;
  DayNumberToDate(today);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& acceptor = *world->PlayerRegion(kAcceptor);
    CRegion& proposer = *world->PlayerRegion(kProposer);
    EXPECT_FLOAT_EQ(acceptor.treasury, 13000);
    EXPECT_FLOAT_EQ(proposer.treasury, 7000);
    EXPECT_FLOAT_EQ(acceptor.productRows[1].word[0], 30);
    EXPECT_FLOAT_EQ(proposer.productRows[1].word[0], 70);
    EXPECT_TRUE(proposer.confirmed.treatySets[5].Has(kAcceptor));
    EXPECT_TRUE(world->techs[kKnownTech].knownBy.Has(kAcceptor));
    EXPECT_TRUE(world->unitTypes[kOtherType].regionSet.Has(kAcceptor));
    EXPECT_EQ(world->FindUnitById(kReserveUnit)->rec.owner, kProposer);
    // The monthly goods payment goes on as a recurring payment, eleven more times.
    std::vector<LoanRecord> loans;
    world->ForEachLoan([&](CLoans& loan) { loans.push_back(loan.rec); });
    ASSERT_EQ(loans.size(), 1u);
    // The id holds the debtor's region in the top byte and 0x800000 plus a running number below
    // it. The first payment takes number 0, giving 0x01800000, and leaves the counter at 1.
    EXPECT_EQ(loans[0].id, uint32_t{kAcceptor} << 24 | 0x800000);
    EXPECT_EQ(loans[0].debtor, kAcceptor);
    EXPECT_EQ(loans[0].creditor, kProposer);
    EXPECT_EQ(loans[0].paymentsLeft, 11);
    EXPECT_EQ(loans[0].scheduleDay, today.day);
    EXPECT_EQ(loans[0].startDay, kToday);
    EXPECT_EQ(world->gameState.dealPaymentCounter, 1u);
    // Goodwill: the treaties alone outweigh g, so both opinions rise and the tensions fall.
    // g = 1,000, x = 2 g (2.5 + 0.01) + 3,000, the score just above 0.001.
    const float d = std::sqrt((2 * 1000 * 2.51f + 3000) / 1000) * 0.015f * 1.001f;
    // In numbers, 2 * 1000 * 2.51 + 3000 is 8020, divided by g this is 8.02, and its root of about
    // 2.832 times 0.015 and 1.001 gives roughly 0.0425. Regard then rises by 0.6 of that, about
    // 0.0255.
    EXPECT_NEAR(acceptor.opinion[kProposer], d, 1e-4f);
    EXPECT_FLOAT_EQ(proposer.opinion[kAcceptor], acceptor.opinion[kProposer]);
    EXPECT_FLOAT_EQ(acceptor.regard[kProposer], 5 + 0.6f * acceptor.opinion[kProposer]);
  }
  // Each side must hear of the success exactly once, on its own machine.
  EXPECT_EQ(News(kAcceptor, 402).size(), 1u);
  EXPECT_EQ(News(kProposer, 402).size(), 1u);

  // Territory changes hands quietly.
  CDipOffer land = Offer();
  // Bit 0 of the mask switches on hexes[0], just as the value 2 used further down goes with
  // hexes[1]. The list and its bit have to be set together.
  land.requested.hexKindMask = 1;
  land.requested.hexes[0] = {HexOfCell(9)};  // region 1's
  Accept(land);
  for (CWorld* world : {&pair.host(), &pair.peer()}) EXPECT_EQ(world->map.Cell(9)->owner, kProposer);
}

// Each row asks region 1 for something it cannot give, while region 2 offers 100 that it could
// easily pay. Unchanged treasuries on both sides thus show that a failure on one side also holds
// back the other side's items.
TEST_F(DealCommands, EachFailureCodeLeavesBothMachinesUntouched) {
  struct Row {
    const char* what;
    // Runs on both machines before the offer is made; an empty function means the common world is
    // enough. Loans added here stay for the rows that follow, so their ids must not be reused by a
    // later row.
    std::function<void(CWorld&)> setUp;
    std::function<void(DipOfferItems&)> items;  // what region 1 is asked to give
    int32_t code;
  };
  const Row rows[] = {
      {"treaty already held", [](CWorld& w) { w.PlayerRegion(kAcceptor)->confirmed.treatySets[5].Add(kProposer); },
       [](DipOfferItems& i) { i.treaties[5] = 1; }, deal_failure::kTreatyAlreadyHeld},
      {"payments together above the treasury", nullptr,
       [](DipOfferItems& i) {
         // Either payment of 6000 fits into the treasury of 10000, but together they need 12000.
         // The test of the items has to add up the entries instead of judging them one at a time.
         i.trades.push_back(TradeEntry(false, 6000));
         i.trades.push_back(TradeEntry(false, 6000));
       },
       deal_failure::kMoney},
      {"a missing money loan", nullptr, [](DipOfferItems& i) { i.trades.push_back(TradeEntry(false, 1, 0, 0, 77)); },
       deal_failure::kMoney},
      {"a loan between other regions",
       [](CWorld& w) {
         // The acceptor is the creditor but the debtor is region 3, so the loan exists and is
         // open, yet does not lie between the two parties of the deal.
         auto loan = std::make_unique<CLoans>();
         loan->rec = {};
         loan->rec.id = 78;
         loan->rec.debtor = kThird;
         loan->rec.creditor = kAcceptor;
         loan->rec.status = loan_status::kOpen;
         w.AddLoan(std::move(loan));
       },
       [](DipOfferItems& i) { i.trades.push_back(TradeEntry(false, 1, 0, 0, 78)); }, deal_failure::kMoney},
      {"goods together above the stock (the treasury could pay their worth)", nullptr,
       [](DipOfferItems& i) {
         // 30 is within the stock of 50, but the two entries need 60. At a unit cost of 4 that is
         // worth only 240, so the code must name the goods and not the money.
         i.trades.push_back(TradeEntry(true, 30));
         i.trades.push_back(TradeEntry(true, 30));
       },
       deal_failure::kGoods},
      {"a missing goods loan", nullptr, [](DipOfferItems& i) { i.trades.push_back(TradeEntry(true, 1, 0, 0, 79)); },
       deal_failure::kGoods},
      {"an unknown technology", nullptr, [](DipOfferItems& i) { i.techs = {kKnownTech}; }, deal_failure::kTechnology},
      {"a unit type it cannot build", nullptr, [](DipOfferItems& i) { i.unitTypes = {kOtherType}; },
       deal_failure::kUnitType},
      {"a unit not in the reserve", nullptr,
       [](DipOfferItems& i) {
         // This unit belongs to region 1 and exists, so the missing reserve order is the only
         // thing that can fail.
         i.unitIds = {kActiveUnit};
         i.unitValues = {0};
       },
       deal_failure::kUnit},
      {"another region's unit", nullptr,
       [](DipOfferItems& i) {
         // This one is in the reserve, which leaves its owner, region 3, as the reason for the
         // failure.
         i.unitIds = {kThirdUnit};
         i.unitValues = {0};
       },
       deal_failure::kUnit},
      {"a unit that no longer exists", nullptr,
       [](DipOfferItems& i) {
         i.unitIds = {0x01000099};
         i.unitValues = {5};
       },
       deal_failure::kUnit},
      {"a carried unit asked for more than its strength in two entries", nullptr,
       [](DipOfferItems& i) {
         // The same unit is listed twice. Each request for 25 is below its strength of 40, but the
         // total of 50 is not, so requests for one unit have to be summed across entries.
         i.unitIds = {kCarriedUnit, kCarriedUnit};
         i.unitValues = {25, 25};
       },
       deal_failure::kUnit},
      {"a third region's hex", nullptr,
       [](DipOfferItems& i) {
         i.hexKindMask = 1;
         i.hexes[0] = {HexOfCell(11)};  // region 3's
       },
       deal_failure::kTerritory},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The preparation must reach both worlds, or the machines would already differ before the
    // command runs.
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      if (row.setUp) row.setUp(*world);
    }
    CDipOffer offer = Offer();
    offer.offered.trades.push_back(TradeEntry(false, 100));
    row.items(offer.requested);
    // This direct call gives the code without the news. Made with true as its last argument, it
    // reports the failure and moves nothing, as the balances checked after Accept confirm.
    EXPECT_EQ(pair.host().PlayerRegion(kAcceptor)->CarryOutDealItems(pair.host(), 1, offer.requested, kProposer, true),
              row.code);
    // Failure news piles up from row to row, so the earlier number is kept in order to see that
    // this row adds exactly one item.
    const size_t failed = News(kAcceptor, 403).size();
    Accept(offer);
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      EXPECT_FLOAT_EQ(world->PlayerRegion(kAcceptor)->treasury, 10000);
      EXPECT_FLOAT_EQ(world->PlayerRegion(kProposer)->treasury, 10000);
      EXPECT_FLOAT_EQ(world->PlayerRegion(kAcceptor)->productRows[1].word[0], 50);
      EXPECT_EQ(world->FindUnitById(kCarriedUnit)->rec.strength, 40.0f);
    }
    const auto news = News(kAcceptor, 403);
    ASSERT_EQ(news.size(), failed + 1);
    // The newest item is expected at the front. Its two parameters are the partner and the failure
    // code, the same code that the direct call returned.
    EXPECT_EQ(news.front(), std::make_pair(uint32_t{kProposer}, static_cast<uint32_t>(row.code)));
    // Undoes the first row's treaty, so that it cannot affect later rows; in those rows there is
    // nothing to remove.
    for (CWorld* world : {&pair.host(), &pair.peer()})
      world->PlayerRegion(kAcceptor)->confirmed.treatySets[5].Remove(kProposer);
  }
  // The partner passed each time: it hears that the other side failed.
  EXPECT_EQ(News(kProposer, 404).size(), std::size(rows));
}

// The first offer is stopped by the war and the second by its date. The flag has to be set before
// the second one, or it would end in the news about enemies again and never show the expiry.
TEST_F(DealCommands, EnemiesExpiredOffersAndBadPartnersChangeNothing) {
  for (CWorld* world : {&pair.host(), &pair.peer()}) world->PlayerRegion(kAcceptor)->confirmed.warSet.Add(kProposer);
  CDipOffer offer = Offer();
  offer.offered.trades.push_back(TradeEntry(false, 100));
  Accept(offer);
  EXPECT_EQ(News(kAcceptor, 166).size(), 1u);
  offer.flags |= offer_flags::kSecond;  // allowed even at war
  offer.terms[2] = kToday - 1;
  Accept(offer);
  EXPECT_EQ(News(kAcceptor, 165).size(), 1u);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_FLOAT_EQ(world->PlayerRegion(kAcceptor)->treasury, 10000);
    // A deal with itself or an inactive region, or a text that is no offer: nothing, a trace.
    CRegion& acceptor = *world->PlayerRegion(kAcceptor);
    const std::string text = offer.FormatText(*world);
    // The span only views the string, so text has to outlive the calls that use it.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // These calls bypass the command queue and run on each world in turn with the same arguments,
    // which keeps the final digest comparison meaningful. The second uses region number 200, and
    // the third an empty text.
    acceptor.ExecuteDeal(*world, true, 1, kAcceptor, bytes, true);
    acceptor.ExecuteDeal(*world, true, 1, 200, bytes, true);
    acceptor.ExecuteDeal(*world, true, 1, kProposer, {}, true);
    EXPECT_FLOAT_EQ(acceptor.treasury, 10000);
  }
  EXPECT_EQ(pair.DigestDifference(), "");
}

// With number 0 already taken, the search moves on to number 1. The counter ends at 2 because the
// skipped number is used up as well.
TEST_F(DealCommands, RecurringPaymentIdsSkipIdsInUseAndTheCounterIsPartOfTheGame) {
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    auto taken = std::make_unique<CLoans>();
    taken->rec.id = uint32_t{kAcceptor} << 24 | 0x800000;
    world->AddLoan(std::move(taken));
  }
  CDipOffer offer = Offer();
  // A weekly schedule with 0 payments left still creates a recurring payment, which is the second
  // loan found below.
  offer.requested.trades.push_back(TradeEntry(false, 10, loan_schedule::kWeekday, 0));
  Accept(offer);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    std::vector<uint32_t> ids;
    world->ForEachLoan([&](CLoans& loan) { ids.push_back(loan.rec.id); });
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], (uint32_t{kAcceptor} << 24 | 0x800000) + 1);
    EXPECT_EQ(world->gameState.dealPaymentCounter, 2u);
  }
  // Changing the counter on one machine alone must show in the digest. Otherwise the machines
  // could drift apart unnoticed and later give different ids to the same payment.
  pair.peer().gameState.dealPaymentCounter = 7;
  EXPECT_NE(pair.DigestDifference(), "");
}

// ---- Valuation ------------------------------------------------------------------------------------

class DealValuation : public ::testing::Test {
 protected:
  // Valuation needs no second machine, so a single world is enough. The regions come from
  // BuildCommandWorld, which must run first because BuildDealWorld dereferences them.
  DealValuation() {
    BuildCommandWorld(world, 3);
    BuildDealWorld(world);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }

  CWorld world;
};

// Twelve payments of 100 are damped on one side, to about 244.9 or, with the next flag set, about
// 346.4. On the other side they count in full as 12 * 100 = 1200. The money pointer is optional
// and receives the money part of the worth.
TEST_F(DealValuation, TwelveMonthlyPaymentsCountBySide) {
  DipOfferItems items;
  items.trades.push_back(TradeEntry(false, 100, loan_schedule::kDayOfMonth, 12));
  float money = 0;
  EXPECT_FLOAT_EQ(Region(1).ValueDealItems(world, items, true, &money, false, false, nullptr, nullptr),
                  100 * std::sqrt(6.0f));
  EXPECT_FLOAT_EQ(money, 100 * std::sqrt(6.0f));
  EXPECT_FLOAT_EQ(Region(1).ValueDealItems(world, items, true, nullptr, true, false, nullptr, nullptr),
                  100 * std::sqrt(12.0f));
  EXPECT_FLOAT_EQ(Region(1).ValueDealItems(world, items, false, nullptr, false, false, nullptr, nullptr), 1200);
}

TEST_F(DealValuation, ANamedLoanIsValuedByItsOwnTermsAndLowersTheWorth) {
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = 55;
  loan->rec.scheduleKind = loan_schedule::kDayOfMonth;
  loan->rec.paymentsLeft = 12;
  loan->rec.instalment = 100;
  loan->rec.status = loan_status::kOpen;
  world.AddLoan(std::move(loan));
  DipOfferItems items;
  // The entry's own terms, a single payment of 1, are deliberately different from the loan's. The
  // expected result of about -244.9 can only come from the twelve payments of 100 recorded in loan
  // 55.
  items.trades.push_back(TradeEntry(false, 1, loan_schedule::kSinglePayment, 1, 55));
  EXPECT_FLOAT_EQ(Region(1).ValueDealItems(world, items, true, nullptr, false, false, nullptr, nullptr),
                  -100 * std::sqrt(6.0f));
}

// The cases build on one offer and one world, so their order matters: the territory is cleared
// before the base score is tested, and the war is added last. The result is reset between cases so
// that an old reason or flag cannot pass for a new one.
TEST_F(DealValuation, RefusalsAndTheBaseScore) {
  CDipOffer offer;
  offer.fromRegion = 2;
  offer.toRegion = 1;
  OfferEvaluation out;
  // Territory in either list is refused with reason 5.
  offer.requested.hexKindMask = 2;
  offer.requested.hexes[1] = {HexOfCell(9)};
  EXPECT_EQ(Region(1).EvaluateOffer(world, offer, out, true), -2.0f);
  EXPECT_EQ(out.reason, 5u);
  // Without this the territory would go on causing the refusal, and the cases below would never
  // reach the score.
  offer.requested.Clear();

  // No offered treaty: base 0, and with nothing else in the offer the score is 0.
  out = {};
  EXPECT_EQ(Region(1).EvaluateOffer(world, offer, out, true), 0.0f);
  EXPECT_EQ(out.hasOfferedTreaty, 0u);

  // An offered treaty from a well-regarded region: the base is 0.001, however high the score.
  offer.offered.treaties[6] = 1;
  // Regard is set very high on purpose, to show that the score is held at 0.001 instead of growing
  // with it.
  Region(1).regard[2] = 100;
  out = {};
  EXPECT_FLOAT_EQ(Region(1).EvaluateOffer(world, offer, out, true), 0.001f);
  EXPECT_EQ(out.hasOfferedTreaty, 1u);

  // At war without truce or peace offered: refused with reason 3, judged by the confirmed sets in a
  // confirmed pass and by the working sets otherwise.
  Region(1).confirmed.warSet.Add(2);
  out = {};
  EXPECT_EQ(Region(1).EvaluateOffer(world, offer, out, true), -2.0f);
  EXPECT_EQ(out.reason, 3u);
  out = {};
  // The war was added to the confirmed set alone, so a pass over the working sets sees no war and
  // must not refuse.
  EXPECT_NE(Region(1).EvaluateOffer(world, offer, out, false), -2.0f);
}

// A score of 0 is not enough for approval. The treaty with high regard lifts it to 0.001, which
// is, and the territory then brings the refusal value of -2.
TEST_F(DealValuation, ADependentRegionsOfferIsApprovedOnlyWithAPositiveScore) {
  CDipOffer offer;
  offer.fromRegion = 2;
  offer.toRegion = 1;
  EXPECT_FALSE(ApproveDependentOffer(world, offer));  // nothing offered: score 0
  offer.offered.treaties[6] = 1;
  Region(1).regard[2] = 100;
  EXPECT_TRUE(ApproveDependentOffer(world, offer));
  offer.requested.hexKindMask = 2;  // territory: refused
  offer.requested.hexes[1] = {HexOfCell(9)};
  EXPECT_FALSE(ApproveDependentOffer(world, offer));
  // An unknown receiver has to be turned down before any region is looked into, since there is
  // none to evaluate the offer.
  offer.toRegion = 200;  // no such region
  EXPECT_FALSE(ApproveDependentOffer(world, offer));
}

TEST_F(DealValuation, TheBalanceNeverDividesByZero) {
  // Receiving only a cancelled debt (negative worth) and giving nothing: Vr + Vg + N is 0.
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = 56;
  loan->rec.instalment = 3;
  loan->rec.status = loan_status::kOpen;
  world.AddLoan(std::move(loan));
  CDipOffer offer;
  offer.fromRegion = 2;
  // Loan 56 is handed over as the only item, so its worth enters the balance as a negative amount
  // with nothing on the other side to offset it.
  offer.offered.trades.push_back(TradeEntry(false, 3, 0, 0, 56));
  OfferEvaluation out;
  const float score = Region(1).EvaluateOffer(world, offer, out, true);
  EXPECT_TRUE(std::isfinite(score));
  EXPECT_FLOAT_EQ(score, -0.5f);
}

// Being too small for goodwill does not stop the deal: the single unit of money still arrives and
// makes the treasury 10001, while both opinions stay at 0.
TEST_F(DealValuation, NoGoodwillWhenTheDealIsSmallAgainstTheEconomy) {
  CDipOffer offer;
  offer.toRegion = 1;
  offer.fromRegion = 2;
  offer.terms[2] = kToday;
  offer.offered.trades.push_back(TradeEntry(false, 1));  // x = 1 is below g = 1,000
  const std::string text = offer.FormatText(world);
  Region(1).ExecuteDeal(world, true, 9, 2, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, true);
  EXPECT_FLOAT_EQ(Region(1).treasury, 10001);
  EXPECT_EQ(Region(1).opinion[2], 0.0f);
  EXPECT_EQ(Region(2).opinion[1], 0.0f);

  // Without a GDP there is nothing to weigh the deal against: no goodwill, nothing undefined.
  Region(1).gdp = 0;
  // The same text is executed a second time. Goodwill divides the size of the deal by a figure
  // based on the GDP, so a GDP of 0 has to be caught before the division or the opinions and
  // tensions could become infinite or NaN.
  Region(1).ExecuteDeal(world, true, 10, 2, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, true);
  EXPECT_EQ(Region(1).opinion[2], 0.0f);
  EXPECT_TRUE(std::isfinite(Region(1).tension[2]));
}

}  // namespace deals_test
