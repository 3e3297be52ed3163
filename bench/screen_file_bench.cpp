// Loading and resolving a screen file of 2,000 objects of every class, and saving it again, in
// milliseconds per screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "gui/gui_object_factory.h"
#include "gui/hap_files.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "platform/folders.h"

namespace {

// Builds a synthetic screen in memory, saves it once, then times reading it, saving it and doing
// both. WriteBigScreen writes it as "BIG", and the benchmarks get it back through FindHap on a
// ScreenList pointed at the same folder. ScreenFolder owns that folder and is declared first in
// each benchmark, so the files outlast the screens read from them. A failed setup is reported with
// SkipWithError, after which the timing loop is not entered.
constexpr int kObjects = 2000;
constexpr int kPanels = 40;
constexpr int kClassTypes[] = {0, 1, 3, 6, 17, 19, 20, 21, 23};

// The process id in the name keeps simultaneous runs apart. Benchmarks in one process share the
// path, which works because they run in turn and each removes its folder on leaving.
class ScreenFolder {
 public:
  ScreenFolder() : path_(platform::TemporaryFolder() / ("vt-bench-screens-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScreenFolder() {
    // With an error_code a failed removal is reported instead of thrown; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// "BIG": a root with kPanels panels, the other objects spread over them, every class in turn.
bool WriteBigScreen(const std::string& folder) {
  ScreenList list;
  list.folder = folder;
  CHap screen(list, "BIG");
  screen.SetRoot(CreateGuiObject(0).release());
  screen.root->rect = {0, 0, 1024, 768};
  Cobjects* panels[kPanels];
  int made = 1;
  for (Cobjects*& panel : panels) {
    panel = screen.root->AddChild(CreateGuiObject(1).release());
    panel->rect = {made % 8 * 120, made % 5 * 150, made % 8 * 120 + 110, made % 5 * 150 + 140};
    ++made;
  }
  // made already counts the root and the panels, so it starts at 41 and 1,959 objects follow: 49
  // in each of the first 39 panels, 48 in the last. Nine classes and 40 panels share no factor, so
  // every panel gets every class.
  for (int i = 0; made < kObjects; ++i, ++made) {
    Cobjects* object =
        panels[i % kPanels]->AddChild(CreateGuiObject(kClassTypes[i % std::size(kClassTypes)]).release());
    object->name = "Object" + std::to_string(made);
    object->rect = {i % 10 * 10, i % 13 * 10, i % 10 * 10 + 30, i % 13 * 10 + 12};
    object->toolTips[0] = "Tooltip of object " + std::to_string(made);
    object->action = i;
    if (auto* text = dynamic_cast<Cobstring*>(object)) text->SetTexts("Some text", nullptr, nullptr, 32, 0);
  }
  // One walk over the finished tree sets the owner, so objects added after it would be missed.
  screen.root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& o) { o.owner.hap = &screen; });
  return SaveHapFile(screen) == kResultOk;
}

void BM_LoadAndResolveScreen(benchmark::State& state) {
  ScreenFolder folder;
  if (!WriteBigScreen(folder.Path())) state.SkipWithError("the screen could not be written");
  for (auto _ : state) {
    // A new list per iteration keeps the previous iteration's screen from being reused; destroying
    // it is timed too.
    ScreenList screens;
    screens.folder = folder.Path();
    CHap* screen = FindHap(screens, "BIG");
    if (screen == nullptr || screen->root == nullptr) {
      state.SkipWithError("the screen could not be read");
      break;
    }
    benchmark::DoNotOptimize(screen->root->ChildCount());
  }
}
BENCHMARK(BM_LoadAndResolveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveScreen(benchmark::State& state) {
  ScreenFolder folder;
  if (!WriteBigScreen(folder.Path())) state.SkipWithError("the screen could not be written");
  ScreenList screens;
  screens.folder = folder.Path();
  CHap* screen = FindHap(screens, "BIG");
  // No return is needed: the skipped loop never dereferences the null screen.
  if (screen == nullptr) state.SkipWithError("the screen could not be read");
  for (auto _ : state) {
    if (SaveHapFile(*screen, "COPY") != kResultOk) {
      state.SkipWithError("the screen could not be saved");
      break;
    }
  }
}
BENCHMARK(BM_SaveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadResolveAndSaveScreen(benchmark::State& state) {
  ScreenFolder folder;
  if (!WriteBigScreen(folder.Path())) state.SkipWithError("the screen could not be written");
  for (auto _ : state) {
    ScreenList screens;
    screens.folder = folder.Path();
    CHap* screen = FindHap(screens, "BIG");
    if (screen == nullptr || SaveHapFile(*screen, "COPY") != kResultOk) {
      state.SkipWithError("the screen could not be read or saved");
      break;
    }
  }
}
BENCHMARK(BM_LoadResolveAndSaveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
