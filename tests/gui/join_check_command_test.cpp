// The join check as system command 101 between two machines: the sender's checksum block travels as
// the command's payload and the receiver announces each differing file in the chat.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/subsystem_sys_command_services.h"
#include "gui/sys_commands.h"
#include "regions/sys_command.h"
#include "world/file_checksums.h"
#include "world/world.h"

namespace {

std::string ChatOfJoinCheck(CWorld& sender, CWorld& receiver) {
  const FileChecksumBlock block = BuildFileChecksumBlock(sender, false);
  std::vector<uint8_t> payload(sizeof block);
  std::memcpy(payload.data(), &block, sizeof block);
  const std::unique_ptr<SysCommand> command =
      SysCommand::SysCommandWithPayload(sender, sys_command_code::kJoinCheck, payload);
  SubsystemSysCommandServices services(receiver);
  const int mode = GuiManager().mode;
  GuiManager().mode = CGuiManager::kModeGame;  // the check runs in a game
  testing::internal::CaptureStderr();
  RunSysCommand(receiver, services, *command);
  GuiManager().mode = mode;
  return testing::internal::GetCapturedStderr();
}

TEST(JoinCheckCommand, MatchingFilesSayNothingAndEachDifferingFileIsNamed) {
  CWorld host, joining;
  for (CWorld* world : {&host, &joining}) {
    world->gameState.fileChecksum = 0x1234;
    world->header.fileChecksum = 0x5678;
  }
  EXPECT_EQ(ChatOfJoinCheck(joining, host), "");

  joining.header.fileChecksum ^= 1;
  joining.gameState.dataChecksums[2] ^= 1;
  const std::string chat = ChatOfJoinCheck(joining, host);
  EXPECT_NE(chat.find("\"MAP\""), std::string::npos) << chat;
  EXPECT_NE(chat.find("\"UNI\""), std::string::npos) << chat;
  EXPECT_EQ(chat.find("\"GAM\""), std::string::npos) << chat;
  EXPECT_EQ(chat.find("\"TER\""), std::string::npos) << chat;
}

}  // namespace
