// The join check as system command 101 between two machines: the sender's checksum block travels as
// the command's payload and the receiver announces each differing file in the chat, in the localised
// words, from its own network slot.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "gui/gui_manager.h"
#include "gui/subsystem_sys_command_services.h"
#include "gui/sys_commands.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "support/recording_game_shell_port.h"
#include "world/file_checksums.h"
#include "world/post_file_checksums.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace join_check_command_test {

class JoinCheckCommand : public ::testing::Test {
 protected:
  JoinCheckCommand() {
    for (CWorld* world : {&host, &joining}) {
      world->gameState.fileChecksum = 0x1234;
      world->header.fileChecksum = 0x5678;
    }
    std::array<std::string, 100>& phrases = LocalTexts().localphrases;
    phrases[kFileMismatchPhrase] = "file %s differs";
    phrases[kVersionMismatchPhrase] = "versions differ";
    phrases[kJoinCheckNoticePhrase] = "check damaged";
    // The program's network object plays the host's world (its chat log receives the lines). The
    // network slot and the region played differ, as they may in a session.
    AttachSession(NetStage(), host);
    host.Net().localSlot = 3;
    host.gameState.localSlot = 1;
  }
  ~JoinCheckCommand() override {
    NetStage().localSlot = 0;
    DetachSession(NetStage());
    for (int phrase : {kFileMismatchPhrase, kVersionMismatchPhrase, kJoinCheckNoticePhrase})
      LocalTexts().localphrases[phrase].clear();
  }

  // The chat lines ("slot <sender>: <text>", one a line) of running the payload on the host.
  std::string ChatOf(const std::vector<uint8_t>& payload) {
    const std::unique_ptr<SysCommand> command =
        SysCommand::SysCommandWithPayload(joining, sys_command_code::kJoinCheck, payload);
    SubsystemSysCommandServices services(host);
    const int mode = GuiManager().mode;
    GuiManager().mode = CGuiManager::kModeGame;  // the check runs in a game
    SessionPeers& peers = *PeersOf(NetStage());
    peers.chat.Clear();
    RunSysCommand(host, services, *command);
    GuiManager().mode = mode;
    std::string lines;
    for (const ChatLine& line : peers.chat.Lines())
      lines += "slot " + std::to_string(line.senderSlot) + ": " + line.text + "\n";
    return lines;
  }
  std::string ChatOfJoiningBlock() {
    const FileChecksumBlock block = BuildFileChecksumBlock(joining, false);
    std::vector<uint8_t> payload(sizeof block);
    std::memcpy(payload.data(), &block, sizeof block);
    return ChatOf(payload);
  }

  CWorld host, joining;
};

TEST_F(JoinCheckCommand, MatchingFilesSayNothingAndEachDifferingFileIsNamed) {
  EXPECT_EQ(ChatOfJoiningBlock(), "");

  joining.header.fileChecksum ^= 1;
  joining.gameState.dataChecksums[2] ^= 1;
  EXPECT_EQ(ChatOfJoiningBlock(), "slot 3: file MAP differs\nslot 3: file UNI differs\n");
}

TEST_F(JoinCheckCommand, ABlockOfTheWrongSizeIsAnnouncedFromTheSameSlot) {
  EXPECT_EQ(ChatOf(std::vector<uint8_t>(47)), "slot 3: check damaged\n");
}

// A machine posts its block to every peer (and queues nothing); the peer that receives it names the
// differing file. The saved-game form carries the save's fingerprint instead of the scenario files.
TEST_F(JoinCheckCommand, APostedBlockReachesEveryPeerInItsForm) {
  RecordingGameShellPort port;
  joining.SetPort(&port);
  joining.header.fileChecksum ^= 1;
  joining.saveHeader.fingerprint = 77;
  for (bool savedGame : {false, true}) {
    SCOPED_TRACE(savedGame);
    port.Clear();
    PostFileChecksums(joining, savedGame);
    const std::vector<RecordingGameShellPort::SentMessage> sent = port.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].targetPlayer, 0u) << "to every peer";
    const std::unique_ptr<SysCommand> received = SysCommand::FromMessage(sent[0].message, nullptr);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->rec.code, sys_command_code::kJoinCheck);
    FileChecksumBlock block;
    ASSERT_EQ(received->payload.size(), sizeof block);
    std::memcpy(&block, received->payload.data(), sizeof block);
    EXPECT_EQ(block.map, savedGame ? 0u : joining.header.fileChecksum);
    EXPECT_EQ(block.saveFingerprint, savedGame ? 77u : 0u);
    EXPECT_EQ(ChatOf(received->payload), savedGame ? "slot 3: file Save Game differs\n"
                                                   : "slot 3: file MAP differs\n");
  }
  EXPECT_EQ(joining.sysCommandQueue.Count(), 0);
  joining.SetPort(nullptr);
}

}  // namespace join_check_command_test
