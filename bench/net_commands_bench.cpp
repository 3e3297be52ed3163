// Game commands between two machines of a session in one process: the host posts a command (its
// working pass, the sequence stamp and the queue), the record is encoded and handed to the
// in-process loopback, and the client's intake rebuilds, checks and queues it. Reported as
// commands per second, each posted on one machine and queued on the other; the client's queue is
// emptied every batch. The transport between two processes comes with the session layer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>

#include "net/loopback_session.h"
#include "regions/command_codes.h"
#include "regions/game_command.h"
#include "support/sample_world.h"
#include "world/world.h"

namespace {

constexpr int kBatch = 1000;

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
    for (int i = 0; i < kBatch; ++i)
      CGameCommand::Post(host, CGameCommand::InitLocal(host, command_code::kInterfaceNoEffect), true);
    session.Pump();
    commands += kBatch;
    state.PauseTiming();
    if (client.commandQueue.Count() != kBatch) state.SkipWithError("a command did not arrive");
    // Both queues start empty again and the host's numbers from the start, so no counter runs out.
    host.commandQueue.Clear();
    client.commandQueue.Clear();
    host.PlayerRegion(1)->commandSequence = 0;
    client.PlayerRegion(1)->commandSequence = 0;
    session[0].port.Clear();
    state.ResumeTiming();
  }
  state.counters["commands_per_second"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_CommandsThroughTheLoopback)->Unit(benchmark::kMillisecond);

}  // namespace
