// Clicks dispatched through a 500-object screen read from its file, on the sample world
// "Marrowsea": each click goes through the object's input rules to the screen's action handler,
// which resolves the binding bytes (every region, value and hex code and slots 0..99 in turn), runs
// the body of the action id (empty bodies, ids without a body, ids outside the table) and the
// common exit.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/window_messages.h"
#include "shell_support/screen_harness.h"

namespace {

constexpr int kObjects = 500;
constexpr int kClicks = 10000;
constexpr uint8_t kRegionCodes[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 20};
constexpr uint8_t kValueCodes[] = {0, 1, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 'X', 'a', 'c'};
constexpr int32_t kActions[] = {154, 1, 520, 2175, 3000, 1046, 700};

FixtureScreen ClickScreen() {
  FixtureScreen screen{.name = "CLICKS"};
  for (int i = 0; i < kObjects; ++i) {
    const auto index = static_cast<size_t>(i);
    screen.objects.push_back({.name = "B" + std::to_string(i),
                              .action = kActions[index % std::size(kActions)],
                              .bindings = {kRegionCodes[index % std::size(kRegionCodes)],
                                           kValueCodes[index % std::size(kValueCodes)], static_cast<uint8_t>(i % 4),
                                           static_cast<uint8_t>(i % 100)},
                              .value = i % 9});
  }
  return screen;
}

void BM_ClickDispatch(benchmark::State& state) {
  ScreenHarness h;
  h.Write(ClickScreen());
  h.Open("CLICKS");
  h.TakeRefresh();
  std::vector<std::string> names;
  for (int i = 0; i < kObjects; ++i) names.push_back("B" + std::to_string(i));
  std::vector<Cobjects*> objects;
  for (const std::string& name : names) objects.push_back(&h.Object("CLICKS", name));
  size_t next = 0;
  for (auto _ : state) {
    Cobjects& object = *objects[next];
    object.OnMouseButton(WM_LBUTTONDOWN, MK_LBUTTON, 50, 50);
    object.OnMouseButton(WM_LBUTTONUP, 0, 50, 50);
    next = next + 1 == objects.size() ? 0 : next + 1;
  }
  // Action 154 refreshes: a dispatch that never ran would leave no request.
  if (!h.TakeRefresh()) state.SkipWithError("no click reached the action dispatch");
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_ClickDispatch)->Iterations(kClicks)->Unit(benchmark::kMicrosecond);

}  // namespace
