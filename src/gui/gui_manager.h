#pragma once
// The GUI manager: the one owner of the running interface. It knows which screen set is up (map
// editor, main menu, game), holds the roots of the object trees, draws one frame whenever the main
// loop is idle, re-reads screens from the game state by the refresh rules, shows and closes popups
// (it is the screens' ScreenHost) and turns the window thread's notices into popups and chat lines.
// Everything but RequestFullRefresh runs on the window thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gfx/device_texture.h"
#include "gui/background_loader.h"
#include "gui/frame_rate.h"
#include "gui/hotkey_table.h"
#include "gui/imagery_tiles.h"
#include "gui/ob_bitmap.h"
#include "gui/popup_base.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/ui_texture_slots.h"
#include "mapview/map_editor_brush.h"
#include "mapview/map_view.h"
#include "platform/manual_reset_event.h"
#include "sound/sound_system.h"

class GuiServices;
struct HotkeyEntry;

// Screen flags the GUI manager reads and sets besides those of the screen class.
namespace hap_flags {
inline constexpr uint32_t kRefreshMarked = 0x2;  // refresh at the next walk that is not deferred
inline constexpr uint32_t kPopupHost = 0x4;      // the screen owns popup frames
}  // namespace hap_flags

// The popup flags byte.
namespace popup_flags {
inline constexpr uint8_t kKeepOpen = 0x2;
inline constexpr uint8_t kModal = 0x4;
inline constexpr uint8_t kKeepOthers = 0x40;
inline constexpr uint8_t kHover = 0x80;
}  // namespace popup_flags

namespace gui_sound {
inline constexpr int kClick = 5;
inline constexpr int kHoverPopup = 23;
inline constexpr int kScreenToolTip = 24;
inline constexpr int kRefused = 20;
inline constexpr int kPopupOpened = 6;
inline constexpr int kPopupClosed = 7;
}  // namespace gui_sound

// The map's pointer modes: set by the interface controller and the screens' actions, read by the
// map's passes and input.
struct MapPointerModes {
  int32_t placementMode = 0;  // placing a new unit
  int32_t placementUnitType = 0;
  int32_t placementVariant = 0;
  int32_t targetingMode = 0;  // 0..7: a map command waiting for its target hex
  int32_t targetingStep = 0;
  int32_t targetingSource = 0;
  int32_t targetingValue = 0;
  int32_t targetingUnit = 0;
  std::array<int32_t, 4> selectionFlags{};  // set while a selection is made
  int32_t pendingOrderKind = 0;             // the order the next map click gives
  int32_t waypointEditing = 0;              // a route is laid out for the next order (CMapView)
  int32_t modeHint = 0;
};

// Object flag of an open popup: it draws every frame.
inline constexpr uint32_t kAlwaysRedraw = 0x400000;
// The popup position that centres a screen (with y = -1).
inline constexpr int kCentredX = 0x7FFFFFFF;

class CGuiManager final : public ScreenHost {
 public:
  // Modes
  static constexpr int kModeMapEditor = 0;
  static constexpr int kModeMenu = 1;
  static constexpr int kModeGame = 2;
  static constexpr uint32_t kFrameFlagMapScrolled = 0x1;

  CGuiManager();
  // Stops a session's threads before the tiles and textures they use go.
  ~CGuiManager() override;
  CGuiManager(const CGuiManager&) = delete;
  CGuiManager& operator=(const CGuiManager&) = delete;

  // ---- The frame and refresh ----
  // One frame: refresh, pointer, scene with the map, background, object tree and overlays, present.
  void UpdateFrame();
  // Refreshes the screens of the tree whose roots qualify (see gui_refresh.cpp).
  void RefreshTree(Cobjects* object, bool forced, bool deferred, int onlyType, int exceptType);
  // Refreshes a screen tree now (list boxes first) or, deferred, only marks it.
  void RefreshHap(Cobjects* root, bool forced, bool deferred);
  // The screen of that name, when it has a root.
  void RefreshHap(const char* screenName, bool forced, bool deferred);
  // Any thread: every screen re-reads the game state at the next refresh. A request that the refresh
  // walk makes itself (a refilled list restores its selection and tells its screen) is served by
  // that walk: kept, it would refresh every screen again each frame without end.
  void RequestFullRefresh() {
    if (refreshWalker.load(std::memory_order_acquire) == std::this_thread::get_id()) return;
    refreshAll.store(true, std::memory_order_release);
  }
  void DrawOverlays();
  // Makes `root` the drawn and hit-tested root, sized to the client area, the anchored objects of its
  // screens placed for that size (gui/object_placement.h).
  void ShowRoot(Cobjects* root);
  // The client area changed size (a window resized by its user or its window manager): every root
  // and its holders take the new size, the anchored objects of their screens are placed again and
  // the map view takes its new box. The frame calls it when it finds the client area changed.
  void FollowClientSize();

  // ---- Popups and notices ----
  // 0, or kResultFail when the object already has a parent, the last popup is modal or the
  // interface is busy. A frame colour of 0 draws the frame in style 0.
  int32_t OpenPopup(Cobjects* object, uint8_t flags, int x, int y, uint32_t frameColour, int left, int top, int right,
                    int bottom);
  void ClosePopup(Cobjects* object, bool noReopen);
  // Closes every popup of the current root; returns the screen of the first one closed.
  CHap* ClosePopups();
  // An open popup's frame lets clicks outside the popup past it to what lies beneath, as a popup
  // opened with kKeepOthers does (the tutorial's step waits for clicks on the game's frame).
  void LetClicksPastPopup(Cobjects& popupRoot);
  // Opens the screen of that name as a popup (kCentredX and -1 centre it); false when there is no
  // such screen or it has no root.
  bool OpenHapPopup(const char* screenName, int32_t param, int x, int y);
  // The game-event codes of WM_APP+2.
  void ShowEventPopup(int code);
  void OnChatMessage();
  void ShowVersionMismatch();
  int32_t PopupCount() const { return currentRoot ? currentRoot->runtimeBytes[0] : 0; }

  // ---- ScreenHost ----
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  // Where the pointer is now: a popup menu opened by a click opens at the click, even when the
  // pointer moved there after the last frame took its position.
  int PointerX() const override;
  int PointerY() const override;
  void OpenPopup(Cobjects& root, int x, int y, int option) override;
  void ClosePopup(Cobjects& root, bool noReopen) override { ClosePopup(&root, noReopen); }

  // ---- Input (gui_input.cpp, gui_pointer.cpp) ----
  // A key: the hover object hears it; Tab moves the hover to the next (Shift: previous) sibling;
  // Escape ends the interface's modes or closes the popups; then the focus object takes it, or
  // with none the hot-key table runs its action. Returns 1.
  int OnKeyDown(uint32_t key);
  // A hot-key entry runs as the action of the interface's hot-key object: its action id, its first
  // argument as the value and a copy of its text as the object's own text.
  void RunHotKeyEntry(const HotkeyEntry& entry);
  // Releasing Ctrl in game closes a popup held open while Ctrl was down. Returns 1.
  int OnKeyUp(uint32_t key);
  // A typed character for the focus object, else the hover object. Returns 1.
  int ForwardChar(uint32_t character);
  // A button message for the object under the pointer (a button-up for the hover object), unless
  // the tutorial or the object's dimmed or disabled state refuses it; the object's result or 0.
  int OnMouseButton(uint32_t message, uint32_t keys, int x, int y);
  // The wheel (delta in the high word of `first`) for a slide bar under the pointer, else the
  // pressed or hover object, else in the map modes the map box; the receiver's result or 0.
  int OnMouseWheel(uint32_t first, int x, int y);
  // Once per frame: edge scrolling, hover, press, auto-repeat, hover activation and tooltips.
  void UpdatePointer(uint32_t keys, int x, int y);
  static bool PointInRect(const ObRect& rect, int x, int y) {
    return x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
  }
  // The hot keys in use: the program's table unless set.
  const std::vector<HotkeyEntry>& HotkeyTable() const;
  const std::vector<HotkeyEntry>* hotkeys = nullptr;

  // ---- Sounds (gui_sounds.cpp) ----
  // Interface sound 1..63 at master volume x volume; a negative volume is the default interface
  // volume, which "bsoundmuteui:" silences.
  void PlayUiSound(int number, float volume);
  // Battle sound 1..127 between regions (player slots) A and B at a packed hex, by volume class.
  void PlayMilitarySound(int number, int regionA, int regionB, uint32_t hex);
  // A battle sound, or an interface sound at the default interface volume, asked for by another
  // thread (the simulation's): kept until the window thread's next frame plays it
  // (PlayQueuedSounds). Any thread.
  void QueueMilitarySound(int number, int regionA, int regionB, uint32_t hex);
  void QueueInterfaceSound(int number);
  // The queued sounds, played in their order and forgotten. Window thread.
  void PlayQueuedSounds();
  void SetSoundVolume(bool mute, float volume);
  void PlayMenuMusic(bool off, float volume);
  // "bsoundmute:" with the sound volume, "bmusicmute:" with the music volume.
  void ApplyVolumes();
  // 1 silences sound and music while the window is minimised; 0 applies the volumes again.
  void SetMinimized(int silence);
  // At the program's end: the cached samples and the graphics layer's picture tables.
  void FreeSounds();

  // ---- Shell and session (game_teardown.cpp) ----
  // Ends a game session: first the AI and simulation threads and the background loader (each
  // joined, never abandoned: they read the session's flags changed next and use the world that
  // CloseGame frees), then the music, the window timer, the interface textures, the log, the network
  // session and the world's command queue; mode 2 becomes 1. Each step is traced.
  void Shutdown();
  // Leaves the running game for the menu (or "VICTORY"); with a network role or in the map editor
  // the program then quits.
  void LeaveGame(bool victory);
  // Frees the game's world: regions, map, leaders, unit types, technologies, terrain, the session
  // block and the scenario texts.
  void CloseGame();
  // Deletes the single interface textures and the background surface and releases the tiles.
  void ReleaseTextures();
  // The host starts a joined player (StartNetworkPlayer on the program's world).
  void StartNetworkPlayer(int slot);
  // Reloads the interface graphics (LoadUiGraphics).
  void ReloadGraphics();
  // Opens the in-game screens: "GAM_ROOT" under the game root and "CHAT" over it (the root objects
  // are created on the first entry).
  void EnterGameScreens();
  // The game's sheets the map draws with (LoadUiBitmaps), made on the first entry into a game or
  // the map editor, and the background loader that loads the registered ones, started when it is
  // not running (JoinSessionThreads stops it).
  void LoadMapSheets();
  // Once, at the first entry into a game: the game's GUI root sized to the client area, the two
  // full-screen bitmap layers on the layer surfaces, and under the root the map-box frame and the
  // two layer boxes; the game's screens hang in the first layer box.
  void CreateRootObjects();
  // With open set: "TITLEBAR" and its department (4) opened on the current game tab.
  void OpenTitleBar(bool open);
  // The interface as a game ends: no selection, no map modes, no tooltip, no tutorial, the root
  // redrawn.
  void ResetInterfaceState();
  // In the map editor: opens the editor screens "ME_MAIN" and "TITLEBAR" and stamps the autosave.
  void EnterMainMenu();
  // The map editor's backup: with restartOnly the ten minutes start again; otherwise, once they have
  // passed, the map and its structures are written as "AUTOSAVE<map name>" under "BACKUPS\\".
  void AutoSave(bool restartOnly);
  // Opens a named screen under a parent; false when there is none with a root.
  bool OpenScreen(const char* screenName, Cobjects* parent);

  // The services and screens in use: the program's unless set (tests set their own).
  GuiServices& Services();
  ScreenList& ScreenSet() { return screens != nullptr ? *screens : Screens(); }
  GuiServices* services = nullptr;
  ScreenList* screens = nullptr;

  int mode = kModeMenu;
  uint32_t frameFlags = 0;
  DeviceTexturePtr backgroundSurface;  // copied under each frame when present

  // The screen that owns every popup frame; declared before the roots, which hold the frames.
  CHpopupbase popupHost{*this};
  // Roots. Screens open under holder objects inside the roots, so popups (children of the root)
  // outlive a screen being opened in place of another.
  std::unique_ptr<Cobjects> menuRootObject;
  std::unique_ptr<Cobjects> mapEditorRootObject;
  std::unique_ptr<Cobjects> gameRootObject;  // made by CreateRootObjects
  Cobjects* currentRoot = nullptr;
  Cobjects* gameRoot = nullptr;
  Cobjects* gameScreenParent = nullptr;  // "GAM_ROOT" hangs here: the first layer box
  // The game root's fixed objects: the map-box frame (its first child; the map box hangs in it) and
  // the two layer boxes (its second and third children, passing the hit test to what they hold).
  Cobjects* mapBoxFrame = nullptr;
  std::array<Cobjects*, 2> layerBoxes{};
  // The two full-screen bitmap layers, whose images are the two layer surfaces (none until set).
  std::array<std::unique_ptr<Cobddbitmap>, 2> bitmapLayers;
  std::array<Texture*, 2> layerSurfaces{};
  Cobjects* menuRoot = nullptr;
  Cobjects* mapEditorRoot = nullptr;
  Cobjects* menuScreenParent = nullptr;    // "FRAME" hangs here
  Cobjects* editorScreenParent = nullptr;  // "ME_MAIN" hangs here
  Cobjects* titleBarParent = nullptr;      // "TITLEBAR" hangs here

  // Tooltip and hover popup.
  CHap* toolTipScreen = nullptr;
  Cobjects* toolTipObject = nullptr;
  Cobjects* hoverPopup = nullptr;
  Cobjects* lastClosedHoverPopup = nullptr;
  bool toolTipShown = false;
  bool hoverPopupOpen = false;
  bool hoverPopupOpenBefore = false;
  bool popupReopening = false;

  CMapView mapView{*this};
  // The map box's object (the map-box frame of the game root, or the editor root's); Tab never moves
  // the hover off it. Its tooltip is set back to the default map tooltip every map frame.
  Cobjects* mapBoxObject = nullptr;
  Cobjects* editorMapBoxFrame = nullptr;  // the map editor root's first child
  std::string defaultMapToolTip;
  // The map's tooltip screen ("TOOLTIPMAP", looked up when the game or the editor begins): the map
  // box names it as its tooltip, which shows the hex under the pointer, unless a map overlay under
  // the pointer gives a text of its own. Without the screen the default text stands.
  CHap* mapToolTipScreen = nullptr;
  MapPointerModes pointerModes;
  MapEditorSettings mapEditor;  // the map editor's brush
  // The tooltip screen's show-and-hide timer: when the pointer came to rest on the anchor object,
  // when it left (0: has not), and the object the tooltip belongs to.
  uint32_t toolTipHoverStart = 0;
  uint32_t toolTipHideStart = 0;
  Cobjects* toolTipAnchor = nullptr;
  bool mouseCaptured = false;  // an object holds the mouse capture
  int32_t displayHint = 0;
  std::string toolTipText;  // the text the tooltip screen shows
  // The last end-of-game event the game posted (96 to 99: a loss, an election lost, another region's
  // or this player's win), 0 while the game goes on; entering a game clears it.
  uint32_t lastGameEndEvent = 0;

  // Start flags set by the command line and the start screens.
  int networkRole = 0;  // 1 host, 2 client
  // The kind of session the menus chose (the lobby's mode): 3 hosts a network session, 4 joins one.
  int32_t sessionKind = 0;
  int mapEditorFlag = 0;
  int translationCheckFlag = 0;
  int loggingFlag = 0;
  int startScreensReady = 0;
  int gameStartPlayer = 0;
  int autoStart = 0;

  bool timerBusy = false;
  std::atomic<bool> refreshAll{false};
  // The thread walking the screens for a refresh (the window thread), or none between walks.
  std::atomic<std::thread::id> refreshWalker{};
  bool closePopupsRequest = false;
  bool minimized = false;
  uint32_t lastInputTick = 0;
  uint32_t frameTick = 0;
  uint32_t previousFrameTick = 0;
  // When the first of the recent chat lines the game's "CHAT" screen lists stops being recent.
  std::optional<uint32_t> chatLinesLeave;
  uint32_t fadeStartTick = 0;
  uint32_t fadeDurationMs = 0;
  // A flash over the whole screen fading for `durationMs`, asked for from any thread; the next frame
  // starts it (StartRequestedFlash, window thread).
  void RequestFlash(uint32_t durationMs) { flashRequest_.store(durationMs, std::memory_order_relaxed); }
  void StartRequestedFlash() {
    if (const uint32_t flash = flashRequest_.exchange(0, std::memory_order_relaxed); flash != 0) {
      fadeStartTick = frameTick;
      fadeDurationMs = flash;
    }
  }
  int pointerX = 0, pointerY = 0;
  uint32_t mouseKeys = 0;

  // Frame counters: the frame-rate display and the animation step.
  bool showFrameRate = false;
  FrameRateCounter frameRate;
  uint32_t animationStepTick = 0;
  bool animationStep = false;

  // Interface textures and the world imagery (see gui/ui_bitmap_loaders.h, gui/imagery_tiles.h).
  UiTextureSlots uiTextures;
  ImageryTiles imageryTiles;
  // When set and answering non-zero, the interface bitmap loaders load nothing.
  std::function<int()> reloadHook;
  // A game session's threads: its quit event (cleared by the session start before its threads run,
  // set by Shutdown) and the background loader, which the session start runs with that event. Both
  // are declared after what the loader uses, so the loader is joined before those are destroyed.
  platform::ManualResetEvent simulationQuit;
  BackgroundLoader backgroundLoader;
  // The session's simulation thread and its region AI threads (by region index), started by the
  // session start; the AI threads end when aiQuit is set.
  platform::ManualResetEvent aiQuit;
  std::thread simulationThread;
  std::vector<std::thread> aiThreads;
  // Sets the quit events and waits for the AI threads, the simulation thread and the background
  // loader, however long they take (what they use is freed next).
  void JoinSessionThreads();
  // Called with each teardown step's name as it runs (a test listens; the debug trace has them too).
  std::function<void(const char* step)> onTeardownStep;

  // Cached samples: military sounds 1..127 and interface sounds 1..63, loaded on first use.
  std::array<std::unique_ptr<CSoundSample>, 128> militarySamples{};
  struct QueuedSound {
    int number, regionA, regionB;
    uint32_t hex;
    bool interfaceSound = false;
  };
  std::mutex soundQueueLock;
  std::vector<QueuedSound> soundQueue;
  std::array<std::unique_ptr<CSoundSample>, 64> uiSamples{};
  // The map editor's last backup, by the services' tick count, and the name it is written under
  // (empty: "BACKUPS\\AUTOSAVE" and the map's name at the time of writing).
  uint32_t autoSaveStamp = 0;
  std::string autoSaveName;
  // Writes the editor's backup under a name; unset, the map and its ".OOF" file are written.
  std::function<int(const char* name)> writeMapBackup;

 private:
  // What every key, click, wheel and pointer move does first: the tooltip goes, the root redraws.
  void ResetInput();
  void RunHotKey(uint32_t key, int modifier);
  bool EndInterfaceModeOnEscape();
  void ScrollAtEdges(int x, int y);
  bool AutoRepeat(Cobjects& target, uint32_t keys, int x, int y);
  void ShowToolTip(Cobjects& target, int x, int y);
  bool ShowTextToolTip(const std::string& text);
  void ShowHoverPopup(CHap& screen, Cobjects& target);
  void PlaceToolTip(int x, int y);
  void TrackPointer();
  void DrawFade();
  void TeardownStep(const char* step);
  void StopCachedSamples();
  bool PlaysPopupSounds() const { return !hoverPopupOpen && !hoverPopupOpenBefore; }
  // Sizes a root and its holders to the client area and places the anchored objects of its screens.
  void LayOut(Cobjects& root);

  std::atomic<uint32_t> flashRequest_{0};
  int laidOutWidth_ = 0, laidOutHeight_ = 0;  // the client size the roots were last laid out for
};

// The one GUI manager of the program.
CGuiManager& GuiManager();
