// What each system command does when it runs, in which modes, and which commands from peers are
// dropped because they name texts, regions or slots outside this machine's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "regions/sys_command_intake.h"
#include "world/sys_command_queue.h"
#include "gui/sys_commands.h"
#include "sys_command_fixture.h"

namespace sys_command_run_test {

using Calls = std::vector<std::string>;
namespace code = sys_command_code;
constexpr int kMenu = CGuiManager::kModeMenu;
constexpr int kGame = CGuiManager::kModeGame;

// Fixture for single commands. Region 2 gets net slot 4, so region number and slot index differ
// and code that confuses the two fails a test.
class SysCommandRun : public SysCommandTest {
 protected:
  SysCommandRun() {
    NetStage().localSlot = 2;
    world.PlayerRegion(2)->netSlot = 4;
    LocalTexts().localphrases[kJoinCheckNoticePhrase] = "files differ";
  }
  // The phrase table outlives the fixture, so the text would otherwise stay behind for later tests
  // in the same program.
  ~SysCommandRun() override { LocalTexts().localphrases[kJoinCheckNoticePhrase].clear(); }

  // Runs the record as a peer's message: through the intake, the queue and a drain.
  void RunFromPeer(std::unique_ptr<SysCommand> record) {
    // The intake must return true for the malformed records of the dropping test too; their
    // refusal shows in the missing service calls, not in this result. A failed assertion leaves
    // only this helper, and the calling test runs on.
    ASSERT_TRUE(ReceiveSysCommandMessage(world, record->ToMessage()));
    DrainSysCommands(world, services);
  }

  // Takes the record and hands it back, so the sender can be stamped within a single expression.
  std::unique_ptr<SysCommand> FromRegion(std::unique_ptr<SysCommand> record, uint8_t region) {
    record->rec.senderRegion = region;
    return record;
  }
};

// Calls RunSysCommand directly, without intake or queue, so that mode and host role alone decide
// the outcome.
TEST_F(SysCommandRun, EachCodeCallsItsOwnerOnlyInItsModesAndRefreshesAfter104And106And108) {
  struct Case {
    const char* name;
    int mode;
    bool host;
    // A function instead of a finished record: it is built inside the loop, once the case's
    // session, services and slots are set up.
    std::function<std::unique_ptr<SysCommand>()> record;
    // The exact calls in order; an empty list means that the command reached no recorded service.
    Calls calls;
  };
  // 48 bytes is the length that gets compared. In game, 47 bytes or none produce the chat line
  // instead, and in the menu neither length does anything.
  const std::vector<uint8_t> block(48, 0x5A);
  const Case cases[] = {
      {"101 checksums in the menu", kMenu, false, [&] { return Record(code::kJoinCheck, block); }, {}},
      {"101 checksums in game", kGame, false, [&] { return Record(code::kJoinCheck, block); }, {"CompareFileChecksums"}},
      {"101 of 47 bytes in game", kGame, false,
       [&] { return Record(code::kJoinCheck, std::vector<uint8_t>(47)); }, {"SendChatLine(2,4294967295,files differ)"}},
      {"101 without payload in game", kGame, false, [&] { return Record(code::kJoinCheck); },
       {"SendChatLine(2,4294967295,files differ)"}},
      {"101 of 47 bytes in the menu", kMenu, false, [&] { return Record(code::kJoinCheck, std::vector<uint8_t>(47)); }, {}},
      {"104 on a peer in the menu", kMenu, false, [&] { return Record(code::kStartFromSettings); },
       {"StartGameFromSettings", "RequestFullRefresh"}},
      {"104 on the host", kMenu, true, [&] { return Record(code::kStartFromSettings); }, {"RequestFullRefresh"}},
      {"104 in game", kGame, false, [&] { return Record(code::kStartFromSettings); }, {"RequestFullRefresh"}},
      {"105 in the menu", kMenu, false, [&] { return Record(code::kBeginGame, {}, 9); }, {"BeginGame"}},
      {"105 in game", kGame, false, [&] { return Record(code::kBeginGame); }, {}},
      {"106 in game", kGame, false, [&] { return NewsCommand(3); }, {"DeliverNews(3)", "RequestFullRefresh"}},
      {"106 in the menu", kMenu, false, [&] { return NewsCommand(3); }, {}},
      {"106 without payload", kGame, false, [&] { return Record(code::kNews); }, {}},
      {"107", kGame, false, [&] { return FromRegion(Record(code::kReportTick, {}, 500), 2); }, {"PlayerReported"}},
      {"108 in game", kGame, false, [&] { return FromRegion(Record(code::kPlayerSettings, Words(5, 6)), 2); },
       {"CopyPlayerSettingsToRegion(2,5,6)", "RequestFullRefresh"}},
      {"108 in the menu", kMenu, false, [&] { return FromRegion(Record(code::kPlayerSettings, Words(5, 6)), 2); },
       {"RequestFullRefresh"}},
      {"102", kGame, false, [&] { return Record(102, block); }, {}},
      {"103", kMenu, false, [&] { return Record(103, block); }, {}},
      {"100", kGame, false, [&] { return Record(100, block); }, {}},
      {"109", kMenu, false, [&] { return Record(109, block); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slot is set again once the session object exists, so each case runs with slot 2 whatever
    // that object did to the stage.
    ScopedSession scoped(NetStage(), true, c.host);
    NetStage().localSlot = 2;
    // A new recorder drops the calls of the case before. The mode must be set after this
    // assignment, which replaces it as well.
    services = RecordingSysCommandServices();
    services.mode = c.mode;
    // Without this the 107 case would leave tick 500 in slot 4, and the 108 cases after it, also
    // from region 2, would be refused as settings sent after a report.
    for (NetSlot& slot : world.netSlots) slot.lastReportedTick = 0;  // each case before any report
    RunSysCommand(world, services, *c.record());
    EXPECT_EQ(services.calls, c.calls);
  }
}

TEST_F(SysCommandRun, TheJoinCheckGetsThePeersBlock) {
  std::vector<uint8_t> block(48);
  // The factor 7 is odd, so all 48 bytes differ even after wrapping (byte 47 is 329 - 256 = 73),
  // and a shifted or reordered block cannot compare equal.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  RunFromPeer(Record(code::kJoinCheck, block));
  EXPECT_EQ(services.checksumBlock, block);
}

TEST_F(SysCommandRun, APeerStartingTheGameKeepsTheHostsSessionRulesAndMarksTheStartOnSuccess) {
  struct Case {
    const char* name;
    ResultCode result;
    bool started;
  };
  const Case cases[] = {{"loaded", kResultOk, true}, {"load failed", kResultFail, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services = RecordingSysCommandServices();
    services.mode = kMenu;
    services.startResult = c.result;
    // Assigned, not or-ed: this removes the started flag that the "loaded" case set before the
    // "load failed" case runs.
    world.mapInfo.flags = map_info_flags::kLoadSavedGame;
    world.sessionSettings.tickWindow = 9;
    world.sessionSettings.victoryType = 4;
    // Runs during the start and overwrites the rules as a load would. Finding 9 and 4 afterwards
    // proves that they were put back, not merely left alone.
    services.duringStart = [this] {
      // The loaded game's own settings.
      world.sessionSettings.tickWindow = 2;
      world.sessionSettings.victoryType = 10;
      world.sessionSettings.inclFile = "GameLoad";
    };
    RunFromPeer(Record(code::kStartFromSettings));

    // Holds for the failed load as well: the rules return whatever the result, and only the
    // started flag depends on success.
    EXPECT_EQ(world.sessionSettings.tickWindow, 9u);
    EXPECT_EQ(world.sessionSettings.victoryType, 4);
    EXPECT_EQ(world.sessionSettings.inclFile, "GameLoad");  // the scenario part is the loaded game's
    EXPECT_EQ(world.mapInfo.flags, map_info_flags::kLoadSavedGame | (c.started ? map_info_flags::kStarted : 0u));
  }
}

TEST_F(SysCommandRun, TickReportsAndPlayerSettingsLandInTheSendersSlotAndRegion) {
  RunFromPeer(FromRegion(Record(code::kReportTick, {}, 0x12345), 2));
  // Sent from region 3, which has not reported a tick; from region 2 the settings would now be
  // refused.
  RunFromPeer(FromRegion(Record(code::kPlayerSettings, Words(0x01020304, 0xA0B0C0D0)), 3));

  // The tick is stored under the region's net slot (region 2, slot 4), the settings under the
  // region number itself.
  EXPECT_EQ(world.netSlots[4].lastReportedTick, 0x12345u);
  EXPECT_EQ(world.playerSettings[3], (PlayerSettingWords{0x01020304, 0xA0B0C0D0}));
  ASSERT_EQ(services.deliveries.size(), 0u);
  // The recorder writes the words in decimal: 0x01020304 is 16909060.
  EXPECT_EQ(services.calls,
            (Calls{"PlayerReported", "CopyPlayerSettingsToRegion(3,16909060,2695938256)", "RequestFullRefresh"}));
}

// Settings from a player who has already reported its entry would reach each machine at another
// tick: they are refused, and the region keeps what it had.
TEST_F(SysCommandRun, PlayerSettingsAfterThePlayersTickReportAreRefused) {
  RunFromPeer(FromRegion(Record(code::kReportTick, {}, 0x12345), 2));
  // Removes the report's own call, so the list below shows only what the settings did. A refusal
  // also skips the refresh.
  services.calls.clear();
  RunFromPeer(FromRegion(Record(code::kPlayerSettings, Words(5, 6)), 2));
  EXPECT_EQ(services.calls, Calls{});
}

TEST_F(SysCommandRun, ANewsItemFromAPeerIsDeliveredWithItsTexts) {
  RunFromPeer(NewsCommand(3, 11, 22));
  ASSERT_EQ(services.deliveries.size(), 1u);
  const CNewsList& item = *services.deliveries[0].item;
  EXPECT_EQ(services.deliveries[0].region, 3);
  EXPECT_EQ(item.rec.eventId, 77u);
  EXPECT_EQ(item.rec.parameters[1], 22u);
  EXPECT_EQ(item.definitionText, "definition");
  EXPECT_EQ(item.composedText, "composed");
  EXPECT_EQ(item.offerText, "");
}

TEST_F(SysCommandRun, CommandsFromPeersThatNameWhatIsNotThereAreDroppedAndChangeNothing) {
  struct Case {
    const char* name;
    int mode;
    std::function<std::unique_ptr<SysCommand>()> record;
  };
  // Overwrites one 32-bit word of a valid news payload, leaving the rest intact, so only that word
  // can cause the drop.
  auto newsWith = [this](size_t offset, uint32_t word) {
    std::unique_ptr<SysCommand> record = NewsCommand(2);
    std::memcpy(record->payload.data() + offset, &word, sizeof word);
    return record;
  };
  // Shortens payload and stated length together, so the case tests a short payload and not a
  // length mismatch.
  auto cut = [](std::unique_ptr<SysCommand> record, size_t length) {
    record->payload.resize(length);
    record->rec.payloadLength = static_cast<uint32_t>(length);
    return record;
  };
  // Several cases sit right at a limit: 175 bytes against a 176-byte news record, region 4 where 3
  // is still accepted, 7 and 9 bytes around the 8 that settings need. In 176 + 11 + 9, the last
  // two are "definition" and "composed" with their terminators, which leaves no byte for the
  // third, empty text. The 7-byte settings come in the menu, where valid ones would still cause a
  // refresh.
  const Case cases[] = {
      {"106 text offset past the payload", kGame, [&] { return newsWith(160, 5000); }},
      {"106 text offset inside the record", kGame, [&] { return newsWith(164, 100); }},
      {"106 payload shorter than the record", kGame, [&] { return cut(NewsCommand(2), 175); }},
      {"106 last text cut off", kGame, [&] { return cut(NewsCommand(2), 176 + 11 + 9); }},
      {"106 for region 0", kGame, [&] { return NewsCommand(0); }},
      {"106 for a region above the game's", kGame, [&] { return NewsCommand(4); }},
      {"107 from region 0", kGame, [&] { return FromRegion(Record(code::kReportTick, {}, 1), 0); }},
      {"107 from a region above the game's", kGame, [&] { return FromRegion(Record(code::kReportTick, {}, 1), 200); }},
      {"107 from a region whose slot is outside the table", kGame,
       [&] {
         // Region 3 itself is valid, only its slot is not. The change lasts for the remaining
         // cases, which use other regions.
         world.PlayerRegion(3)->netSlot = 32;
         return FromRegion(Record(code::kReportTick, {}, 1), 3);
       }},
      {"108 of 7 bytes", kMenu, [&] { return FromRegion(cut(Record(code::kPlayerSettings, Words(1, 2)), 7), 2); }},
      {"108 without payload", kGame, [&] { return FromRegion(Record(code::kPlayerSettings), 2); }},
      {"108 of 9 bytes", kGame,
       [&] { return FromRegion(Record(code::kPlayerSettings, std::vector<uint8_t>(9, 1)), 2); }},
      {"108 in game from a region above the game's", kGame,
       [&] { return FromRegion(Record(code::kPlayerSettings, Words(1, 2)), 200); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services = RecordingSysCommandServices();
    services.mode = c.mode;
    RunFromPeer(c.record());
    EXPECT_EQ(services.calls, Calls{});
    // Slots and settings are not reset between cases, so a stray write also fails the cases after
    // it.
    for (const NetSlot& slot : world.netSlots) EXPECT_EQ(slot.lastReportedTick, 0u);
    for (const PlayerSettingWords& words : world.playerSettings) EXPECT_EQ(words, (PlayerSettingWords{0, 0}));
    // A dropped command must still leave the queue.
    EXPECT_EQ(world.sysCommandQueue.Count(), 0);
  }
}

}  // namespace sys_command_run_test
