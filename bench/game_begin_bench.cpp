// A game's begin, from nothing to the session's threads parked and waiting: on the sample game (the
// content's scenario loaded, set up, its session started and its first day run) and on the large
// generated world (1,000 x 500, 200 regions; made outside the timing, then set up, its session
// started with 201 AI threads and its first day run). The threads are stopped and joined outside the
// timing. Aims: the sample game under 100 ms, the large world under 1 s.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/generated_world.h"
#include "platform/message_pump.h"
#include "sim/first_day.h"
#include "sim/game_session.h"
#include "support/scoped_current_folder.h"
#include "support/threading_game_shell_port.h"
#include "world/world.h"

namespace {

void BM_BeginSampleGame(benchmark::State& state) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  const std::string name = "Marrowsea";
  for (auto _ : state) {
    CWorld world;
    ThreadingGameShellPort port;
    world.SetPort(&port);
    std::memcpy(world.mapInfo.mapName, name.data(), name.size());
    if (BeginGame(world, false).result < 0) state.SkipWithError("the sample game did not begin");
    state.PauseTiming();
    port.StopSessionThreads();
    world.SetPort(nullptr);
    state.ResumeTiming();
  }
  platform::MainPump().Reset();
}
BENCHMARK(BM_BeginSampleGame)->Unit(benchmark::kMillisecond);

void BM_BeginLargeWorld(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CWorld> world = MakeLargeWorld();
    world->gameState.sweepStepsPerTick = 0;
    ThreadingGameShellPort port;
    world->SetPort(&port);
    state.ResumeTiming();
    if (StartGameSession(*world, true, false, false, false) < 0) state.SkipWithError("the session did not start");
    RunFirstDay(*world);
    state.PauseTiming();
    port.StopSessionThreads();
    world->SetPort(nullptr);
    world.reset();
    state.ResumeTiming();
  }
  platform::MainPump().Reset();
}
BENCHMARK(BM_BeginLargeWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
