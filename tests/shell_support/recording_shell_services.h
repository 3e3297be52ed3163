/*
 * Lets shell code run against set answers in place of real graphics, sound, network and files. A
 * test sets the fields and results first, runs the code, then compares the journal with the calls
 * it expects. Results are keyed by call name, so arguments never change an answer. A few queries
 * are answered straight from a constant or a field and leave no entry, which keeps per-frame
 * questions out of order checks. All the state is public and lasts until the test changes it.
 */
#pragma once
// A double of the shell's services that records every call, in order, with its arguments. The
// message-queue calls (close, quit, timers, pending messages) also reach the real main pump, so that
// a test can run the main loop to its end.
#include <string>
#include <vector>

#include "app/shell_services.h"

// The journal is a plain vector without a lock, so services must not be called from two threads at
// once.
class RecordingShellServices : public ShellServices {
 public:
  void InitPlatform(const std::array<uint8_t, 16>& guid, const char* title, int showValue) override;
  void LoadSettings(const char* keyPath) override;
  ResultCode SaveSettings(const char* keyPath) override;
  void InitComponentModel() override;
  void UninitComponentModel() override;
  int SetGameFloatMode() override;
  int CurrentFloatMode() override;
  void BeginTimerPeriod(uint32_t milliseconds) override;
  void EndTimerPeriod(uint32_t milliseconds) override;
  void SeedRandom(uint32_t seed) override;
  uint32_t TickCount() override;
  int OsVersion() override;
  void DisableAccessibilityHotKeys() override;
  void MakeProgramFolderCurrent() override;
  std::string CreateUserGameFolder() override;
  bool CreateFolder(const std::string& gamePath) override;
  void RegisterSessionNotifications() override;
  void UnregisterSessionNotifications() override;
  void StartUpdater(const std::string& path) override;
  ResultCode InitGraphics(bool fullscreen) override;
  void ShutdownGraphics() override;
  ResultCode ResetGraphicsDevice() override;
  ResultCode FollowWindowSize(int width, int height) override;
  void SetDeviceCursorMode(bool deviceCursor) override;
  void HideCursor() override;
  void SetArrowCursor() override;
  void RestoreCursor() override;
  void ClipCursor(bool on, bool reuse) override;
  void ReleaseMouseCapture() override;
  void CaptureMouse() override;
  void LoadFonts() override;
  void FreeTextureList() override;
  int ShowSplashScreens() override;
  void RebuildMapMeshes() override;
  void RepaintWindow() override;
  void InitSound() override;
  void StopSoundWorker() override;
  void ShutdownSound() override;
  void PlayIntroMusic() override;
  void CloseMusicStream() override;
  void CreateWorld() override;
  void ClearWorldTablePointers() override;
  void SetGameSpeed(int speed) override;
  // Fixed at 0 and not journaled: for code under test the game day never advances.
  uint32_t CurrentGameDay() override { return 0; }
  // Also a constant without an entry; a test that needs the other answer has to override it in a
  // subclass.
  bool SimulationSharesProcessor() override { return false; }
  void CreateNetwork() override;
  void CloseNetwork() override;
  void LoadOptionsFile() override;
  void SetUpSessionFromOptions() override;
  void SaveOptionsFile() override;
  void SetLoggingOptions() override;
  ResultCode LoadTableFile(const char* name, bool localized, const char* dir, const char* ext, int firstSlot) override;
  void LoadAllScreensForTranslationCheck() override;
  void StartLog(const std::string& path) override;
  void ShowGameScreen() override;
  void HostOrJoinFromCommandLine() override;
  int LoadScenarioFile(const char* name, int mode, int flag) override;
  void StartGameSession() override;
  void SelectMapEditorRegion() override;
  void OpenMenuFrame() override;
  void ShowMenuRoot(bool show) override;
  void ShowMapEditorRoot() override;
  void EnterMainMenu() override;
  void SetWindowTimer(uint32_t id, uint32_t milliseconds) override;
  void PumpPendingMessages() override;
  void PostClose() override;
  void PostQuit(int code) override;
  // Reads the field on each call, so a test may change the pace while the loop runs. It leaves no
  // entry.
  uint64_t FramePeriodUs() override { return framePeriodUs; }
  void UpdateFrame() override;
  // With this and the next answer, each frame counts as shown and none as kept, whatever
  // UpdateFrame was told.
  bool LastFrameShown() override { return true; }
  bool LastFramePictureKept() override { return false; }
  void RunHapTimers() override;
  int OnKeyDown(uint32_t key) override;
  int OnKeyUp(uint32_t key) override;
  int ForwardChar(uint32_t character) override;
  int OnMouseButton(uint32_t message, uint32_t keys, int x, int y) override;
  int OnMouseWheel(uint32_t first, int x, int y) override;
  void ShutdownGui() override;
  void SetMinimized(int silence) override;
  void RefreshCurrentRoot() override;
  void AutoSave() override;
  void RequestFullRefresh() override;
  void ShowEventPopup(int code) override;
  void OnChatMessage() override;
  void StartNetworkPlayer(int slot) override;
  void ShowVersionMismatch() override;
  void OnLobbyNotice(uint32_t code, uint32_t second) override;
  void DrainSysCommands() override;
  void ApplyVolumes() override;
  void FreeSounds() override;
  void ReloadGraphics() override;

  // Every call as "Name" or "Name(arg, arg)".
  std::vector<std::string> calls;
  // Results that calls return (ResultCode, int, bool as 0 = true); unlisted calls return 0.
  std::vector<std::pair<std::string, int64_t>> results;
  // Starts at the value SetGameFloatMode sets, so the mode looks right from the outset; a test
  // gives it another value to imitate a mode changed behind the shell's back.
  int floatMode = 1;
  uint64_t framePeriodUs = 0;  // what FramePeriodUs answers: frames as often as the loop can
  int osVersion = 61;
  std::string userGameFolder = "/users/player/Vantrell Kelvane/";

  // Appends and does not replace. After SetResult("TickCount", 5) and SetResult("TickCount", 9)
  // the answer is still 5; to change it midway, edit or clear `results`. The name is given without
  // arguments.
  void SetResult(const std::string& name, int64_t value) { results.emplace_back(name, value); }
  // The calls with the given name prefix removed of arguments, for order checks.
  std::vector<std::string> Names() const;
  bool Called(const std::string& call) const;
  // Empties the journal only; results, floatMode and the other fields stay, so a test can drop the
  // start-up calls and go on with the same answers.
  void Clear() { calls.clear(); }

 private:
  // The name must match the one given to ResultFor in the same service, or a listed result is
  // never found.
  void Record(const char* name, std::vector<std::string> args);
  int64_t ResultFor(const char* name) const;
  // Building a std::string from a null pointer is undefined, so null gets a word of its own. The
  // text "null" passed as an argument looks the same in the journal.
  static std::string Text(const char* text) { return text ? text : "null"; }
};
