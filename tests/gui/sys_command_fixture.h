#pragma once
// A game of three regions for the system-command tests, playing the program's network object's role
// (a single-player session by default) through a port that announces commands to the main pump as
// the program's does, the main pump emptied around each test, and builders of the records the tests
// post.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/net_stage.h"
#include "platform/message_pump.h"
#include "recording_sys_command_services.h"
#include "regions/command_world.h"
#include "support/recording_game_shell_port.h"
#include "world/news_list.h"
#include "world/sys_command.h"

// Records what it is asked and announces system commands with WM_APP+1 to the main pump.
class PumpAnnouncingPort : public RecordingGameShellPort {
 public:
  void AnnounceSystemCommands() override { platform::MainPump().Post(WM_APP + 1); }
};

class SysCommandTest : public ::testing::Test {
 protected:
  SysCommandTest() {
    world.net = &NetStage();
    world.SetPort(&shell);
    BuildCommandWorld(world, 3);
    platform::MainPump().Reset();
  }
  ~SysCommandTest() override {
    world.sysCommandQueue.Clear();
    platform::MainPump().Reset();
  }

  // How many WM_APP+1 wait in the main pump (taken).
  static int TakeAnnouncements() {
    int count = 0;
    WindowMessage message;
    while (platform::MainPump().Peek(&message, true))
      if (message.message == WM_APP + 1) ++count;
    return count;
  }

  std::unique_ptr<SysCommand> Record(uint32_t code, std::vector<uint8_t> payload = {}, uint32_t argument = 0) {
    std::unique_ptr<SysCommand> record = SysCommand::SysCommandWithPayload(world, code, payload);
    record->rec.argument = argument;
    return record;
  }

  // Code 106 carrying a news item for `target` whose first two parameters are given.
  std::unique_ptr<SysCommand> NewsCommand(int target, uint32_t first = 0, uint32_t second = 0) {
    CNewsList item;
    item.rec.eventId = 77;
    item.rec.targetRegion = static_cast<uint8_t>(target);
    item.rec.parameters[0] = first;
    item.rec.parameters[1] = second;
    item.definitionText = "definition";
    item.composedText = "composed";
    return Record(sys_command_code::kNews, item.ToPayload());
  }

  static std::vector<uint8_t> Words(uint32_t first, uint32_t second) {
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &first, 4);
    std::memcpy(bytes.data() + 4, &second, 4);
    return bytes;
  }

  PumpAnnouncingPort shell;
  CWorld world;
  ScopedSession session{NetStage(), false, false};
  RecordingSysCommandServices services;
};
