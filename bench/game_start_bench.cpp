// From the click on start to the first drawn frame of the game, on the sample world, as a new player
// meets it: the program's GUI manager, world, interface controller and shell services over the
// content folder (the start-up's tables, fonts and interface sheets), OpenGL on llvmpipe under the
// offscreen video driver at 1,024 by 768. Outside the timing, each iteration enters the single-player
// lobby ("LOB_SCN"), picks the sample scenario in its list (which loads it under the lobby) and a
// region in its region list, through the screen's own action handler as a click does. Timed: the
// Start button's action run by the same handler (the game begun and its screens entered), then the
// GUI manager's first frame of the game, until OpenGL has finished it. Then, untimed again, the game
// is left as the escape menu leaves it: the session's threads are stopped and joined, the world
// freed, the menu back. Aim: under 300 ms.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/leave_game.h"
#include "app/subsystem_shell_services.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/hap_builder.h"
#include "gui/lobby_entry.h"
#include "gui/ob_list_box.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "offscreen_gl.h"
#include "platform/app_settings.h"
#include "platform/main_window.h"
#include "platform/message_pump.h"
#include "screens/game_interface.h"
#include "sound/sound_system.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr std::string_view kSampleScenario = "Marrowsea";

// The program's shell services, less what would write into the content folder or play music: the
// options file is not saved and no music starts.
class BenchShellServices final : public SubsystemShellServices {
 public:
  void SaveOptionsFile() override {}
  void PlayIntroMusic() override {}
};

// The program after its start-up, at the main menu, on the given device.
class ProgramAtMenu {
 public:
  explicit ProgramAtMenu(std::unique_ptr<RenderDevice> device)
      : previousFolder_(std::filesystem::current_path()), installed_(ui_) {
    std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
    Graphics().AttachDevice(std::move(device));
    HapBuilder();
    SoundSystem().musicOff = true;
    services.LoadFonts();
    services.CreateWorld();
    LoadStartUpTables(services);
    services.ReloadGraphics();
    CGuiManager& gui = GuiManager();
    gui.mode = CGuiManager::kModeMenu;
    services.OpenMenuFrame();
    gui.ShowRoot(gui.menuRoot);
  }
  ~ProgramAtMenu() {
    CGuiManager& gui = GuiManager();
    gui.JoinSessionThreads();
    gui.currentRoot = nullptr;
    gui.CloseGame();
    Platform().FreeFonts();
    Graphics().Shutdown();
    platform::MainPump().Reset();
    std::filesystem::current_path(previousFolder_);
  }
  ProgramAtMenu(const ProgramAtMenu&) = delete;
  ProgramAtMenu& operator=(const ProgramAtMenu&) = delete;

  // The single-player lobby with the sample scenario and a region picked; false when a step failed.
  bool EnterLobbyWithPicks() {
    CGuiManager& gui = GuiManager();
    EnterLobby(lobby_mode::kScenarios);
    gui.UpdateFrame();  // the lobby's lists fill on its first frame
    auto* scenarios = dynamic_cast<Coblistbox*>(Object("ScenarioList"));
    if (scenarios == nullptr || !PickRow(*scenarios, [](const Cobjects& row) {
          return row.UserText().substr(0, kSampleScenario.size()) == kSampleScenario;
        }))
      return false;
    gui.UpdateFrame();  // the region list fills for the scenario loaded
    auto* regions = dynamic_cast<Coblistbox*>(Object("RegionList"));
    if (regions == nullptr || !PickRow(*regions, [](const Cobjects& row) { return row.BoundValue().NumberOr(0) != 0; }))
      return false;
    return World().sessionSettings.defaultRegion != 0;
  }

  // The lobby's Start button, run by its screen's action handler as a click runs it.
  void ClickStart() {
    Cobjects* start = Object("Start");
    if (start != nullptr) start->Owner()->OnObjectAction(start);
  }

  // Back to the menu as leaving a game goes; the session's threads are joined on the way.
  void LeaveToMenu() {
    CGuiManager& gui = GuiManager();
    if (gui.mode == CGuiManager::kModeGame)
      LeaveGame(gui, services, false);
    else
      CancelLobbyEntry();
  }

  BenchShellServices services;

 private:
  static Cobjects* Object(std::string_view name) {
    CHap* lobby = FindHap(GuiManager().ScreenSet(), "LOB_SCN");
    if (lobby == nullptr || lobby->root == nullptr) return nullptr;
    return lobby->root->FindByName(name, kUnlimitedDepth);
  }

  // Selects the first row that `wanted` accepts and runs the list's action, as a click on it does.
  template <typename Wanted>
  static bool PickRow(Coblistbox& list, Wanted&& wanted) {
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) {
      if (!wanted(*row)) continue;
      list.SelectRow(row, false, false, true);
      list.Owner()->OnObjectAction(&list);
      return true;
    }
    return false;
  }

  std::filesystem::path previousFolder_;
  CGameInterface ui_;
  GameInterfaceScope installed_;
};

void BM_StartToFirstGameFrame(benchmark::State& state) {
  App() = CApp{};
  App().displayWidth = kWidth;
  App().displayHeight = kHeight;
  platform::MainWindow window;
  auto device = OpenOffscreenGl(window, kWidth, kHeight);
  if (!device) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  {
    ProgramAtMenu program(std::move(device));
    CGuiManager& gui = GuiManager();
    // The two halves, summed over the iterations: the action (the game begun and entered) and the
    // first frame; and the whole of this run's first start (in the process's first run it also reads
    // the game's screens from their files).
    std::chrono::duration<double, std::milli> action{}, frame{}, first{};
    for (auto _ : state) {
      state.PauseTiming();
      if (!program.EnterLobbyWithPicks()) {
        state.SkipWithError("the lobby did not offer the sample scenario and a region");
        break;
      }
      state.ResumeTiming();
      const auto clicked = std::chrono::steady_clock::now();
      program.ClickStart();
      const auto entered = std::chrono::steady_clock::now();
      gui.UpdateFrame();
      glFinish();
      const auto drawn = std::chrono::steady_clock::now();
      state.PauseTiming();
      action += entered - clicked;
      frame += drawn - entered;
      if (first.count() == 0) first = drawn - clicked;
      const bool inGame = gui.mode == CGuiManager::kModeGame;
      program.LeaveToMenu();
      if (!inGame) {
        state.SkipWithError("the start did not enter the game");
        break;
      }
      state.ResumeTiming();
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["action_ms"] = action.count() / iterations;
    state.counters["frame_ms"] = frame.count() / iterations;
    state.counters["first_ms"] = first.count();
  }
  window.Destroy();
}
BENCHMARK(BM_StartToFirstGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
