// System commands through the queue as the window thread sees them: a batch is posted (or received
// from a peer as message bytes) on a world with the program's port, then the window thread takes the
// main pump's messages and drains on each WM_APP+1. Reported as commands per second, each posted and
// run once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/program_game_shell_port.h"
#include "gui/gui_manager.h"
#include "gui/subsystem_sys_command_services.h"
#include "gui/sys_commands.h"
#include "platform/message_pump.h"
#include "regions/sys_command_intake.h"
#include "world/news_list.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 8;
constexpr int kBatch = 1000;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->SetPort(&ProgramShellPort());
  world->Reset();
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->netSlot = static_cast<uint32_t>(number);
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = kRegions;
  return world;
}

// The window thread's part: every waiting message taken, a drain on each announcement.
void PumpAndDrain(CWorld& world, SysCommandServices& services) {
  WindowMessage message;
  while (platform::MainPump().Peek(&message, true))
    if (message.message == WM_APP + 1) DrainSysCommands(world, services);
}

void BM_PostAndDrainTickReports(benchmark::State& state) {
  std::unique_ptr<CWorld> world = MakeWorld();
  SubsystemSysCommandServices services(*world);
  platform::MainPump().Reset();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      auto record = std::make_unique<SysCommand>(*world, sys_command_code::kReportTick);
      record->rec.senderRegion = static_cast<uint8_t>(1 + i % kRegions);
      record->rec.argument = static_cast<uint32_t>(i);
      SysCommand::Post(*world, std::move(record), false);
    }
    PumpAndDrain(*world, services);
  }
  benchmark::DoNotOptimize(world->netSlots[1].lastReportedTick);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndDrainTickReports);

void BM_ReceiveAndDrainNewsItems(benchmark::State& state) {
  std::unique_ptr<CWorld> world = MakeWorld();
  SubsystemSysCommandServices services(*world);
  platform::MainPump().Reset();
  GuiManager().mode = CGuiManager::kModeGame;  // news items run in game only
  CNewsList item;
  item.rec.targetRegion = 2;
  item.definitionText = "The %s have signed a treaty with the %s.";
  item.composedText = "The Northern League have signed a treaty with the Coastal Union.";
  const std::vector<uint8_t> message =
      SysCommand::SysCommandWithPayload(*world, sys_command_code::kNews, item.ToPayload())->ToMessage();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) ReceiveSysCommandMessage(*world, message);
    PumpAndDrain(*world, services);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ReceiveAndDrainNewsItems);

}  // namespace
