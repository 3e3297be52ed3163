// System commands received from a peer (message 0x20002): the intake rebuilds and checks them and
// queues them; then the queue is drained on this thread, each code checking its payload before use.
// The subsystems behind the codes are a quiet double: what is fuzzed is the record, its checks and
// the news payload reader. The window's message pump that each post feeds is emptied after each
// input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "gui/gui_manager.h"
#include "gui/sys_command_intake.h"
#include "gui/sys_command_services.h"
#include "gui/sys_commands.h"
#include "platform/message_pump.h"
#include "regions/news_list.h"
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
  void CopyPlayerSettingsToRegion(CRegion&, const PlayerSettingWords&) override {}
};

// Two active regions on a small map, region 1 played here.
void BuildWorld(CWorld& world) {
  world.Reset();
  world.AllocateMap(4, 4, 0);
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = 2;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  static QuietServices services;
  static const bool built = (BuildWorld(world), true);
  (void)built;
  ReceiveSysCommandMessage(world, std::span<const uint8_t>(data, size));
  DrainSysCommands(world, services);
  // Every post announces itself to the window's message pump, which no window drains here.
  platform::MainPump().Reset();
  return 0;
}
