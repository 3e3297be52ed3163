// Game commands between two machines of a session in one process: the host posts a command (its
// working pass, the sequence stamp and the queue), the record is encoded and carried to the client,
// whose intake rebuilds, checks and queues it. Reported as commands per second, each posted on one
// machine and queued on the other; both queues are emptied every batch.
//
// - CommandsThroughTheLoopback: carried by the in-process loopback of the tests (no transport).
// - CommandsOverEnet: carried by ENet on 127.0.0.1 between two network objects in this process,
//   each with its own world and service thread: the host's sends go through its service thread,
//   the client's service thread takes them in; the batch counts once the client queued them all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "net/game_messages.h"
#include "net/loopback_session.h"
#include "shell_support/loopback_peers.h"
#include "support/sample_world.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

constexpr int kBatch = 1000;

void ReportRate(benchmark::State& state, int64_t commands) {
  state.counters["commands_per_second"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Posts a batch of commands on the sender's world.
void PostBatch(CWorld& sender, int batch) {
  for (int i = 0; i < batch; ++i)
    CGameCommand::Post(sender, CGameCommand::InitLocal(sender, command_code::kInterfaceNoEffect), true);
}

// Checks that the receiver queued the whole batch; then both queues start empty again and the
// sender's numbers from the start, so no counter runs out.
void StartAgain(benchmark::State& state, CWorld& sender, CWorld& receiver, int batch) {
  if (receiver.commandQueue.Count() != batch) state.SkipWithError("a command did not arrive");
  sender.commandQueue.Clear();
  receiver.commandQueue.Clear();
  sender.PlayerRegion(1)->commandSequence = 0;
  receiver.PlayerRegion(1)->commandSequence = 0;
}

void BM_CommandsThroughTheLoopback(benchmark::State& state) {
  LoopbackSession session(2, BuildSampleWorld);
  session.Host();
  session.Join(1);
  session.Pump();
  CWorld& host = *session[0].world;
  CWorld& client = *session[1].world;
  host.gameState.localSlot = 1;
  client.gameState.localSlot = 2;
  host.commandQueue.Clear();
  client.commandQueue.Clear();
  int64_t commands = 0;
  for (auto _ : state) {
    PostBatch(host, kBatch);
    session.Pump();
    commands += kBatch;
    state.PauseTiming();
    StartAgain(state, host, client, kBatch);
    session[0].port.Clear();
    state.ResumeTiming();
  }
  ReportRate(state, commands);
}
BENCHMARK(BM_CommandsThroughTheLoopback)->Unit(benchmark::kMillisecond);

// A world's commands leave through its machine's network object, as the program's port sends them.
class SessionPort final : public NullGameShellPort {
 public:
  explicit SessionPort(CNetStage& stage) : stage_(stage) {}
  void SendToPeers(uint32_t target, std::span<const uint8_t> message) override {
    SendCommandMessage(stage_, message, target);
  }

 private:
  CNetStage& stage_;
};

struct EnetMachine {
  EnetMachine(const std::string& name, uint16_t port) : peer(name, port, world.get()) {
    BuildSampleWorld(*world);
    world->SetPort(&shell);
    peer.stage.multiplayer = true;
  }
  ~EnetMachine() {
    peer.stage.Close();
    world->SetPort(nullptr);
  }

  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;
  SessionPort shell{peer.stage};
};

void BM_CommandsOverEnet(benchmark::State& state) {
  const uint16_t port = FreeUdpPort();
  EnetMachine host("Host", port);
  EnetMachine client("Client", port);
  if (host.peer.stage.HostSession() != kResultOk || client.peer.JoinAt(port) != kResultOk ||
      !client.peer.WaitFor([&] { return std::atomic_ref<int>(client.peer.stage.localSlot).load() == 2; }))
    return state.SkipWithError("the session over ENet did not start");
  CWorld& sender = *host.world;
  CWorld& receiver = *client.world;
  sender.gameState.localSlot = 1;
  receiver.gameState.localSlot = 2;
  sender.commandQueue.Clear();
  receiver.commandQueue.Clear();
  const int batch = static_cast<int>(state.range(0));
  int64_t commands = 0;
  for (auto _ : state) {
    PostBatch(sender, batch);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (receiver.commandQueue.Count() < batch && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    commands += batch;
    state.PauseTiming();
    StartAgain(state, sender, receiver, batch);
    state.ResumeTiming();
  }
  ReportRate(state, commands);
}
BENCHMARK(BM_CommandsOverEnet)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
