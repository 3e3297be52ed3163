// The lobby's lists as their display ids fill them: the players seated in the session (1519), the
// chat log (1516), the game's recent chat lines (828) and the hosts a search found (1501), from the controller's
// network object.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "net/chat_log.h"
#include "net/lobby_lists.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "platform/tick_count.h"
#include "shell_support/loopback_peers.h"

namespace lobby_list_cases_test {

constexpr int kRowHeight = 10;  // the row template's root height
constexpr int kListHeight = 4 * kRowHeight;

class LobbyListCases : public BindingFixture {
 protected:
  LobbyListCases() {
    ui.net = &stage;
    AttachSession(stage, world);
    rowScreen = std::make_unique<CHap>(screens, "ROW");
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, kRowHeight};
    top->owner.hap = rowScreen.get();
    rowScreen->SetRoot(top);
  }
  ~LobbyListCases() override { DetachSession(stage); }

  Coblistbox& List(int32_t display, bool withTemplate) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, 0}, 0, display));
    list.flags = 0x200051;
    list.rect = {10, 10, 110, 10 + kListHeight};
    list.BuildParts(100, kListHeight);
    if (withTemplate) list.rowTemplate = rowScreen.get();
    return list;
  }
  void Seat(int slot, const char* name, uint8_t region = 0) {
    NetSlot& seated = world.netSlots[static_cast<size_t>(slot)];
    seated.state = net_slot_state::kInUse;
    seated.region = region;
    std::strncpy(seated.name, name, sizeof seated.name - 1);
  }
  void Say(int sender, const std::string& text) { PeersOf(stage)->chat.Append(ChatLine{sender, 1, 0, text}, 50); }

  static std::vector<int32_t> Values(const Coblistbox& list) {
    std::vector<int32_t> values;
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      values.push_back(row->BoundValue().NumberOr(0));
    return values;
  }
  static std::vector<std::string> Texts(const Coblistbox& list) {
    std::vector<std::string> texts;
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      texts.push_back(static_cast<Cobstring*>(row)->ShownText());
    return texts;
  }
  static int32_t Current(const Coblistbox& list) {
    return list.currentRow != nullptr ? list.currentRow->BoundValue().NumberOr(0) : 0;
  }
  float Scroll(const Coblistbox& list) { return list.scrollBar->GetFloatValue(); }

  CNetStage stage;
  std::unique_ptr<CHap> rowScreen;
};

TEST_F(LobbyListCases, ThePlayerListShowsTheSeatedSlotsKeepsTheChoiceAndTheHostStartsAtTheFirst) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "client");
    stage.isHost = host;
    world.netSlots = {};
    Seat(1, "Ada");
    Seat(4, "Bea");
    world.netSlots[0].state = net_slot_state::kHostReserved;
    world.netSlots[2].state = net_slot_state::kClosed;
    Coblistbox& list = List(1519, true);
    panel->RefreshObjectContent(&list);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Current(list), host ? 1 : 0);

    list.SelectRowByValue(BindingValue::Number(4), false, false, false, false);
    Seat(7, "Cy");
    panel->RefreshObjectContent(&list);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_EQ(Current(list), 4) << "the choice is kept";
  }
}

TEST_F(LobbyListCases, TheChatLogNamesEachSenderByTheRegionItPlaysOrItsSlot) {
  Seat(2, "Bea", 2);  // plays Borrowen
  Seat(3, "Cy");
  Say(0, "welcome");
  Say(2, "hello");
  Say(3, "hi");
  Coblistbox& list = List(1516, false);
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{" : welcome", "Borrowen : hello", "Cy : hi"}));
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(PeersOf(stage)->chat.TakeChanged()) << "the listing takes the log's news";
}

TEST_F(LobbyListCases, OnlyTheLinesOfTheMessageDisplayTimeAreRecent) {
  const uint32_t frameTick = 20000;  // the lines show for 10 s ("opdelaysms:" 6th value)
  struct Line {
    uint32_t time;
    bool recent;
  };
  const Line lines[] = {{9000, false}, {10001, true}, {19999, true}, {20000, true}, {20001, false}};
  std::vector<std::string> expected;
  for (const Line& line : lines) {
    const std::string text = std::to_string(line.time);
    PeersOf(stage)->chat.Append(ChatLine{0, 1, line.time, text}, 50);
    if (line.recent) expected.push_back(" : " + text);
  }
  Coblistbox& list = List(0, false);
  EXPECT_EQ(FormatChatLines(stage, &list, true, nullptr, frameTick), 3);
  EXPECT_EQ(Texts(list), expected);
}

// The game's chat over the map (828): the recent lines by the tick count they were stamped with, not
// by the frame's tick, which a line that came since the frame began is newer than (the chat notice
// refreshes the screen at once, so by the frame's tick no new line ever showed). Each reads from the
// left, and the frame learns when the first of them leaves.
TEST_F(LobbyListCases, TheGamesChatShowsTheRecentLinesUntilTheFirstLeaves) {
  uint32_t now = 20000;  // the lines show for 10 s ("opdelaysms:" 6th value)
  platform::SetTickSource([&now] { return now; });
  const struct Restore {
    ~Restore() { platform::SetTickSource({}); }
  } restore;
  ui.Gui().frameTick = 12000;  // the frame began before the newest lines came
  for (const uint32_t time : {9000u, 15000u, 19000u})
    PeersOf(stage)->chat.Append(ChatLine{0, 1, time, std::to_string(time)}, 50);
  Coblistbox& list = List(828, false);
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{" : 15000", " : 19000"}));
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    EXPECT_EQ(static_cast<Cobstring*>(row)->text.justify, 0);
  EXPECT_EQ(ui.Gui().chatLinesLeave, std::optional<uint32_t>{25000});

  now = 30000;
  panel->RefreshObjectContent(&list);
  EXPECT_TRUE(Texts(list).empty());
  EXPECT_EQ(ui.Gui().chatLinesLeave, std::nullopt);
}

TEST_F(LobbyListCases, TheChatLogFollowsNewLinesOnlyForAReaderAtTheEnd) {
  for (int i = 0; i < 10; ++i) Say(0, "line " + std::to_string(i));
  Coblistbox& list = List(1516, true);
  panel->RefreshObjectContent(&list);
  ASSERT_EQ(list.RowCount(), 10);
  EXPECT_EQ(Scroll(list), 1.0f) << "a new log opens at its newest line";
  // Template rows name their line by serial, which finds nothing once the line left the log.
  const int32_t oldest = list.FirstRow()->BoundValue().NumberOr(0);
  ASSERT_TRUE(PeersOf(stage)->chat.Find(static_cast<uint32_t>(oldest)));
  EXPECT_EQ(PeersOf(stage)->chat.Find(static_cast<uint32_t>(oldest))->text, "line 0");

  Say(0, "news at the end");
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(Scroll(list), 1.0f) << "a reader at the end sees the new line";

  list.SelectRowByValue(BindingValue::Number(oldest), false, false, false, false);
  list.scrollBar->SetFloatValue(0.25f, false);
  list.FollowScrollBar();
  Say(0, "more news");
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(Scroll(list), 0.25f) << "a reader scrolled back keeps his place";
  EXPECT_EQ(Current(list), oldest);

  for (int i = 0; i < 60; ++i) Say(0, "flood");
  EXPECT_FALSE(PeersOf(stage)->chat.Find(static_cast<uint32_t>(oldest))) << "beyond the history kept";
}

TEST_F(LobbyListCases, TheHostListShowsTheHostsFoundThenANoticeAndTheGrowingDots) {
  const uint16_t port = FreeUdpPort();
  RecordingPeer host("Host", port);
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  RecordingPeer seeker("Seeker", port);
  seeker.stage.targetHostText = "127.0.0.1";
  seeker.stage.enumRetryMs = 500;  // answers keep the host listed for 1.5 s, on a loaded machine too
  ASSERT_EQ(seeker.stage.SetupSessionAddresses(1), kResultOk);
  ASSERT_TRUE(seeker.WaitFor([&] { return seeker.HasNotice(net_notice::kHostList); }));

  ui.net = &seeker.stage;
  Coblistbox& list = List(1501, false);
  panel->RefreshObjectContent(&list);
  const std::vector<std::string> texts = Texts(list);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("Host's game (1/16) (", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1], "..");
  ASSERT_NE(list.currentRow, nullptr) << "the first host is chosen";
  const std::optional<HostListEntry> chosen = seeker.stage.FindHost(static_cast<uint32_t>(Current(list)));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->answer.port, port);

  // Nobody answers at a port where no session is hosted: the notice, then dots that grow.
  RecordingPeer lonely("Lonely", FreeUdpPort());
  lonely.stage.targetHostText = "127.0.0.1";
  ASSERT_EQ(lonely.stage.SetupSessionAddresses(1), kResultOk);
  ui.net = &lonely.stage;
  for (const char* dots : {"..", "...", "....", "."}) {
    panel->RefreshObjectContent(&list);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"No game found.", dots}));
    EXPECT_EQ(list.currentRow, nullptr);
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      EXPECT_EQ(row->flags & 0x200001u, 0u) << "a notice row cannot be chosen";
  }
  lonely.stage.StopHostEnum();
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"No game found."})) << "no dots once the search stopped";
}

// A chat row of the game's chat (bound to its line's serial): the sender's flag, hidden for a notice
// and for a sender who plays no region, and the line as "sender : text" by the slot's name.
TEST_F(LobbyListCases, AChatRowShowsItsSendersFlagAndItsLine) {
  Seat(2, "Ann", 1);
  Seat(3, "Bo");
  Say(2, "hello");
  Say(3, "hi");
  Say(0, "Bo joined.");
  const std::vector<ChatLine> lines = PeersOf(stage)->chat.Lines();
  struct Case {
    size_t line;
    int32_t display;
    const char* text;  // null: the flag's visibility
    bool visible;
  };
  const Case cases[] = {
      {0, 764, "Ann : hello", true}, {1, 764, "Bo : hi", true}, {2, 764, " : Bo joined.", true},
      {0, 763, nullptr, true},       {1, 763, nullptr, false},  {2, 763, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Cobjects& object = Add(c.text != nullptr ? gui_type::kString : gui_type::kDdBitmap, {0, 0, 0, 0},
                           static_cast<int32_t>(lines[c.line].serial), c.display);
    if (c.text != nullptr) static_cast<Cobstring&>(object).text.length = 60;
    panel->RefreshObjectContent(&object);
    if (c.text != nullptr) {
      EXPECT_EQ(static_cast<Cobstring&>(object).GetText(), c.text);
    }
    EXPECT_EQ((object.state & object_state::kHidden) == 0, c.visible);
  }
  Cobjects& gone = Add(gui_type::kDdBitmap, {0, 0, 0, 0}, static_cast<int32_t>(lines[2].serial) + 1, 763);
  panel->RefreshObjectContent(&gone);
  EXPECT_TRUE(gone.state & object_state::kHidden) << "a line the log no longer holds";
}

}  // namespace lobby_list_cases_test
