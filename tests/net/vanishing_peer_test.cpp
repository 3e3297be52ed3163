// A peer of a session over ENet whose process dies without a goodbye: a host and a client in this
// process, a third player in a child process (this test program again, running only the joiner
// below) that is killed once seated. The host notices within ENet's time-out, frees the slot and
// tells the client; both hear the player left, and their clocks are no longer held for him: the
// reports of the two left are enough for the lag test. Nothing waits for the dead peer, and both
// close as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/tick_reports.h"
#include "shell_support/loopback_peers.h"
#include "world/world.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr char kPortVariable[] = "VT_VANISHING_PEER_PORT";
constexpr char kJoinerTest[] = "VanishingPeer.JoinerThatTheTestKills";
constexpr int kGhostSlot = 3;
// ENet drops a peer that acknowledges nothing after 5 to 30 s; a little more for a loaded machine.
constexpr auto kTimeOut = 45s;

struct Machine {
  Machine(const std::string& name, uint16_t port) : peer(name, port, world.get()) { peer.stage.multiplayer = true; }
  ~Machine() { peer.stage.Close(); }

  NetSlot Slot(int i) {
    const std::lock_guard<std::mutex> hold(PeersOf(peer.stage)->slotLock);
    return world->netSlots[static_cast<size_t>(i)];
  }

  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;
};

// This test program again, running the joiner only, told the port in its environment.
pid_t SpawnJoiner(uint16_t port) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  variables.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = std::string("--gtest_filter=") + kJoinerTest;
  char* arguments[] = {program.data(), filter.data(), nullptr};
  // Its test report would only mix into this one's; its errors still show.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

}  // namespace

// The child's part: join the session and wait to be killed (a minute at most).
TEST(VanishingPeer, JoinerThatTheTestKills) {
  const char* port = std::getenv(kPortVariable);
  if (port == nullptr) GTEST_SKIP() << "runs only in the process the session test starts and kills";
  RecordingPeer ghost("Ghost", static_cast<uint16_t>(std::atoi(port)));
  ASSERT_EQ(ghost.JoinAt(static_cast<uint16_t>(std::atoi(port))), kResultOk);
  std::this_thread::sleep_for(60s);
}

TEST(VanishingPeer, ThePeersNoticeAKilledPlayerFreeHisSlotAndGoOn) {
  const uint16_t port = FreeUdpPort();
  Machine host("Host", port);
  Machine client("Client", port);
  ASSERT_EQ(host.peer.stage.HostSession(), kResultOk);
  ASSERT_EQ(client.peer.JoinAt(port), kResultOk);
  ASSERT_TRUE(client.peer.WaitFor([&] { return std::atomic_ref<int>(client.peer.stage.localSlot).load() == 2; }));

  const pid_t ghost = SpawnJoiner(port);
  ASSERT_GT(ghost, 0);
  const bool seated = host.peer.WaitFor([&] { return host.Slot(kGhostSlot).state == net_slot_state::kInUse; }, 20s) &&
                      client.peer.WaitFor([&] { return client.Slot(kGhostSlot).state == net_slot_state::kInUse; });
  kill(ghost, SIGKILL);
  int status = 0;
  waitpid(ghost, &status, 0);
  ASSERT_TRUE(seated) << "the joiner in the child process was never seated";

  // While he is seated without reporting, he holds every clock.
  constexpr uint32_t kTick = 500;
  constexpr uint32_t kWindow = 10;
  ASSERT_EQ(SendTickReport(host.peer.stage, kTick), kResultOk);
  ASSERT_EQ(SendTickReport(client.peer.stage, kTick), kResultOk);
  EXPECT_FALSE(ArePeersWithinLag(host.peer.stage, kTick, kWindow));

  for (Machine* machine : {&host, &client}) {
    SCOPED_TRACE(machine->peer.stage.playerName);
    EXPECT_TRUE(
        machine->peer.WaitFor([&] { return machine->peer.HasNotice(net_notice::kPlayerLeft, kGhostSlot); }, kTimeOut));
    EXPECT_EQ(machine->Slot(kGhostSlot).state, net_slot_state::kFree);
    EXPECT_TRUE(machine->peer.WaitFor([&] { return ArePeersWithinLag(machine->peer.stage, kTick, kWindow); }))
        << "the two left run on";
  }
  EXPECT_TRUE(host.peer.stage.connected);
  EXPECT_TRUE(client.peer.stage.connected);
  EXPECT_EQ(host.peer.stage.playerCount.load(), 2);
}
