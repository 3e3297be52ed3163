// System commands received from a peer (message 0x20002): the intake rebuilds and checks them and
// queues them; then the queue is drained on this thread, each code checking its payload before use.
// The subsystems behind the codes are a quiet double: what is fuzzed is the record, its checks and
// the news payload reader. The window's message pump is emptied after each input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz_world.h"
#include "gui/gui_manager.h"
#include "gui/sys_command_services.h"
#include "gui/sys_commands.h"
#include "platform/message_pump.h"
#include "regions/sys_command_intake.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

class QuietServices : public SysCommandServices {
 public:
  int GuiMode() override { return CGuiManager::kModeGame; }
  void RequestFullRefresh() override {}
  void CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize>) override {}
  void SendChatLine(int, uint32_t, const std::string&) override {}
  ResultCode StartGameFromSettings() override { return kResultOk; }
  void BeginGame() override {}
  void DeliverNews(std::unique_ptr<CNewsList>, int) override {}
  void PlayerReported() override {}
  void CopyPlayerSettingsToRegion(CRegion&, const PlayerSettingWords&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  static QuietServices services;
  static const bool built = (BuildTwoRegionWorld(world), true);
  (void)built;
  ReceiveSysCommandMessage(world, std::span<const uint8_t>(data, size));
  DrainSysCommands(world, services);
  // Nothing drains the window's message pump here: whatever a code posts to it must not pile up.
  platform::MainPump().Reset();
  return 0;
}
