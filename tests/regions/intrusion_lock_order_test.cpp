// A region that answers an intrusion by war posts its declaration from a unit's turn, inside the
// simulation lock, while posting threads send their commands and the drain looks for due ones. The
// post takes the command-queue lock inside the simulation lock, which the lock order allows, and
// never while the turn holds the units or hex-chain lock: nothing waits on anything in a cycle
// (ThreadSanitizer reports any inversion of the order).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "command_world.h"
#include "regions/command_drain.h"
#include "world/command_codes.h"
#include "world/command_queue.h"

namespace intrusion_lock_order_test {

constexpr int kIntruder = 2;
constexpr uint32_t kAnswerIncidentsByWar = 0x80000000u;  // policy row mask
constexpr int kIntrusionOnGround = 2;                    // incident kind: a unit stands on the ground
constexpr uint32_t kUnitId = 77;
constexpr int kRounds = 200;

TEST(IntrusionLockOrder, AWarDeclarationPostedFromInsideTheSimulationLockKeepsTheLockOrder) {
  CWorld world;
  BuildCommandWorld(world, 3);
  CRegion& host = *world.PlayerRegion(1);
  host.confirmed.policyRows[kIntruder].mask |= kAnswerIncidentsByWar;
  host.working.policyRows[kIntruder].mask |= kAnswerIncidentsByWar;
  AddCommandUnit(world, kUnitId, 1, 9, 0);

  std::atomic<int> declared = 0;
  std::thread simulation([&] {
    for (int round = 0; round < kRounds; ++round) {
      {
        // A unit turn: inside the simulation lock, holding no finer lock when the region reacts.
        std::lock_guard<std::recursive_mutex> tick(world.Lock(WorldLock::kSimulation));
        {
          // Each round is a fresh intrusion: the declaration of the last one is forgotten.
          std::lock_guard<std::recursive_mutex> copy(host.WorkingCopyLock());
          host.working.warSet.Remove(kIntruder);
        }
        declared += host.OnMilitaryIncident(world, kIntruder, kIntrusionOnGround, 0);
        // The rest of the turn takes the units lock on its own (its working blocks follow).
        std::lock_guard<std::recursive_mutex> units(world.Lock(WorldLock::kUnits));
      }
      DrainCommandQueue(world);  // between ticks: the queue, then the simulation lock, one at a time
    }
  });
  std::thread poster([&] {
    // The window thread orders the unit meanwhile: the queue lock, then the units lock.
    for (int round = 0; round < kRounds; ++round) {
      auto command = CGameCommand::Init(world, command_code::kSetOrderByte43, 1);
      command->rec.arg1 = static_cast<int32_t>(kUnitId);
      command->rec.arg2 = round % 200;
      CGameCommand::Post(world, std::move(command), true);
    }
  });
  simulation.join();
  poster.join();
  EXPECT_EQ(declared.load(), kRounds);
  int declarations = 0;
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    declarations += command.rec.code == command_code::kDeclareWar && command.rec.arg1 == kIntruder;
    return true;
  });
  EXPECT_EQ(declarations, kRounds) << "each reaction posted its declaration; none is due yet";
  EXPECT_EQ(world.commandQueue.Count(), 2 * kRounds);
}

}  // namespace intrusion_lock_order_test
