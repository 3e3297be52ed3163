// Entering and leaving a game's screens, the map editor's backup, and the end of a game session.
#include <atomic>
#include <string>

#include "data/game_options.h"
#include "data/scenario_text_block.h"
#include "gfx/texture_list.h"
#include "gui/editor_backup.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/platform_object.h"
#include "gui/program_requests.h"
#include "gui/ui_bitmap_loaders.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "platform/message_pump.h"
#include "platform/session_log.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "screens/tutorial.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr uint32_t kWindowTimer = 1;
constexpr uint32_t kAutoSaveIntervalMs = 600'000;  // ten minutes
constexpr int kScreenStateMapEditor = 1;
constexpr int kScreenStateShell = 3;
constexpr uint32_t kRepeatPlaceBit = 1u << 17;  // "brepeatplace:", flag word 3
constexpr int32_t kChatScreenValue = 0x7FFFFFFF;
constexpr int kTitleBarDepartment = 4;

bool AutoBackupOff() { return App().Flag(settings_bits::kMapeditNoAutoBackup); }

}  // namespace

void CGuiManager::TeardownStep(const char* step) {
  DebugTrace("teardown: %s\n", step);
  if (onTeardownStep) onTeardownStep(step);
}

// The threads read and change the world that CloseGame frees next, so each is waited for however
// long it takes: a thread left running would use freed memory.
void CGuiManager::JoinSessionThreads() {
  aiQuit.Set();
  for (std::thread& thread : aiThreads)
    if (thread.joinable()) thread.join();
  aiThreads.clear();
  simulationQuit.Set();
  if (simulationThread.joinable()) simulationThread.join();
  backgroundLoader.Join();
}

// The shell owns what leaving touches beyond the screens (the options file, the music, the menu).
void CGuiManager::LeaveGame(bool victory) { InstalledProgramRequests().LeaveGame(victory); }

void CGuiManager::Shutdown() {
  // The threads read the session's flags that the next steps change (the simulation thread's lag
  // test reads the multiplayer flag): they end first.
  JoinSessionThreads();
  TeardownStep("ai, simulation and loader threads joined");

  CPlatform& platform = Platform();
  // The network intake may still run a received speed command's working pass, which reads the flag.
  std::atomic_ref<bool>(NetStage().multiplayer).store(false, std::memory_order_relaxed);
  if (mode == kModeGame) mode = kModeMenu;
  GameInterface().inGame = false;
  GameInterface().peerWait = false;
  if (platform.screenState == kScreenStateMapEditor) platform.screenState = kScreenStateShell;
  TeardownStep("session marked ended");

  CSoundSystem& sound = SoundSystem();
  if (sound.musicStream != 0) {
    sound.CloseStream(sound.musicStream);
    sound.musicStream = 0;
  }
  platform::MainPump().KillTimer(kWindowTimer);
  TeardownStep("music closed, timer stopped");

  platform.hoverObject = platform.pressedObject = platform.focusObject = nullptr;
  TeardownStep("input objects released");

  ReleaseTextures();
  TeardownStep("textures released");

  ResetInterfaceState();
  TeardownStep("interface selection and modes cleared");

  SessionLog().CloseLog(true);
  TeardownStep("log closed");

  CNetStage& net = NetStage();
  if (net.created) {
    net.Close();
    net.Create(0);
    TeardownStep("network session renewed");
  }

  World().news.FreeStatusLines();
  World().commandQueue.Clear();
  TeardownStep("status lines and command queue emptied");
}

void CGuiManager::CloseGame() {
  CWorld& world = World();
  world.FreeRegions();
  world.FreeMap();
  world.FreeLeaders();
  world.FreeUnitTypes();
  world.FreeTechTable();
  world.FreeTerrainTypes();
  world.FreeRecord208();
  FreeScenarioTextTable(world.scenarioTexts);
  TeardownStep("world freed");
}

void CGuiManager::EnterGameScreens() {
  CGameInterface& game = GameInterface();
  game.displayMultiplier = PerYearFactor(Options());
  game.ResetInterfaceTables();
  game.refresh = true;
  lastGameEndEvent = 0;
  mapView.SetZoom(1.0f, true);
  mode = kModeGame;
  // Speed changes are posted as commands from here on: a network game's peers learn of them so
  // (without it no machine of a network game could ever leave the pause it begins in).
  // The simulation thread, already running, reads it when it changes the speed itself.
  std::atomic_ref<bool>(game.inGame).store(true, std::memory_order_relaxed);
  if (gameRootObject == nullptr) CreateRootObjects();
  mapBoxObject = mapBoxFrame;
  mapToolTipScreen = FindHap(ScreenSet(), "TOOLTIPMAP");
  if (!OpenScreen("GAM_ROOT", gameScreenParent)) DebugTrace("no game screen \"GAM_ROOT\"\n");
  // "CHAT" hangs in the map box object: opened in the holder of "GAM_ROOT" it would replace it.
  if (CHap* chat = FindHap(ScreenSet(), "CHAT"); chat != nullptr && chat->root != nullptr)
    chat->Open(kChatScreenValue, mapBoxObject);
  ShowRoot(gameRoot);
  LoadMapSheets();
  mapView.RefreshMinimapPicture();
  mapView.Activate();
  mapView.Relayout();
}

void CGuiManager::LoadMapSheets() {
  // The sheets the map draws with (terrain atlas, unit-group sheets, effects), made once.
  if (uiTextures.bitmapsLoaded == 0) LoadUiBitmaps(*this, Textures());
  // The terrain atlas, the unit textures and the map's other registered textures load on the
  // background loader; it runs until the session's threads are joined.
  if (!backgroundLoader.Started()) {
    simulationQuit.Reset();
    backgroundLoader.Start(simulationQuit, Textures(), imageryTiles, BackgroundLoader::TileFormatFromSettings());
  }
}

void CGuiManager::OpenTitleBar(bool open) {
  if (!open) return;
  OpenScreen("TITLEBAR", titleBarParent);
  CGameInterface& game = GameInterface();
  game.department = kTitleBarDepartment;
  game.departmentOpen = true;
  mapView.Relayout();
  game.departmentsOpened |= 1u << kTitleBarDepartment;
  game.SelectGameTab(game.gameTab);
  // Quietly: the game begins on the map, with no department's screen over it, not even the one the
  // last game of this program left open (the game screens keep their trees between games).
  game.HideDepartmentScreens();
  game.OpenDepartment(kTitleBarDepartment, -1, 1);
}

void CGuiManager::ResetInterfaceState() {
  CGameInterface& game = GameInterface();
  // A game that ends or is left while the tutorial runs ends it too: its hold on the clicks would
  // otherwise refuse every button of the end screen and the menu.
  EndTutorial(game);
  game.ClearSelection();
  game.ClearHexSelection();
  game.ResetInterfaceModes();
  ResetInput();
}

void CGuiManager::EnterMainMenu() {
  if (mode != kModeMapEditor) return;
  mapBoxObject = editorMapBoxFrame;
  mapToolTipScreen = FindHap(ScreenSet(), "TOOLTIPMAP");
  LoadMapSheets();
  mapView.Activate();
  mapView.Relayout();
  OpenScreen("ME_MAIN", editorScreenParent);
  OpenScreen("TITLEBAR", titleBarParent);
  Options().flagWords[3] &= ~kRepeatPlaceBit;
  if (!AutoBackupOff()) autoSaveStamp = Services().TickCount();
}

void CGuiManager::AutoSave(bool restartOnly) {
  if (AutoBackupOff()) return;
  const uint32_t now = Services().TickCount();
  if (!restartOnly) {
    if (now - autoSaveStamp < kAutoSaveIntervalMs) return;
    WriteEditorBackup(*this, autoSaveName.empty() ? EditorAutoSaveName(World()) : autoSaveName);
  }
  autoSaveStamp = now;
}
