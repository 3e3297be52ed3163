// Chat over the in-process loopback: the history cap, the 111-character cut, the lobby's and the
// game's routing, a packet that claims another player's slot, and lines outside a session.
#include <gtest/gtest.h>

#include <string>

#include "data/game_options.h"
#include "loopback_session.h"
#include "net/chat_msg.h"
#include "net/net_messages.h"

namespace chat_test {

// Drives chat through three loopback machines joined in the fixture, where machine m holds player
// slot m + 1. A line goes out by CChatMsg::Send on one machine's stage with a mask of receiving
// slots, one bit per slot, and the logs are read once s.Pump() has run; ReceiveChatPacket is also
// called directly to test the sender check. The port's inGame flag decides whether the mask
// counts. The history option outlives a test, so the destructor puts it back.
class Chat : public ::testing::Test {
 protected:
  Chat() : s(3) {
    s.Host();
    EXPECT_TRUE(s.Join(1));
    EXPECT_TRUE(s.Join(2));
    s.Pump();
  }
  ~Chat() override { Options().chatSaveHistory = savedHistory_; }

  size_t LinesOf(int machine) { return s[machine].peers->chat.Lines().size(); }
  void InGame(bool inGame) {
    for (int m = 0; m < s.size(); ++m) s[m].port.inGame = inGame;
  }

  LoopbackSession s;

 private:
  int savedHistory_ = Options().chatSaveHistory;
};

TEST_F(Chat, TheLogKeepsTheHistoryCapPlusOneLines) {
  Options().chatSaveHistory = 50;
  // With loopback the sender logs its own lines too, so the three logs match: a cap of 50 keeps 51
  // lines, and of the 52 sent the first is gone.
  for (int i = 1; i <= 52; ++i)
    ASSERT_EQ(CChatMsg(1, kChatToEverybody, "line " + std::to_string(i)).Send(s[0].stage, true), kResultOk);
  s.Pump();
  for (int m = 0; m < 3; ++m) {
    const std::vector<ChatLine> lines = s[m].peers->chat.Lines();
    ASSERT_EQ(lines.size(), 51u) << m;
    EXPECT_EQ(lines.front().text, "line 2") << m;
    EXPECT_EQ(lines.back().text, "line 52") << m;
  }
}

TEST_F(Chat, ALongLineTravelsAsItsFirst111Characters) {
  InGame(true);
  const std::string line(200, 'w');
  ASSERT_EQ(CChatMsg(2, 1u << 3, line).Send(s[1].stage, false), kResultOk);
  s.Pump();
  ASSERT_EQ(LinesOf(2), 1u);
  EXPECT_EQ(s[2].peers->chat.Lines()[0].text, line.substr(0, 111));
  EXPECT_EQ(s[2].peers->chat.Lines()[0].senderSlot, 2);
  EXPECT_EQ(CChatMsg(2, 1, "").Send(s[1].stage, false), kResultFail);
}

TEST_F(Chat, InGameOnlyTheNamedSlotsHearAndInTheLobbyEveryone) {
  InGame(true);
  // Slot 2 to slot 3 alone; with loopback its own slot hears it too.
  ASSERT_EQ(CChatMsg(2, 1u << 3, "psst").Send(s[1].stage, true), kResultOk);
  s.Pump();
  EXPECT_EQ(LinesOf(0), 0u);
  EXPECT_EQ(LinesOf(1), 1u);
  EXPECT_EQ(LinesOf(2), 1u);

  InGame(false);
  // Bit 3 names slot 3 alone and loopback is off, yet in the lobby all three logs grow, the
  // sender's included.
  ASSERT_EQ(CChatMsg(2, 1u << 3, "hello lobby").Send(s[1].stage, false), kResultOk);
  s.Pump();
  EXPECT_EQ(LinesOf(0), 1u);
  EXPECT_EQ(LinesOf(1), 2u);
  EXPECT_EQ(LinesOf(2), 2u);
  EXPECT_EQ(s[0].peers->chat.Lines().back().text, "hello lobby");
}

TEST_F(Chat, APacketClaimingAnotherPlayersSlotIsDropped) {
  const std::vector<uint8_t> fromSlot3 = EncodeChatPacket(MakeChatPacket(3, kChatToEverybody, "I am slot 3"));
  // The claimed slot is checked against the player id that delivered the packet, so the same bytes
  // are dropped here and accepted from machine 2 below.
  ReceiveChatPacket(s[0].stage, s[1].playerId, fromSlot3);  // slot 2's player
  EXPECT_EQ(LinesOf(0), 0u);
  ReceiveChatPacket(s[0].stage, s[2].playerId, fromSlot3);
  EXPECT_EQ(LinesOf(0), 1u);
  // Slot 0 is the session's own voice: any sender may speak for it.
  ReceiveChatPacket(s[0].stage, s[1].playerId, EncodeChatPacket(MakeChatPacket(0, kChatToEverybody, "notice")));
  EXPECT_EQ(LinesOf(0), 2u);
  EXPECT_EQ(s[0].notices.back(), std::make_pair(net_notice::kChatLine, 0u));
}

TEST(ChatAlone, OutsideASessionALineShowsHereWhenItIsForThisSlot) {
  LoopbackSession s(1);
  s[0].stage.localSlot = 1;
  ASSERT_EQ(CChatMsg(1, 1u << 1, "to me").Send(s[0].stage, false), kResultOk);
  // Send reports success although the line is for slot 2 and shows nowhere.
  ASSERT_EQ(CChatMsg(2, 1u << 2, "to another").Send(s[0].stage, false), kResultOk);
  // Slot 1 is not in the mask; loopback is what makes the line show here.
  ASSERT_EQ(CChatMsg(1, 1u << 2, "mine, with loopback").Send(s[0].stage, true), kResultOk);
  const std::vector<ChatLine> lines = s[0].peers->chat.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "to me");
  EXPECT_EQ(lines[1].text, "mine, with loopback");
  EXPECT_EQ(s.InFlight(), 0u);
  ShowLocalMessage(s[0].stage, "%s", std::string(300, 'n').c_str());
  EXPECT_EQ(s[0].peers->chat.Lines().back().text.size(), kLocalMessageLimit);
}

}  // namespace chat_test
