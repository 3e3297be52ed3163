// Diplomatic offers in their text form: generated offers read back equal (and swapped as replies),
// an empty offer's lines, and damaged or hostile texts each with a defined outcome.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "command_world.h"
#include "data/localized_texts.h"
#include "data/number_text.h"
#include "regions/dip_offer.h"

namespace dip_offer_test {

constexpr uint32_t kUnitA = 0x01800001;
constexpr uint32_t kUnitB = 0x81800002;  // a region number above 127: the id does not fit an int32

// A small world with one unit each for regions 1 and 2, which the offers name by id. The strength
// of 41.6 has a fraction so that a test can see it rounded to 42 in the text.
class DipOfferText : public ::testing::Test {
 protected:
  DipOfferText() {
    BuildCommandWorld(world, 3);
    world.treaties.resize(kOfferTreatySlots);
    AddCommandUnit(world, kUnitA, 1, 9, 0)->rec.strength = 41.6f;
    AddCommandUnit(world, kUnitB, 2, 18, 0)->rec.strength = 7.0f;
  }

  // Puts entries into each of the six item lists, with values that must survive the text form
  // unchanged. Both sides of an offer draw from the same generator, so they differ and a swap of
  // the two shows.
  void Fill(DipOfferItems& items, std::mt19937& random) {
    // Slot 0 is left out because the reader drops it, and a value of 0 because it would look like
    // an unset slot. Two draws may hit the same slot, which leaves fewer than three treaties.
    for (int i = 0; i < 3; ++i) items.treaties[1 + random() % 127] = static_cast<uint8_t>(1 + random() % 255);
    for (int i = 0; i < 2; ++i) {
      auto trade = std::make_unique<CLoans>();
      trade->rec.flags = random() % 2;
      trade->rec.id = random();
      trade->rec.scheduleKind = static_cast<uint8_t>(random() % 5);
      trade->rec.paymentsLeft = static_cast<int16_t>(random() % 100);
      trade->rec.productIndex = static_cast<uint8_t>(random() % 11);
      // Whole numbers below 100,000 are exact in a float, so the comparison after reading can ask
      // for equality.
      trade->rec.instalment = static_cast<float>(random() % 100000);
      items.trades.push_back(std::move(trade));
    }
    items.unitIds = {kUnitA, kUnitB};
    // The 1 added keeps the value off 0: a unit valued 0 is written with its strength and would
    // not read back equal. The -5 shows that negative values are kept.
    items.unitValues = {static_cast<int32_t>(random() % 1000) + 1, -5};
    const int kind = static_cast<int>(random() % 4);
    // The mask bit and the filled list must name the same kind: kind 2 sets mask 4 and fills
    // hexes[2].
    items.hexKindMask = 1u << kind;
    // Positions with large values in the upper or the lower 16 bits; the second does not fit an
    // int32.
    items.hexes[static_cast<size_t>(kind)] = {0x00030002u, 0xFFFF0005u, 0x0001FFFEu};
    // Zero and negative entries are allowed, but none here is -1, which as a line of its own ends
    // a list.
    items.techs = {static_cast<int32_t>(random() % 500), 0};
    items.unitTypes = {static_cast<int32_t>(random() % 2000), -3};
  }

  // Trades are held by pointer, so their records are compared field by field; comparing the
  // pointers would compare addresses. The size check returns from this helper before a shorter
  // list could be indexed past its end.
  static void ExpectSameItems(const DipOfferItems& a, const DipOfferItems& b) {
    EXPECT_EQ(a.treaties, b.treaties);
    EXPECT_EQ(a.hexKindMask, b.hexKindMask);
    EXPECT_EQ(a.hexes, b.hexes);
    ASSERT_EQ(a.trades.size(), b.trades.size());
    for (size_t i = 0; i < a.trades.size(); ++i) {
      EXPECT_EQ(a.trades[i]->rec.flags, b.trades[i]->rec.flags);
      EXPECT_EQ(a.trades[i]->rec.id, b.trades[i]->rec.id);
      EXPECT_EQ(a.trades[i]->rec.scheduleKind, b.trades[i]->rec.scheduleKind);
      EXPECT_EQ(a.trades[i]->rec.paymentsLeft, b.trades[i]->rec.paymentsLeft);
      EXPECT_EQ(a.trades[i]->rec.productIndex, b.trades[i]->rec.productIndex);
      EXPECT_EQ(a.trades[i]->rec.instalment, b.trades[i]->rec.instalment);
    }
    EXPECT_EQ(a.unitIds, b.unitIds);
    EXPECT_EQ(a.unitValues, b.unitValues);
    EXPECT_EQ(a.techs, b.techs);
    EXPECT_EQ(a.unitTypes, b.unitTypes);
  }

  CWorld world;
};

TEST_F(DipOfferText, GeneratedOffersReadBackEqualAndSwappedAsReplies) {
  // A fixed seed, so a failing round can be run again with the same offer.
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    CDipOffer offer;
    offer.toRegion = static_cast<uint8_t>(random());
    offer.fromRegion = static_cast<uint8_t>(random());
    offer.byteTerm = static_cast<uint8_t>(random());
    for (uint32_t& term : offer.terms) term = random();
    offer.flags = random() % 4;
    Fill(offer.offered, random);
    Fill(offer.requested, random);
    // Every third round has no message. The other text holds quotes and a line break, which
    // SetMessage replaces, so the check below compares with the stored message and not with this
    // literal.
    offer.SetMessage(round % 3 == 0 ? "" : "Peace, \"friend\"\nsigned, the council");
    const std::string text = offer.FormatText(world);

    CDipOffer back;
    ASSERT_TRUE(back.ParseText(world, text, false)) << text;
    EXPECT_EQ(back.toRegion, offer.toRegion);
    EXPECT_EQ(back.fromRegion, offer.fromRegion);
    EXPECT_EQ(back.byteTerm, offer.byteTerm);
    EXPECT_EQ(back.terms, offer.terms);
    EXPECT_EQ(back.flags, offer.flags);
    EXPECT_EQ(back.Message(), offer.Message());
    ExpectSameItems(back.offered, offer.offered);
    ExpectSameItems(back.requested, offer.requested);
    // Writing what was read must give the same text, which also covers anything the field checks
    // leave out.
    EXPECT_EQ(back.FormatText(world), text);

    CDipOffer reply;
    // Read as a reply, the offer is seen from the other side: the regions change places and so do
    // the two item lists.
    ASSERT_TRUE(reply.ParseText(world, text, true));
    EXPECT_EQ(reply.toRegion, offer.fromRegion);
    EXPECT_EQ(reply.fromRegion, offer.toRegion);
    EXPECT_EQ(reply.flags & offer_flags::kReply, offer_flags::kReply);
    ExpectSameItems(reply.offered, offer.requested);
    ExpectSameItems(reply.requested, offer.offered);
  }
}

TEST_F(DipOfferText, TheMessageCannotBreakTheTextForm) {
  CDipOffer offer;
  offer.SetMessage("a \"quoted\"\r\nline");
  // Double quotes would end the message early in the text form, so they become single ones; the
  // carriage return and the line feed become one space each.
  EXPECT_EQ(offer.Message(), "a 'quoted'  line");
  offer.SetMessage(std::string(100 * 1024, 'm'));
  EXPECT_EQ(offer.Message().size(), kMaxOfferMessage);
}

TEST_F(DipOfferText, AnEmptyOfferWritesSixEndLinesPerListAndAZeroValuedUnitItsStrength) {
  CDipOffer offer;
  offer.toRegion = 2;
  offer.fromRegion = 1;
  // The header starts with the receiving region, then the sending one. The six end lines close, in
  // order, the treaties, trades, units, hexes, technologies and unit types.
  EXPECT_EQ(offer.FormatText(world),
            "DIPOFFER\n2, 1, 0, 0, 0, 0, 0, 0, 0\nITEMSOFFER\n-1\n-1\n-1\n-1\n-1\n-1\n"
            "ITEMSREQUEST\n-1\n-1\n-1\n-1\n-1\n-1\n\"\"\n");
  offer.offered.unitIds = {kUnitA};
  offer.offered.unitValues = {0};
  CDipOffer back;
  // The value 0 goes out as the unit's strength, 41.6 rounded to 42, so it comes back as 42 and
  // not as 0.
  ASSERT_TRUE(back.ParseText(world, offer.FormatText(world), false));
  EXPECT_EQ(back.offered.unitValues, std::vector<int32_t>{42});
}

TEST_F(DipOfferText, DamagedTextsHaveADefinedOutcome) {
  // The seventh header number is the expiry day, here 7.
  const std::string head = "DIPOFFER\n2, 1, 0, 0, 0, 0, 7, 0, 0\nITEMSOFFER\n";
  const std::string noItems = "-1\n-1\n-1\n-1\n-1\n-1\n";
  // The check runs after a refused text as well, so a case can state what a failed read leaves in
  // the offer.
  struct Case {
    const char* what;
    std::string text;
    bool read;
    void (*check)(const CDipOffer& offer);
  };
  // Each end line is 3 characters long, so substr(3) drops the treaty list that a case writes
  // itself, and substr(6) drops the treaties and the trades.
  const Case cases[] = {
      {"no DIPOFFER", "OFFER\n1, 2\n", false, [](const CDipOffer& o) { EXPECT_EQ(o.toRegion, 9); }},
      {"no lists", "DIPOFFER\n2, 1, 0, 0, 0, 0, 7, 0, 0\n", true, [](const CDipOffer& o) { EXPECT_EQ(o.ExpiryDay(), 7u); }},
      {"treaty slots 0 and 500 and 127", head + "0, 5\n500, 6\n127, 9\n-1\n" + noItems.substr(3) + "ITEMSREQUEST\n" + noItems, true,
       [](const CDipOffer& o) {
         // 127 is the highest slot used here; the entries for 0 and 500 are skipped without
         // refusing the text.
         EXPECT_EQ(o.offered.treaties[127], 9);
         EXPECT_EQ(o.offered.treaties[0], 0);
       }},
      {"unknown kind", head + "-1\n-1\n-1\n4, 1, 1\n-1\n-1\n-1\n", false,
       [](const CDipOffer& o) { EXPECT_EQ(o.offered.hexKindMask, 0u); }},
      {"kind that is no number", head + "-1\n-1\n-1\nzz, 1, 1\n-1\n-1\n-1\n", false, [](const CDipOffer&) {}},
      {"unknown units and huge numbers",
       head + "-1\n-1\n99999999999999, 5\n0, 1\n16777217, 99999999999\n-1\n-1\n99999999999999999\n-1\n-1\n", true,
       [](const CDipOffer& o) {
         // 16777217 is 0x01000001, neither of the fixture's units. Entries that name no unit are
         // left out, and so is the technology number too large to hold.
         EXPECT_TRUE(o.offered.unitIds.empty());
         EXPECT_TRUE(o.offered.techs.empty());
       }},
      {"huge trade numbers", head + "-1\n1, 99999999999, 99999, 99999999, 300, 1e40\n-1\n" + noItems.substr(6), true,
       [](const CDipOffer& o) {
         ASSERT_EQ(o.offered.trades.size(), 1u);
         // 99999999999 is above the largest uint32 and is held at that limit; 1e40 is above the
         // largest float, about 3.4e38, and becomes 0.
         EXPECT_EQ(o.offered.trades[0]->rec.id, UINT32_MAX);
         EXPECT_EQ(o.offered.trades[0]->rec.instalment, 0.0f);  // no infinity in a record
       }},
      {"unterminated quote", head + noItems + "ITEMSREQUEST\n" + noItems + "\"no end\n", true,
       [](const CDipOffer& o) { EXPECT_EQ(o.Message(), "no end"); }},
      {"100 KB message", head + noItems + "ITEMSREQUEST\n" + noItems + "\"" + std::string(100 * 1024, 'x') + "\"\n", true,
       [](const CDipOffer& o) { EXPECT_EQ(o.Message().size(), kMaxOfferMessage); }},
      {"a directive line", head + "#include Variables\n" + noItems, true, [](const CDipOffer&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDipOffer offer;
    // A mark to recognise an untouched offer by: the text without its header must leave the 9 in
    // place.
    offer.toRegion = 9;
    EXPECT_EQ(offer.ParseText(world, c.text, false), c.read);
    c.check(offer);
  }
}

TEST_F(DipOfferText, ThreeThreadsReadAndWriteOffersAtOnce) {
  std::mt19937 random(9);
  CDipOffer offer;
  Fill(offer.offered, random);
  Fill(offer.requested, random);
  offer.SetMessage("shared");
  const std::string text = offer.FormatText(world);
  std::vector<std::thread> threads;
  // Atomic because all three threads may count at once.
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 3; ++t) {
    // t is captured by value, since the loop goes on changing it while the thread runs. The world
    // and the text are shared; each pass reads into an offer of its own.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        CDipOffer back;
        // Neighbouring threads start on opposite forms, so both ways of reading overlap. A reply
        // is not compared with the text, as its swapped sides would write another one.
        const bool asReply = (i + t) % 2 != 0;
        if (!back.ParseText(world, text, asReply) || (!asReply && back.FormatText(world) != text)) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// The description names trade entries as "schedule Nx item amount" (no count for an open-ended
// one) and units as "Nx owner type branch", in the localised words.
TEST_F(DipOfferText, TheDescriptionNamesTradesAndUnitsInTheirForms) {
  // These texts are shared beyond this test, so the lists filled here are emptied again at the
  // end.
  LocalizedTexts& texts = LocalTexts();
  texts.payfrequency = {"Once", "Daily", "Weekly", "Monthly", "Yearly"};
  texts.products[2] = "Steel";
  texts.tradeitems[kTradeItemMoney] = "Money";
  texts.milbranchunit[1] = "air unit";
  world.PlayerRegion(1)->name = "Ostmark";
  world.PlayerRegion(2)->name = "Velmar";
  world.unitTypes[1].name = "Lancer";
  // Selects "air unit" from the branch words. The line expected for the other unit ends in a
  // space, where no branch word follows.
  world.FindUnitById(kUnitB)->rec.branch = 1;

  CDipOffer offer;
  offer.fromRegion = 1;
  // Product 2 is "Steel", but the name is used only when the goods flag is set; without it the
  // entry is money.
  const auto trade = [](uint32_t flags, uint8_t schedule, int16_t payments, float instalment) {
    auto entry = std::make_unique<CLoans>();
    entry->rec.flags = flags;
    entry->rec.scheduleKind = schedule;
    entry->rec.paymentsLeft = payments;
    entry->rec.productIndex = 2;
    entry->rec.instalment = instalment;
    return entry;
  };
  offer.offered.trades.push_back(trade(loan_flags::kGoods, 3, 12, 500));
  // Schedule 2 is "Weekly", and 0 payments left means open-ended, so no count is written.
  offer.offered.trades.push_back(trade(0, 2, 0, 7));
  offer.offered.unitIds = {kUnitA};
  offer.offered.unitValues = {0};  // the unit's own strength, 41.6, rounded
  offer.requested.unitIds = {kUnitB};
  offer.requested.unitValues = {3};
  const std::string text = offer.Describe(world, 4096);
  char money[kNumberTextChars + 1];
  FormatNumberText(money, 7, true, 0, "", false, "", false, false);
  // The expected text stops at "Worth " because the computed worth is not checked here.
  const std::string offered =
      "Ostmark offers:\nMonthly 12x Steel 500\nWeekly Money " + std::string(money) + "\n42x Ostmark Lancer \nWorth ";
  EXPECT_NE(text.find(offered), std::string::npos) << text;
  EXPECT_NE(text.find("asks for:\n3x Velmar Lancer air unit\nWorth "), std::string::npos) << text;
  for (auto* list : {&texts.products, &texts.tradeitems}) (*list) = {};
  texts.payfrequency = {};
  texts.milbranchunit = {};
}

}  // namespace dip_offer_test
