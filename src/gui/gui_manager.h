#pragma once
// The GUI manager: screen mode, the start flags of the shell, the per-frame update and the input
// and notice entry points the window procedure calls. Until screens exist the frame clears the
// window and input reaches no object.
#include <cstdint>
#include <functional>

#include "gui/background_loader.h"
#include "gui/imagery_tiles.h"
#include "gui/ui_texture_slots.h"
#include "mapview/map_view.h"
#include "platform/manual_reset_event.h"

class Cobjects;

class CGuiManager {
 public:
  // Modes
  static constexpr int kModeMapEditor = 0;
  static constexpr int kModeMenu = 1;
  static constexpr int kModeGame = 2;

  void UpdateFrame();
  int OnKeyDown(uint32_t key);
  int OnKeyUp(uint32_t key);
  int ForwardChar(uint32_t character);
  int OnMouseButton(uint32_t message, uint32_t keys, int x, int y);
  int OnMouseWheel(uint32_t first, int x, int y);
  // Ends a game's session threads (sets the simulation quit event, joins the background loader)
  // and releases the interface textures; mode 2 becomes 1.
  void Shutdown();
  // Deletes the single interface textures and releases the world-imagery tiles.
  void ReleaseTextures();
  void SetMinimized(int silence);
  void RefreshHap(Cobjects* root, bool forced, bool deferred);
  void RequestFullRefresh() { refreshAll = true; }
  void ShowEventPopup(int code);
  void OnChatMessage();
  void StartNetworkPlayer(int slot);
  void ShowVersionMismatch();
  void ApplyVolumes();
  void FreeSounds();
  // Reloads the interface graphics (LoadUiGraphics).
  void ReloadGraphics();
  void EnterMainMenu();

  int mode = kModeMenu;
  // Start flags set by the command line and the start screens.
  int networkRole = 0;  // 1 host, 2 client
  int mapEditorFlag = 0;
  int translationCheckFlag = 0;
  int loggingFlag = 0;
  int startScreensReady = 0;
  int gameStartPlayer = 0;
  int autoStart = 0;
  bool timerBusy = false;
  bool refreshAll = false;
  bool minimized = false;
  CMapView mapView;
  Cobjects* currentRoot = nullptr;
  Cobjects* menuRoot = nullptr;
  Cobjects* mapEditorRoot = nullptr;
  uint32_t frameTick = 0;
  uint32_t framesDrawn = 0;

  // Interface textures and the world imagery (see gui/ui_bitmap_loaders.h, gui/imagery_tiles.h).
  UiTextureSlots uiTextures;
  ImageryTiles imageryTiles;
  // When set and answering non-zero, the interface bitmap loaders load nothing.
  std::function<int()> reloadHook;
  // A game session's threads: its quit event (cleared by the session start before its threads run,
  // set by Shutdown) and the background loader, which the session start runs with that event.
  platform::ManualResetEvent simulationQuit;
  BackgroundLoader backgroundLoader;
};

// The one GUI manager of the program.
CGuiManager& GuiManager();
