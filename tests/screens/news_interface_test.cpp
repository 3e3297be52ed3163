// News items in the interface: replies, the timed message, the answers a news item offers, system
// chat lines and the quick save of a timed turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/game_options.h"
#include "regions/event_table.h"
#include "screens/news_item_actions.h"
#include "screens/system_chat.h"
#include "screens/turn_save.h"
#include "shell_support/screen_harness.h"
#include "support/recording_game_shell_port.h"
#include "world/clock_gate.h"
#include "world/command_codes.h"
#include "world/game_speed.h"
#include "world/hex_position.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"

namespace news_interface_test {

bool Has(const uint8_t (&set)[32], int region) { return (set[region >> 3] >> (region & 7)) & 1; }

class NewsInterface : public ::testing::Test {
 protected:
  NewsInterface() {
    local = h.world.localRegion->regionNumber;
    // The sender is a region the local one has no treaty with.
    for (int number = 1; number <= h.world.HighestSlot() && sender == 0; ++number)
      if (number != local && h.world.PlayerRegion(number) != nullptr &&
          !h.world.localRegion->HasRelation(true, number, relation_mask::kAllied))
        sender = number;
    for (uint32_t id = 1; id < h.world.eventDefinitions.size() && eventId == 0; ++id)
      if (FindEventDefinition(h.world, id) != nullptr) eventId = id;
  }

  // An item of the local region's list from the sender.
  CNewsList* Receive(const std::string& title, const std::string& body) {
    auto item = std::make_unique<CNewsList>(sender);
    item->definitionText = title;
    item->composedText = body;
    item->rec.eventId = eventId;
    item->rec.recipients[0][local >> 3] |= static_cast<uint8_t>(1u << (local & 7));
    return h.world.news.LinkAtHead(local, std::move(item));
  }

  ScreenHarness h;
  int local = 0;
  int sender = 0;
  uint32_t eventId = 0;
};

TEST_F(NewsInterface, AReplyTakesThePrefixOnceAndCutsItsBody) {
  ASSERT_NE(sender, 0);
  CNewsList* item = Receive("Border talks", std::string(3000, 'x'));
  h.ui.StartNewsReply(item, 0);
  CNewsList* reply = h.ui.newsPopupItem;
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->definitionText, "Re: Border talks");
  EXPECT_EQ(reply->composedText.size(), kNewsReplyBodyChars);
  EXPECT_TRUE(reply->composedText.starts_with(kNewsQuoteHeader));
  EXPECT_TRUE(Has(reply->rec.recipients[0], sender));
  EXPECT_FALSE(Has(reply->rec.recipients[0], local));
  EXPECT_EQ(h.ui.newsReplyOriginal, item);

  // Answering a reply does not stack prefixes; replying to all keeps the item's recipients but the
  // local region, and adds the sender. A reply not sent is freed when another starts.
  CNewsList* answered = Receive("Re: Border talks", "");
  answered->rec.recipients[1][3 >> 3] |= 1u << 3;
  h.ui.StartNewsReply(answered, 1);
  reply = h.ui.newsPopupItem;
  EXPECT_EQ(reply->definitionText, "Re: Border talks");
  EXPECT_TRUE(reply->composedText.empty());
  EXPECT_TRUE(Has(reply->rec.recipients[0], sender));
  EXPECT_FALSE(Has(reply->rec.recipients[0], local));
  EXPECT_TRUE(Has(reply->rec.recipients[1], 3));
  // Closing the popup takes the unsent reply with it.
  h.ui.DropUnsentNewsReply();
  EXPECT_EQ(h.ui.newsPopupItem, nullptr);
}

TEST_F(NewsInterface, ASentReplyReachesItsRecipientAndTheAnsweredItemGoes) {
  ASSERT_NE(sender, 0);
  CNewsList* item = Receive("Trade", "Will you trade?");
  h.world.news.AddTimedMessage({.item = item, .queuedTick = 0, .importance = 5});
  h.ui.timedMessage = item;
  const int32_t before = h.world.news.Count(sender);
  h.ui.StartNewsReply(item, 0);
  h.ui.SendNewsReply();
  EXPECT_EQ(h.world.news.Count(sender), before + 1);
  EXPECT_EQ(h.world.news.Count(local), 0);
  EXPECT_EQ(h.ui.newsPopupItem, nullptr);
  EXPECT_EQ(h.ui.newsReplyOriginal, nullptr);
  EXPECT_EQ(h.ui.timedMessage, nullptr);
  EXPECT_TRUE(h.world.news.timedMessages.empty()) << "no entry keeps the freed item";
  h.ui.SendNewsReply();  // nothing left to send
  EXPECT_EQ(h.world.news.Count(sender), before + 1);
}

// The items the interface holds are published to the board, so that its expiry keeps them.
TEST_F(NewsInterface, TheItemsShownArePublishedAndKeptFromExpiry) {
  CNewsList* item = Receive("Trade", "Will you trade?");
  item->rec.dayNumber = 1;
  const auto shown = [&](const CNewsList* it) {
    const auto& items = h.world.news.shownItems;
    return std::find(items.begin(), items.end(), it) != items.end();
  };
  h.ui.StartNewsReply(item, 0);
  EXPECT_TRUE(shown(item));
  const CNewsList* reply = h.ui.newsPopupItem;
  EXPECT_TRUE(shown(reply));
  EXPECT_EQ(h.world.news.ExpireOld(local, 10000, 1, 0), 0) << "the item answered stays";
  h.ui.DropUnsentNewsReply();
  EXPECT_FALSE(shown(reply));
  h.ui.DeleteNewsItem(item);
  EXPECT_FALSE(shown(item));
  h.world.news.AddTimedMessage({.item = Receive("Note", ""), .queuedTick = 0, .importance = 5});
  EXPECT_TRUE(h.ui.PollTimedMessages(5000));
  EXPECT_TRUE(shown(h.ui.timedMessage));
}

TEST_F(NewsInterface, TheTimedMessageIsTheMostImportantRecentOne) {
  CNewsList* first = Receive("first", "");
  CNewsList* second = Receive("second", "");
  CNewsList* old = Receive("old", "");
  first->rec.importance = second->rec.importance = 4;
  old->rec.importance = 9;
  h.world.gameState.currentTick = 1000;
  NewsBoard& board = h.world.news;
  board.AddTimedMessage({.item = old, .queuedTick = 1000 - 60 - 4 * 9 - 1, .importance = 9});
  board.AddTimedMessage({.item = first, .queuedTick = 990, .importance = 4});
  board.AddTimedMessage({.item = second, .queuedTick = 990, .importance = 4});

  // Of two equal ones the later shows; one queued too long ago never does.
  EXPECT_TRUE(h.ui.PollTimedMessages(5000));
  EXPECT_EQ(h.ui.timedMessage, second);
  EXPECT_EQ(board.timedMessages[0].shownSince, 0u);
  // Shown since 5,000, they go once the display time has passed.
  const uint32_t showFor = Options().opDelaysMs[5];
  EXPECT_TRUE(h.ui.PollTimedMessages(5000 + showFor - 1));
  EXPECT_FALSE(h.ui.PollTimedMessages(5000 + showFor));
  EXPECT_EQ(h.ui.timedMessage, nullptr);
}

TEST_F(NewsInterface, NewsItemAnswers) {
  ASSERT_NE(eventId, 0u);
  ASSERT_NE(sender, 0);
  CNewsList* item = Receive("Alliance", "");
  item->rec.parameters[0] = static_cast<uint32_t>(sender);
  item->rec.parameters[1] = 2;
  struct Case {
    int action;
    int result;
    std::vector<uint32_t> codes;
    int department;  // -1: unchanged
  };
  const Case cases[] = {
      {3, 0, {}, -1},
      {8, 1, {command_code::kBreakTreatySlot}, -1},
      {35, 1, {command_code::kBreakTreatySlot}, -1},
      {6, 1, {}, 3},  // the second parameter 2 chooses department 3
      {41, 0, {}, 3},
      {43, 0, {}, 2},
      {58, 1, {}, -1},  // outside the answers
      {0, 1, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    h.ui.department = -1;
    EXPECT_EQ(NewsItemAction(h.ui, item, c.action), c.result);
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    std::vector<uint32_t> codes;
    for (const CGameCommand& command : posted) codes.push_back(command.rec.code);
    EXPECT_EQ(codes, c.codes);
    if (c.action == 35) {
      EXPECT_EQ(posted[0].rec.arg1, sender);
      EXPECT_EQ(posted[0].rec.arg2, 2);
      EXPECT_EQ(posted[0].rec.arg3, 1);
    }
    EXPECT_EQ(h.ui.department, c.department);
  }
  // Action 49 centres the map on the item's first hex parameter, when it has one.
  EventDefinition& definition = *FindEventDefinition(h.world, eventId);
  std::fill(std::begin(definition.parameterKinds), std::end(definition.parameterKinds), uint8_t{0});
  h.gui.mapView.viewChanged = false;
  EXPECT_EQ(NewsItemAction(h.ui, item, 49), 0);
  EXPECT_FALSE(h.gui.mapView.viewChanged);
  definition.parameterKinds[2] = 31;
  item->rec.parameters[2] = PackHexPosition(20, 12);
  EXPECT_EQ(NewsItemAction(h.ui, item, 49), 0);
  EXPECT_TRUE(h.gui.mapView.viewChanged);

  // The second parameter picks a department only from 0 to 4.
  item->rec.parameters[1] = 5;
  h.ui.department = -1;
  EXPECT_EQ(NewsItemAction(h.ui, item, 6), 1);
  EXPECT_EQ(h.ui.department, -1);
  EXPECT_EQ(NewsItemAction(h.ui, nullptr, 8), 1);
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

TEST_F(NewsInterface, SystemChatLinesGoToTheirKindAndStayShort) {
  h.world.netSlots[0].state = 2;
  h.world.netSlots[0].region = static_cast<uint8_t>(local);
  h.world.netSlots[1].state = 2;
  h.world.netSlots[1].region = static_cast<uint8_t>(sender);
  h.world.localRegion->working.warSet.Add(sender);
  h.world.Net().localSlot = 0;

  const std::optional<CChatMsg> hostile = SystemChatLine(h.world, system_chat::kHostile, std::string(200, 'w'));
  ASSERT_TRUE(hostile.has_value());
  EXPECT_EQ(hostile->recipientMask, 0x2u);
  EXPECT_EQ(hostile->senderSlot, 0);
  EXPECT_EQ(hostile->text.size(), kSystemChatChars);
  EXPECT_TRUE(hostile->text.starts_with("("));
  EXPECT_EQ(SystemChatLine(h.world, system_chat::kNeutral, "hi")->recipientMask, 0x1u);
  EXPECT_EQ(SystemChatLine(h.world, 9, "hi")->recipientMask, 0x1u) << "kinds above 5 are the player alone";
  EXPECT_EQ(SystemChatLine(h.world, system_chat::kEverybody, "hi")->recipientMask, kChatToEverybody);
  EXPECT_FALSE(SystemChatLine(h.world, system_chat::kAllied, "").has_value());
}

TEST_F(NewsInterface, TheTurnSaveIsTakenOncePerTurnAndSaysWhetherItWasWritten) {
  TempFolder saves;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  h.world.SetPort(&port);
  const std::filesystem::path file = saves.path() / (std::string(kTurnSaveName) + ".SAV");
  CGameState& state = h.world.gameState;

  state.turnType = 0;
  EXPECT_FALSE(TurnSave(h.world).has_value()) << "only timed-turn games save turns";
  state.turnType = 1;
  h.world.sessionSettings.turnLength = 720;
  EXPECT_EQ(TurnSave(h.world), kResultOk);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(h.world.saveName, kTurnSaveName);
  EXPECT_EQ(state.turnCountdown, 720u);
  EXPECT_NE(LoadClockFlags(state.clockFlags) & clock_flags::kTimedTurnRunning, 0u);
  EXPECT_GT(LoadGameSpeed(state), 0) << "the clock runs again";

  std::filesystem::remove(file);
  EXPECT_FALSE(TurnSave(h.world).has_value());
  EXPECT_FALSE(std::filesystem::exists(file)) << "saved once in a turn";

  // A save folder that cannot be made (a file stands in its place): the next turn starts all the
  // same, and the failure is reported rather than taken for a save.
  ClearClockFlags(state.clockFlags, clock_flags::kTimedTurnRunning);
  SetGameSpeed(h.world, 0, false);
  const std::filesystem::path blocked = saves.path() / "blocked";
  std::ofstream(blocked) << "a file, not a folder";
  port.saveFolder = blocked.string() + "/";
  const std::optional<ResultCode> failed = TurnSave(h.world);
  ASSERT_TRUE(failed.has_value());
  EXPECT_LT(*failed, 0);
  EXPECT_GT(LoadGameSpeed(state), 0);
  h.world.SetPort(nullptr);
}

}  // namespace news_interface_test
