#pragma once
// Everything the program shell (start-up, main loop, window procedure, shutdown) asks of the other
// subsystems and of the operating system, in one interface. The program runs with the subsystems
// behind it; tests put a recording double in its place and read off the order of the calls.
#include <array>
#include <cstdint>
#include <string>

#include "platform/result_codes.h"

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // Process and operating system
  virtual void InitPlatform(const std::array<uint8_t, 16>& guid, const char* title, int showValue) = 0;
  virtual void LoadSettings(const char* keyPath) = 0;
  virtual ResultCode SaveSettings(const char* keyPath) = 0;
  virtual void InitComponentModel() = 0;
  virtual void UninitComponentModel() = 0;
  virtual int SetGameFloatMode() = 0;  // returns the mode word to compare against later
  virtual int CurrentFloatMode() = 0;
  virtual void BeginTimerPeriod(uint32_t milliseconds) = 0;
  virtual void EndTimerPeriod(uint32_t milliseconds) = 0;
  virtual void SeedRandom(uint32_t seed) = 0;
  virtual uint32_t TickCount() = 0;
  virtual int OsVersion() = 0;
  virtual void DisableAccessibilityHotKeys() = 0;
  virtual void MakeProgramFolderCurrent() = 0;
  // Creates the user's game folder and returns it ending in a separator, also when it could not be
  // created (writes below it then fail one by one and the game still runs).
  virtual std::string CreateUserGameFolder() = 0;
  virtual bool CreateFolder(const std::string& gamePath) = 0;
  virtual void RegisterSessionNotifications() = 0;
  virtual void UnregisterSessionNotifications() = 0;
  virtual void StartUpdater(const std::string& path) = 0;

  // Graphics, cursor and fonts
  virtual ResultCode InitGraphics(bool fullscreen) = 0;
  virtual void ShutdownGraphics() = 0;
  virtual ResultCode ResetGraphicsDevice() = 0;
  // The window's client area took another size: the back buffer follows it (the screens follow at
  // the next frame).
  virtual ResultCode FollowWindowSize(int width, int height) = 0;
  virtual void SetDeviceCursorMode(bool deviceCursor) = 0;
  virtual void HideCursor() = 0;
  virtual void SetArrowCursor() = 0;
  virtual void RestoreCursor() = 0;
  virtual void ClipCursor(bool on, bool reuse) = 0;
  virtual void ReleaseMouseCapture() = 0;
  virtual void CaptureMouse() = 0;
  virtual void LoadFonts() = 0;
  virtual void FreeTextureList() = 0;
  virtual int ShowSplashScreens() = 0;  // negative to quit
  virtual void RebuildMapMeshes() = 0;
  // The window's picture was lost (uncovered): the next frame is shown even when it draws the same.
  virtual void RepaintWindow() = 0;

  // Sound
  virtual void InitSound() = 0;
  virtual void StopSoundWorker() = 0;
  virtual void ShutdownSound() = 0;
  virtual void PlayIntroMusic() = 0;  // opens and starts "Sounds\\Intro.MP3" unless music is off
  virtual void CloseMusicStream() = 0;

  // World and network
  virtual void CreateWorld() = 0;  // the world object with its locks
  virtual void ClearWorldTablePointers() = 0;
  virtual void SetGameSpeed(int speed) = 0;
  virtual uint32_t CurrentGameDay() = 0;  // the game clock's day, for the frame statistics
  // Whether the game clock runs without pauses (its top speed) on the window's only processor.
  virtual bool SimulationSharesProcessor() = 0;
  virtual void CreateNetwork() = 0;
  virtual void CloseNetwork() = 0;

  // Data files
  virtual void LoadOptionsFile() = 0;
  // The session settings of the game to be set up, filled from the options (what the lobby shows
  // before the player changes anything).
  virtual void SetUpSessionFromOptions() = 0;
  virtual void SaveOptionsFile() = 0;
  virtual void SetLoggingOptions() = 0;  // "outlogdef:" and its companion bit
  // firstSlot: the section a file starts in before any "&&" line (0: none).
  virtual ResultCode LoadTableFile(const char* name, bool localized, const char* dir, const char* ext,
                                   int firstSlot) = 0;
  virtual void LoadAllScreensForTranslationCheck() = 0;
  virtual void StartLog(const std::string& path) = 0;  // logging on, the log file set

  // Session and screens
  virtual void ShowGameScreen() = 0;
  virtual void HostOrJoinFromCommandLine() = 0;
  virtual int LoadScenarioFile(const char* name, int mode, int flag) = 0;
  virtual void StartGameSession() = 0;
  virtual void SelectMapEditorRegion() = 0;  // local region index 0, current and viewed region 0
  virtual void OpenMenuFrame() = 0;          // "FRAME" under the menu root
  virtual void ShowMenuRoot(bool show) = 0;  // the current root: none while pending messages run, then the menu root
  virtual void ShowMapEditorRoot() = 0;
  virtual void EnterMainMenu() = 0;
  virtual void SetWindowTimer(uint32_t id, uint32_t milliseconds) = 0;
  virtual void PumpPendingMessages() = 0;
  virtual void PostClose() = 0;
  virtual void PostQuit(int code) = 0;

  // GUI manager and interface controller
  // The time between two frames of the main loop, in microseconds: the display's refresh period;
  // 0 draws frames as often as the loop can.
  virtual uint64_t FramePeriodUs() = 0;
  virtual void UpdateFrame() = 0;
  // Whether the last frame showed something new (a frame that draws what the screen shows is not
  // presented).
  virtual bool LastFrameShown() = 0;
  // Whether the last frame had the map's kept picture put back instead of drawn (the figures of
  // VT_FRAME_STATISTICS).
  virtual bool LastFramePictureKept() = 0;
  virtual void RunHapTimers() = 0;
  virtual int OnKeyDown(uint32_t key) = 0;
  virtual int OnKeyUp(uint32_t key) = 0;
  virtual int ForwardChar(uint32_t character) = 0;
  virtual int OnMouseButton(uint32_t message, uint32_t keys, int x, int y) = 0;
  virtual int OnMouseWheel(uint32_t first, int x, int y) = 0;
  virtual void ShutdownGui() = 0;
  virtual void SetMinimized(int silence) = 0;
  virtual void RefreshCurrentRoot() = 0;
  virtual void AutoSave() = 0;
  virtual void RequestFullRefresh() = 0;
  virtual void ShowEventPopup(int code) = 0;
  virtual void OnChatMessage() = 0;
  virtual void StartNetworkPlayer(int slot) = 0;
  virtual void ShowVersionMismatch() = 0;
  // A network notice on the way into a lobby: a host or join ended, the host's map information
  // arrived, the session was lost (screens/session_calls.h).
  virtual void OnLobbyNotice(uint32_t code, uint32_t second) = 0;
  virtual void DrainSysCommands() = 0;
  virtual void ApplyVolumes() = 0;
  virtual void FreeSounds() = 0;
  virtual void ReloadGraphics() = 0;
};
