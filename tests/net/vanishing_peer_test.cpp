// Peers of a session over ENet whose process dies or stops without a goodbye: a host and a client in
// this process, and a third machine in a child process (this test program again, running only the
// part below that its environment names), all with a short session time-out.
// - A joiner killed once seated: the host notices within the time-out, frees the slot and tells the
//   client; both hear the player left, and their clocks are no longer held for him.
// - A joiner stopped for less than the time-out and let go on: nobody drops it, and its reports come
//   again. Stopped for longer: the host drops it, and once let go on it finds its session lost.
// - A host killed: its client finds its session lost, with "HOST CONNECTION LOST.".
// Nothing waits beyond the time-out and a bound for a loaded machine, and all close as usual.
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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/tick_reports.h"
#include "shell_support/loopback_peers.h"
#include "world/world.h"

extern char** environ;

namespace vanishing_peer_test {

using namespace std::chrono_literals;

constexpr char kPortVariable[] = "VT_VANISHING_PEER_PORT";
constexpr char kRoleVariable[] = "VT_VANISHING_PEER_ROLE";
constexpr char kTimeoutVariable[] = "VT_VANISHING_PEER_TIMEOUT";
constexpr char kChildTest[] = "VanishingPeer.ChildMachineThatTheTestStopsOrKills";
constexpr int kGhostSlot = 3;
constexpr int kLostSessionExit = 3;
// Beyond the session's time-out, what a loaded machine may add before a loss is noticed.
constexpr auto kBound = 15s;

struct Machine {
  Machine(const std::string& name, uint16_t port, uint32_t timeoutMs) : peer(name, port, world.get()) {
    peer.stage.multiplayer = true;
    peer.stage.timeouts.silenceMs = timeoutMs;
  }
  ~Machine() { peer.stage.Close(); }

  NetSlot Slot(int i) {
    const std::lock_guard<std::mutex> hold(PeersOf(peer.stage)->slotLock);
    return world->netSlots[static_cast<size_t>(i)];
  }
  uint32_t ReportedTick(int slot) {
    return std::atomic_ref<uint32_t>(world->netSlots[static_cast<size_t>(slot)].lastReportedTick).load();
  }

  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;
};

// A child process that hosts at, or joins the host at, `port` with the time-out given.
class Child {
 public:
  Child(const char* role, uint16_t port, uint32_t timeoutMs) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    variables.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
    variables.push_back(std::string(kRoleVariable) + "=" + role);
    variables.push_back(std::string(kTimeoutVariable) + "=" + std::to_string(timeoutMs));
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char* arguments[] = {program.data(), filter.data(), nullptr};
    // Its test report would only mix into this one's; its errors still show.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments, environment.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    kill(pid_, SIGCONT);
    Reap(std::chrono::milliseconds(5000));
  }
  bool started() const { return pid_ > 0; }
  void Signal(int signal) { kill(pid_, signal); }
  // Waits at most `limit` for the child's end; its exit status, or -1 while it runs.
  int Reap(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// The child's part. A joiner reports a tick every 50 ms and ends with kLostSessionExit once it finds
// its session lost; a host waits. Either is ended by the test within a minute.
TEST(VanishingPeer, ChildMachineThatTheTestStopsOrKills) {
  const char* port = std::getenv(kPortVariable);
  const char* role = std::getenv(kRoleVariable);
  const char* timeout = std::getenv(kTimeoutVariable);
  if (port == nullptr || role == nullptr || timeout == nullptr)
    GTEST_SKIP() << "runs only in the process that a session test starts and stops or kills";
  Machine child("Ghost", static_cast<uint16_t>(std::atoi(port)), static_cast<uint32_t>(std::atoi(timeout)));
  if (std::string(role) == "host") {
    ASSERT_EQ(child.peer.stage.HostSession(), kResultOk);
    std::this_thread::sleep_for(60s);
    return;
  }
  ASSERT_EQ(child.peer.JoinAt(child.peer.stage.port), kResultOk);
  const auto until = std::chrono::steady_clock::now() + 60s;
  for (uint32_t tick = 1; std::chrono::steady_clock::now() < until; ++tick) {
    if (child.peer.stage.sessionLost) _exit(kLostSessionExit);
    SendTickReport(child.peer.stage, tick);
    std::this_thread::sleep_for(50ms);
  }
}

// A host and a client here, and a joiner in a child process seated in slot 3.
class VanishingJoiner : public ::testing::Test {
 protected:
  void Seat(uint32_t timeoutMs) {
    host = std::make_unique<Machine>("Host", port, timeoutMs);
    client = std::make_unique<Machine>("Client", port, timeoutMs);
    ASSERT_EQ(host->peer.stage.HostSession(), kResultOk);
    ASSERT_EQ(client->peer.JoinAt(port), kResultOk);
    ASSERT_TRUE(client->peer.WaitFor([&] { return std::atomic_ref<int>(client->peer.stage.localSlot).load() == 2; }));
    ghost = std::make_unique<Child>("join", port, timeoutMs);
    ASSERT_TRUE(ghost->started());
    for (Machine* m : {host.get(), client.get()})
      ASSERT_TRUE(m->peer.WaitFor([&] { return m->ReportedTick(kGhostSlot) > 0; }, 20s))
          << "the joiner in the child process was never seated and heard";
  }
  bool Left(Machine& m) { return m.peer.HasNotice(net_notice::kPlayerLeft, kGhostSlot); }

  const uint16_t port = FreeUdpPort();
  std::unique_ptr<Machine> host;
  std::unique_ptr<Machine> client;
  std::unique_ptr<Child> ghost;
};

TEST_F(VanishingJoiner, AKilledPlayerIsDroppedAfterTheTimeOutAndTheOthersGoOn) {
  ASSERT_NO_FATAL_FAILURE(Seat(2000));
  ghost->Signal(SIGKILL);
  ghost->Reap(5000ms);

  // While he is seated without reporting, he holds every clock.
  constexpr uint32_t kTick = 500;
  constexpr uint32_t kWindow = 10;
  ASSERT_EQ(SendTickReport(host->peer.stage, kTick), kResultOk);
  ASSERT_EQ(SendTickReport(client->peer.stage, kTick), kResultOk);
  EXPECT_FALSE(ArePeersWithinLag(host->peer.stage, kTick, kWindow));

  for (Machine* machine : {host.get(), client.get()}) {
    SCOPED_TRACE(machine->peer.stage.playerName);
    EXPECT_TRUE(machine->peer.WaitFor([&] { return Left(*machine); }, 2000ms + kBound));
    EXPECT_EQ(machine->Slot(kGhostSlot).state, net_slot_state::kFree);
    EXPECT_TRUE(machine->peer.WaitFor([&] { return ArePeersWithinLag(machine->peer.stage, kTick, kWindow); }))
        << "the two left run on";
  }
  EXPECT_TRUE(host->peer.stage.connected);
  EXPECT_TRUE(client->peer.stage.connected);
  EXPECT_EQ(host->peer.stage.playerCount.load(), 2);
}

TEST_F(VanishingJoiner, APlayerStoppedForLessThanTheTimeOutCatchesUp) {
  ASSERT_NO_FATAL_FAILURE(Seat(6000));
  ghost->Signal(SIGSTOP);
  std::this_thread::sleep_for(2000ms);
  const uint32_t before = host->ReportedTick(kGhostSlot);
  ghost->Signal(SIGCONT);
  for (Machine* m : {host.get(), client.get()}) {
    SCOPED_TRACE(m->peer.stage.playerName);
    EXPECT_TRUE(m->peer.WaitFor([&] { return m->ReportedTick(kGhostSlot) > before + 10; }, kBound))
        << "his reports came again";
    EXPECT_FALSE(m->peer.Locked([&] { return Left(*m); }));
    EXPECT_EQ(m->Slot(kGhostSlot).state, net_slot_state::kInUse);
  }
  EXPECT_EQ(ghost->Reap(0ms), -1) << "he plays on";
}

TEST_F(VanishingJoiner, APlayerStoppedForLongerIsDroppedAndFindsItsSessionLost) {
  ASSERT_NO_FATAL_FAILURE(Seat(2000));
  ghost->Signal(SIGSTOP);
  EXPECT_TRUE(host->peer.WaitFor([&] { return Left(*host); }, 2000ms + kBound));
  EXPECT_TRUE(client->peer.WaitFor([&] { return Left(*client); }));
  ghost->Signal(SIGCONT);
  EXPECT_EQ(ghost->Reap(2000ms + kBound), kLostSessionExit) << "let go on, he knows he was dropped";
}

TEST(VanishingHost, AKilledHostLeavesItsClientWithHostConnectionLost) {
  const uint16_t port = FreeUdpPort();
  Child host("host", port, 2000);
  ASSERT_TRUE(host.started());
  Machine client("Client", port, 2000);
  ResultCode joined = kResultNoResponse;
  for (int attempt = 0; attempt < 20 && joined != kResultOk; ++attempt) joined = client.peer.JoinAt(port);
  ASSERT_EQ(joined, kResultOk);
  host.Signal(SIGKILL);
  host.Reap(5000ms);
  ASSERT_TRUE(client.peer.WaitFor([&] { return client.peer.HasNotice(net_notice::kSessionLost); }, 2000ms + kBound));
  EXPECT_FALSE(client.peer.stage.connected);
  const std::optional<SessionNotice> notice = PeersOf(client.peer.stage)->LastNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text, kHostConnectionLost) << "what the game's frame shows";
}

}  // namespace vanishing_peer_test
