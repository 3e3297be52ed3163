// News items: composition of their texts, delivery into the regions' lists and propagation to the
// machine of a remote player as system command 106.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>

#include "command_world.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "data/number_text.h"
#include "regions/event_table.h"
#include "regions/news_text.h"
#include "support/recording_game_shell_port.h"
#include "world/hex_position.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/sys_command.h"

namespace news_test {

// The tests run on a four-region world that hosts a session, with region 2 played from another
// machine and a recording shell in place of the game's. An event definition gives the templates
// and says how the item's raw parameters are read; composing joins the two into text. Propagate
// hands copies to regions run here and sends a message for region 2, while Deliver works on one
// region's list and returns the linked item, or null when nothing was linked. Most expectations
// therefore read the list counts, the command queue or the calls the shell recorded.
constexpr uint32_t kPlainEvent = 500;
constexpr uint32_t kOfferEvent = 501;
constexpr uint32_t kRemotePlayer = 77;

// The recipient set is spread over three rows: the row is region mod 3, the byte is region / 8 and
// the bit is region mod 8. Region 11 sets bit 3 of recipients[2][1]. A reader of the set has to
// use the same row, or it misses the region.
void SetRecipient(NewsRecord& rec, int region) {
  rec.recipients[region % 3][region >> 3] |= static_cast<uint8_t>(1u << (region & 7));
}

class News : public ::testing::Test {
 protected:
  News() {
    // The world keeps a pointer to the shell, so the shell is declared before the world and is
    // destroyed after it.
    world.SetPort(&shell);
    BuildCommandWorld(world, 4);
    world.Net().multiplayer = true;
    world.Net().isHost = true;
    CRegion& remote = *world.PlayerRegion(2);
    // Region 2 counts as remote through this chain: its net slot is 1, that slot is in use, and
    // the slot's player id is the address its messages go to.
    remote.netSlot = 1;
    world.netSlots[1].state = net_slot_state::kInUse;
    world.netSlots[1].playerId = kRemotePlayer;
    for (int number = 1; number <= 4; ++number) world.PlayerRegion(number)->name = "Region " + std::to_string(number);
    auto& plain = Define(kPlainEvent);
    plain.deliveryFlags = 1;
    plain.parameterKinds[0] = news_parameter::kRegion;
    plain.parameterKinds[1] = news_parameter::kNumber;
    // The last percent sign is followed by a space and an s, which printf would read as a
    // conversion; here it has to come out as plain text.
    plain.texts[2] = "%s lost %s ships, 100% sure";
  }

  EventDefinition& Define(uint32_t id) {
    world.eventDefinitions[id] = std::make_unique<EventDefinition>();
    world.eventDefinitions[id]->id = static_cast<uint16_t>(id);
    world.eventDefinitions[id]->level = 1;
    return *world.eventDefinitions[id];
  }

  std::unique_ptr<CNewsList> Item(uint32_t id, std::initializer_list<int> recipients) {
    auto item = std::make_unique<CNewsList>(3);
    item->rec.eventId = id;
    // Parameters 3 and 12 match the plain event's kinds, a region and a number, and give "Region
    // 3" and "12". Tests with other events overwrite them where the kinds differ.
    item->rec.parameters[0] = 3;
    item->rec.parameters[1] = 12;
    for (int region : recipients) SetRecipient(item->rec, region);
    return item;
  }

  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(News, PropagationDeliversHereOnceAndSendsTheRemoteRegionsCopyAsCommand106) {
  // Region 4 is among the recipients but eliminated, so it must get neither a list entry nor a
  // message.
  world.PlayerRegion(4)->status = region_status::kEliminated;
  auto item = Item(kPlainEvent, {1, 2, 3, 4});
  item->offerText = "DIPOFFER\n";
  item->Propagate(world);

  EXPECT_EQ(world.news.Count(1), 1);
  EXPECT_EQ(world.news.Count(3), 1);
  EXPECT_EQ(world.news.Count(2), 0);
  EXPECT_EQ(world.news.Count(4), 0);
  world.news.ForEachItem(1, [](CNewsList& linked) {
    EXPECT_EQ(linked.rec.targetRegion, 1);
    EXPECT_EQ(linked.composedText, "Region 3 lost 12 ships, 100% sure");
    return true;
  });

  const std::vector<RecordingGameShellPort::SentMessage> sent = shell.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].targetPlayer, kRemotePlayer);
  std::string why;
  std::unique_ptr<SysCommand> command = SysCommand::FromMessage(sent[0].message, &why);
  ASSERT_NE(command, nullptr) << why;
  EXPECT_EQ(command->rec.code, sys_command_code::kNews);
  std::unique_ptr<CNewsList> back = CNewsList::FromPayload(command->payload, &why);
  ASSERT_NE(back, nullptr) << why;
  EXPECT_EQ(back->rec.targetRegion, 2);
  // The target region is the one field in which the sent copy may differ from the original, so it
  // is levelled before the records are compared byte for byte.
  back->rec.targetRegion = item->rec.targetRegion;
  EXPECT_EQ(std::memcmp(&back->rec, &item->rec, sizeof(NewsRecord)), 0);
  EXPECT_EQ(back->offerText, item->offerText);
  EXPECT_EQ(back->composedText, item->composedText);

  // The receiving machine delivers it into its own region's list.
  EXPECT_NE(CNewsList::Deliver(world, std::move(back), 2), nullptr);
  EXPECT_EQ(world.news.Count(2), 1);
}

TEST_F(News, EveryParameterKindHasItsText) {
  world.techs.resize(8);
  world.techs[5].name = "Radar";
  world.unitTypes.resize(4);
  world.unitTypes[1].name = "Rifles";
  world.leaders.resize(6);
  world.leaders[4].names = {"Ada", "Marr", "", ""};
  world.theatres.resize(4);
  world.theatres[2].name = "North Sea";
  world.treaties.resize(8);
  world.treaties[3].name = "Open Borders";
  LocalTexts().localphrases[3] = "a phrase";
  LocalTexts().products[2] = "Oil";
  // Hex 9 is the hex at position (1, 1) in this world, which the kPlace case looks up by its
  // packed position.
  world.SetHexPlaceName(9, "Aven");
  AddCommandUnit(world, 0x01800005, 1, 9, 0);
  char money[kNumberTextChars + 1];
  // The expected money and decimal texts come from the same formatter, so the cases check which
  // format a kind selects and not the format itself.
  FormatNumberText(money, 1500.0, true, 0, "", false, "", false, false);
  char decimals[kNumberTextChars + 1];
  FormatNumberText(decimals, 2.5, false, 2, "", false, "", false, false);
  namespace k = news_parameter;
  const struct {
    uint8_t kind;
    uint32_t value;
    std::string text;
  } cases[] = {
      {k::kNone, 5, ""},
      {k::kRegion, 2, "Region 2"},
      {k::kRegionToo, 3, "Region 3"},
      {k::kRegion, 200, ""},
      {k::kPhrase, 3, "a phrase"},
      {k::kNumber, static_cast<uint32_t>(-7), "-7"},
      {k::kMoney, std::bit_cast<uint32_t>(1500.0f), money},
      {k::kTwoDecimals, std::bit_cast<uint32_t>(2.5f), decimals},
      {k::kUnit, 0x01800005, "Rifles"},
      {k::kUnit, 0x01800006, ""},
      {k::kTechnology, 5, "Radar"},
      {k::kUnitType, 1, "Rifles"},
      {k::kUnitType, 99, ""},
      {k::kProduct, 2, "Oil"},
      {k::kLeader, 4, "Ada Marr"},
      {k::kPercent, 12, "12 %"},
      {k::kPercentToo, 30, "30 %"},
      {k::kPlace, PackHexPosition(1, 1), "Aven"},
      {k::kTheatre, 2, "North Sea"},
      {k::kTreaty, 3, "Open Borders"},
      {47, 1, ""},
      {255, 1, ""},
  };
  // Values travel as raw 32-bit words: a number is read as signed, hence -7, while money and
  // decimals are the bits of a float. A missing region, unit or unit type and an unlisted kind
  // give an empty text instead of failing. The leader's two empty names add no spaces.
  for (const auto& c : cases) EXPECT_EQ(NewsParameterText(world, c.kind, c.value), c.text) << int(c.kind);
  world.PlayerRegion(2)->name = std::string(100, 'n');
  EXPECT_EQ(NewsParameterText(world, k::kRegion, 2).size(), kNewsParameterChars);
}

// A thread that holds the units lock may wait for the news lock; composing an item names units, so it
// must not hold the news lock meanwhile.
TEST_F(News, ComposingAnItemTakesNoNewsLock) {
  world.unitTypes.resize(2);
  world.unitTypes[1].name = "Rifles";
  AddCommandUnit(world, 0x01800005, 1, 9, 0);
  EventDefinition& def = Define(503);
  def.parameterKinds[0] = news_parameter::kUnit;
  def.texts = {"", "", "%s landed"};
  CNewsList item(1);
  item.rec.eventId = 503;
  item.rec.parameters[0] = 0x01800005;
  // The lock is recursive, so composing on this thread would succeed even if it took the lock.
  // Only a second thread can show that it does not.
  std::unique_lock<std::recursive_mutex> newsHeld(world.news.Lock());
  auto composed = std::async(std::launch::async, [&] {
    item.ComposeText(world);
    return item.composedText;
  });
  const std::future_status status = composed.wait_for(std::chrono::seconds(30));
  // The lock must be released before the assertion can leave the test. The future's destructor
  // waits for its thread, and a thread blocked on this lock would then never finish.
  newsHeld.unlock();
  ASSERT_EQ(status, std::future_status::ready);
  EXPECT_EQ(composed.get(), "Rifles landed");
}

TEST_F(News, TemplatesAreNeverFormats) {
  const std::array<std::string, 4> p = {"a", "b", "c", "d"};
  EXPECT_EQ(FillNewsTemplate("%s and %s", p, kNewsTextChars), "a and b");
  // Six placeholders meet four parameters: the last two become nothing, and no read goes past the
  // array.
  EXPECT_EQ(FillNewsTemplate("%s%s%s%s%s%s|", p, kNewsTextChars), "abcd|");
  // Only %s is replaced. Other percent sequences, and a percent sign that ends the template, are
  // copied as they stand.
  EXPECT_EQ(FillNewsTemplate("100% of %d %n %s%", p, kNewsTextChars), "100% of %d %n a%");
  EXPECT_EQ(FillNewsTemplate(std::string(5000, 'x'), p, kNewsTextChars).size(), kNewsTextChars);
}

TEST_F(News, TheTemplateVariantFollowsTheTickAndTheAlternateTextItsFlag) {
  EventDefinition& def = Define(502);
  def.parameterKinds[0] = news_parameter::kRegion;
  // Entry 1 is the alternate text and the tick's variants start at entry 2. Ticks 0, 1 and 2 point
  // at entries 2, 3 and 4; entry 3 is empty, so tick 1 falls back to entry 2 and yields "first
  // Region 2" again.
  def.texts = {"", "alternate %s", "first %s", "", "third %s"};
  def.byte8 = 1;
  CNewsList item(1);
  item.rec.eventId = 502;
  item.rec.parameters[0] = 2;
  const char* expected[] = {"first Region 2", "first Region 2", "third Region 2"};
  for (uint32_t tick = 0; tick < 3; ++tick) {
    item.rec.tick = tick;
    item.ComposeText(world);
    EXPECT_EQ(item.composedText, expected[tick]);
  }
  item.rec.flags |= news_flags::kAlternateText;
  item.ComposeText(world);
  EXPECT_EQ(item.composedText, "alternate Region 2");
  def.byte8 = 99;  // a kind without a text
  item.rec.flags &= ~news_flags::kAlternateText;
  item.ComposeText(world);
  EXPECT_EQ(item.composedText, "");
  // The first region parameter's capital is the item's first map position.
  world.PlayerRegion(2)->confirmed.capitalX = 4;
  world.PlayerRegion(2)->confirmed.capitalY = 5;
  // The definition still has the kind without a text, so this also shows that map positions are
  // filled in when the composed text is empty. With a single region parameter the second position
  // stays 0.
  item.ComposeText(world);
  EXPECT_EQ(item.GetValue(world, 0), PackHexPosition(4, 5));
  EXPECT_EQ(item.GetValue(world, 1), 0u);
}

TEST_F(News, AnOfferFromADependentRegionIsAcceptedByCommand180WhenTheEvaluationApproves) {
  EventDefinition& def = Define(kOfferEvent);
  // Kind and sub-kind together mark the event as an offer, which lets Deliver put it to the
  // evaluation instead of simply listing it.
  def.byte8 = kOfferNewsKind;
  def.bytes52[0] = kOfferNewsSubKind;
  def.texts[2] = "Offer from %s";
  def.parameterKinds[0] = news_parameter::kRegion;
  world.PlayerRegion(1)->dependencySet.Add(3);
  bool approve = true;
  // The hook refers to the local variable, so changing approve later changes the verdict without
  // setting the hook again.
  world.news.approveOffer = [&approve](CWorld&, CDipOffer&) { return approve; };
  auto offer = [this] {
    auto item = Item(kOfferEvent, {1});
    item->offerText = "DIPOFFER\n1, 3, 0, 0, 0, 0, 0, 0, 0\n";
    return item;
  };
  // An accepted offer is used up: null comes back, the list stays empty and one command waits in
  // the queue. A refused one is listed like other news, and the queue count stays at 1.
  EXPECT_EQ(CNewsList::Deliver(world, offer(), 1), nullptr);
  EXPECT_EQ(world.news.Count(1), 0);
  ASSERT_EQ(world.commandQueue.Count(), 1);
  approve = false;
  CNewsList* linked = CNewsList::Deliver(world, offer(), 1);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(world.commandQueue.Count(), 1);
  // Only the start is compared, since composition may put more text after the filled template.
  EXPECT_EQ(linked->composedText.rfind("Offer from Region 3", 0), 0u) << linked->composedText;
  // Not from a dependent region: listed without asking.
  world.PlayerRegion(1)->dependencySet.Remove(3);
  approve = true;
  EXPECT_NE(CNewsList::Deliver(world, offer(), 1), nullptr);
  EXPECT_EQ(world.news.Count(1), 2);
}

// News of the local region marks its places on the map from the status line's importance on: an
// event's place and a region's capital; a remote region's news marks nothing.
TEST_F(News, TheLocalRegionsNewsMarksItsPlacesFromTheStatusLinesImportance) {
  EventDefinition& def = Define(504);
  def.parameterKinds[0] = news_parameter::kPlace;
  def.parameterKinds[1] = news_parameter::kNumber;
  def.parameterKinds[2] = news_parameter::kPlace;
  const auto item = [&](int importance) {
    auto news = Item(504, {});
    // The packed places appear in decimal in the recorded calls: 0x00050004 is 5 x 65536 + 4 =
    // 327684, and 0x00020007 is 2 x 65536 + 7 = 131079. Parameter 1 lies between them as a plain
    // number and must leave no mark.
    news->rec.parameters[0] = 0x00050004;
    news->rec.parameters[2] = 0x00020007;
    news->rec.importance = static_cast<uint8_t>(importance);
    return news;
  };
  // Taken from the options so that the cases sit exactly at the limit and one below it, whatever
  // level is configured.
  const int threshold = Options().showLevels[2];
  struct Case {
    int importance, region;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {threshold - 1, 1, {}},
      {threshold, 1, {"ShowNewsMark(327684)", "ShowNewsMark(131079)"}},
      {threshold + 5, 2, {}},
  };
  for (const Case& c : cases) {
    shell.Clear();
    CNewsList::Deliver(world, item(c.importance), c.region);
    EXPECT_EQ(shell.CallsOf("ShowNewsMark"), c.marks) << c.importance << " for " << c.region;
  }
}

TEST_F(News, ImportantNewsAboutTheLocalRegionPlaysSoundTwoAndUnlistedKindsAreDropped) {
  EventDefinition& def = Define(503);
  def.parameterKinds[0] = news_parameter::kRegion;
  def.parameterKinds[1] = news_parameter::kRegion;
  // The event's own sound differs from 2 on purpose: the recorded calls must hold sound 2 alone,
  // so the news about the local region replaces the event's sound and does not add to it.
  def.sound = 9;
  auto item = Item(503, {});
  item->rec.parameters[0] = 3;
  // The local region is the second of the two regions, so a check of the first parameter alone
  // would miss it.
  item->rec.parameters[1] = 1;
  item->rec.flags = news_flags::kTwoRegions;
  item->rec.importance = 16;
  CNewsList::Deliver(world, std::move(item), 1);
  EXPECT_EQ(shell.CallsOf("PlayInterfaceSound"), std::vector<std::string>{"PlayInterfaceSound(2, 0)"});
  def.word16 = event_news_flags::kNotLinked;
  EXPECT_EQ(CNewsList::Deliver(world, Item(503, {}), 1), nullptr);
  // The second flag overrides the first while both are set. The two calls after it keep this
  // linkable definition, so their null results come from the region numbers 0 and 256 being out of
  // range.
  def.word16 |= event_news_flags::kLinkAnyway;
  EXPECT_NE(CNewsList::Deliver(world, Item(503, {}), 1), nullptr);
  EXPECT_EQ(CNewsList::Deliver(world, Item(503, {}), 0), nullptr);
  EXPECT_EQ(CNewsList::Deliver(world, Item(503, {}), 256), nullptr);
}

}  // namespace news_test

namespace news_test {

// The end-of-day expiry: mail (first kind) after "emaildeldays:" unless kept or the option is 0,
// other news after importance / 2 + "newsdeldays:"; items on screen and items from the future stay.
TEST_F(News, OldNewsExpireByKindAgeAndImportanceButShownItemsStay) {
  struct Case {
    const char* what;
    uint32_t flags;
    uint8_t importance;
    int32_t age;        // days before today
    uint32_t mailDays;  // "emaildeldays:"
    bool stays;
  };
  const Case cases[] = {
      {"mail at its limit", news_flags::kFirstKind, 0, 30, 30, true},
      {"mail past its limit", news_flags::kFirstKind, 0, 31, 30, false},
      {"kept mail", news_flags::kFirstKind | news_flags::kNeverExpires, 0, 400, 30, true},
      {"mail while mail never expires", news_flags::kFirstKind, 0, 400, 0, true},
      {"news at 7 + 9 / 2", 0, 9, 11, 30, true},
      {"news past 7 + 9 / 2", 0, 9, 12, 30, false},
      {"news from a later day", 0, 0, -5, 30, true},
  };
  // The options are shared by the whole process, so they are copied here and put back at the end
  // for the tests that follow.
  const GameOptions saved = Options();
  Options().newsDelDays = 7;
  const uint32_t today = 1000;
  for (const Case& c : cases) {
    Options().emailDelDays = c.mailDays;
    world.news.Clear();
    auto item = std::make_unique<CNewsList>(3);
    item->rec.flags = c.flags;
    item->rec.importance = c.importance;
    // The subtraction is signed because an age may be negative: -5 gives day 1005. Expiry has to
    // treat such an item as new; an unsigned 1000 - 1005 would wrap to a huge age and delete it.
    // The limits are inclusive: with importance 9 the integer sum is 7 + 4 = 11 days, so age 11
    // stays and age 12 goes.
    item->rec.dayNumber = static_cast<uint32_t>(static_cast<int32_t>(today) - c.age);
    world.news.LinkAtHead(2, std::move(item));
    world.gameState.currentDay = today;
    ExpireOldNewsOfActiveRegions(world);
    EXPECT_EQ(world.news.Count(2), c.stays ? 1 : 0) << c.what;
  }

  // An old item on screen stays while its older neighbours go.
  world.news.Clear();
  CNewsList* shown = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_unique<CNewsList>(3);
    item->rec.dayNumber = 1;
    CNewsList* linked = world.news.LinkAtHead(4, std::move(item));
    // The middle item is the shown one, so the walk has to remove a neighbour on either side of it
    // and keep the list whole around it.
    if (i == 1) shown = linked;
  }
  world.news.shownItems[0] = shown;
  // Day 1 is 999 days back, far beyond the limit of 7, so only being on screen saves the item. The
  // return value is the number of items removed.
  EXPECT_EQ(world.news.ExpireOld(4, today, 30, 7), 2);
  ASSERT_EQ(world.news.Count(4), 1);
  world.news.ForEachItem(4, [&](CNewsList& item) {
    EXPECT_EQ(&item, shown);
    return false;
  });
  // This is a plain pointer to an item the list owns, so it is cleared before it can outlive that
  // item.
  world.news.shownItems[0] = nullptr;
  Options() = saved;
}

}  // namespace news_test
