// The queue runs system commands on the draining (window) thread, in post order, each once, also
// those posted from other threads or by a command while it runs.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "gui/sys_commands.h"
#include "support/hang_watch.h"
#include "sys_command_fixture.h"
#include "world/sys_command_queue.h"

namespace sys_command_queue_test {

using SysCommandQueue = SysCommandTest;

// The (first, second) parameters of the news items delivered, in delivery order.
std::vector<std::pair<uint32_t, uint32_t>> Delivered(const RecordingSysCommandServices& services) {
  std::vector<std::pair<uint32_t, uint32_t>> delivered;
  for (const auto& delivery : services.deliveries)
    delivered.emplace_back(delivery.item->rec.parameters[0], delivery.item->rec.parameters[1]);
  return delivered;
}

TEST_F(SysCommandQueue, CommandsPostedFromSeveralThreadsRunOnTheWindowThreadInPostOrderNoneLost) {
  HangWatch watch;
  watch.Step("posting from four threads while the window thread drains");
  constexpr uint32_t kThreads = 4;
  constexpr uint32_t kPerThread = 400;
  std::vector<std::thread> posters;
  for (uint32_t thread = 0; thread < kThreads; ++thread)
    posters.emplace_back([this, thread] {
      for (uint32_t i = 0; i < kPerThread; ++i) SysCommand::Post(world, NewsCommand(1, thread, i), false);
    });

  // The window thread: take messages and drain on each WM_APP+1 until everything ran.
  while (services.deliveries.size() < kThreads * kPerThread) {
    WindowMessage message;
    ASSERT_TRUE(platform::MainPump().Get(message));
    if (message.message == WM_APP + 1) DrainSysCommands(world, services);
  }
  for (std::thread& poster : posters) poster.join();

  std::vector<uint32_t> next(kThreads, 0);
  for (const auto& delivery : services.deliveries) {
    EXPECT_EQ(delivery.thread, std::this_thread::get_id());
    const uint32_t thread = delivery.item->rec.parameters[0];
    ASSERT_LT(thread, kThreads);
    EXPECT_EQ(delivery.item->rec.parameters[1], next[thread]++) << "thread " << thread;
  }
  EXPECT_EQ(next, std::vector<uint32_t>(kThreads, kPerThread));
  EXPECT_EQ(world.sysCommandQueue.Count(), 0);
}

TEST_F(SysCommandQueue, ACommandPostedWhileDrainingRunsInTheSameDrainAfterThoseBeforeIt) {
  services.duringDelivery = [this](const CNewsList& item) {
    if (item.rec.parameters[0] == 1) SysCommand::Post(world, NewsCommand(1, 3), false);
  };
  SysCommand::Post(world, NewsCommand(1, 1), false);
  SysCommand::Post(world, NewsCommand(1, 2), false);

  DrainSysCommands(world, services);

  EXPECT_EQ(Delivered(services), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(world.sysCommandQueue.Count(), 0);
  // Three announcements wait; the queue they announce is already empty.
  EXPECT_EQ(TakeAnnouncements(), 3);
  DrainSysCommands(world, services);
  EXPECT_EQ(services.deliveries.size(), 3u);
}

TEST_F(SysCommandQueue, ADrainCalledFromARunningCommandRunsNothingTwice) {
  // A command that pumps window messages (a loading screen) reaches the drain again.
  bool nested = false;
  services.duringDelivery = [&](const CNewsList&) {
    if (std::exchange(nested, true)) return;
    DrainSysCommands(world, services);
  };
  SysCommand::Post(world, NewsCommand(1, 1), false);
  SysCommand::Post(world, NewsCommand(1, 2), false);

  DrainSysCommands(world, services);

  EXPECT_EQ(Delivered(services), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}, {2, 0}}));
  EXPECT_EQ(world.sysCommandQueue.Count(), 0);
}

}  // namespace sys_command_queue_test
