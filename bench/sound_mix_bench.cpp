// The cost of sound with 32 effects playing at once: the mixer's audio thread mixing them and the
// sound worker starting them over from its queue, on SDL's disk driver writing to /dev/null at the
// device's own pace. Each iteration is 250 ms of playing; its reported time is the processor time
// the process used in it, and "core_share" that time as a share of one core (the goal: below 2 %).
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_system.h"

namespace {

constexpr int kSounds = 32;
constexpr auto kWindow = std::chrono::milliseconds(250);
constexpr auto kRequestPeriod = std::chrono::milliseconds(100);

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

void BM_SoundMixThirtyTwoSounds(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  CSoundSystem sound;
  if (sound.Init() != 0) {
    state.SkipWithError("no disk audio driver");
    return;
  }
  // The longer effects (0.3 to 0.6 s), so that each is still playing when it is asked for again.
  const char* files[] = {"SOUNDS\\Military\\002.WAV", "SOUNDS\\Military\\003.WAV", "SOUNDS\\Military\\004.WAV",
                         "SOUNDS\\Military\\005.WAV", "SOUNDS\\Military\\006.WAV", "SOUNDS\\UI\\014.WAV",
                         "SOUNDS\\UI\\015.WAV",       "SOUNDS\\UI\\047.WAV"};
  std::vector<std::unique_ptr<CSoundSample>> samples;
  for (int i = 0; i < kSounds; ++i)
    samples.push_back(sound.LoadSound((std::string(VT_SOURCE_CONTENT_DIR) + "/" + files[i % 8]).c_str()));
  const auto requestAll = [&] {
    for (auto& sample : samples) sound.PlaySound(sample.get(), true, 0.5f);
  };
  requestAll();
  std::this_thread::sleep_for(kRequestPeriod);
  int playing = 0;
  double total = 0.0;
  for (auto _ : state) {
    const double before = ProcessSeconds();
    const auto end = std::chrono::steady_clock::now() + kWindow;
    while (std::chrono::steady_clock::now() < end) {
      requestAll();
      std::this_thread::sleep_for(kRequestPeriod);
    }
    playing = Mix_Playing(-1);
    const double used = ProcessSeconds() - before;
    state.SetIterationTime(used);
    total += used;
  }
  const double windows = static_cast<double>(state.iterations()) * std::chrono::duration<double>(kWindow).count();
  state.counters["core_share"] = total / windows * 100.0;  // per cent of one core
  state.counters["playing"] = playing;
  samples.clear();
  sound.Shutdown();
}
BENCHMARK(BM_SoundMixThirtyTwoSounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
