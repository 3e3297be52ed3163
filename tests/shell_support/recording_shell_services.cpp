/*
 * Each service turns its arguments into text and passes them with its own name to Record, which
 * appends one string to the public journal `calls`. Services with an answer then look it up by the
 * same bare name in `results`, or return a public field such as osVersion. Only the timer,
 * pending-message, close and quit calls go further and touch the real message pump. They record
 * first, so whatever the pump sets off is journaled after the call that caused it. Names and
 * Called read the journal back for a test's checks.
 */
#include "shell_support/recording_shell_services.h"

#include "gui/platform_object.h"
#include "platform/message_pump.h"

// The 16-byte array has no parameter name and stays out of the journal, so a test can't check it
// here. A title "Game" with showValue 5 gives "InitPlatform(Game, 5)"; a null title reads as
// "null".
void RecordingShellServices::InitPlatform(const std::array<uint8_t, 16>&, const char* title, int showValue) {
  Record("InitPlatform", {Text(title), std::to_string(showValue)});
}

void RecordingShellServices::LoadSettings(const char* keyPath) { Record("LoadSettings", {Text(keyPath)}); }

// The answer is the number a test listed under "SaveSettings", converted from int64_t to
// ResultCode, or 0 when none is listed. The key path plays no part in choosing it.
ResultCode RecordingShellServices::SaveSettings(const char* keyPath) {
  Record("SaveSettings", {Text(keyPath)});
  return ResultFor("SaveSettings");
}

void RecordingShellServices::InitComponentModel() { Record("InitComponentModel", {}); }

void RecordingShellServices::UninitComponentModel() { Record("UninitComponentModel", {}); }

// Puts floatMode back to 1 whatever it held. A test can set the field to another value, let the
// shell react, and then see both the journal entry and CurrentFloatMode answering 1 again.
int RecordingShellServices::SetGameFloatMode() {
  Record("SetGameFloatMode", {});
  floatMode = 1;
  return floatMode;
}

// Asked on every message: not recorded, so that the order of the other calls reads clearly.
int RecordingShellServices::CurrentFloatMode() { return floatMode; }

void RecordingShellServices::BeginTimerPeriod(uint32_t milliseconds) {
  Record("BeginTimerPeriod", {std::to_string(milliseconds)});
}

void RecordingShellServices::EndTimerPeriod(uint32_t milliseconds) {
  Record("EndTimerPeriod", {std::to_string(milliseconds)});
}

void RecordingShellServices::SeedRandom(uint32_t seed) { Record("SeedRandom", {std::to_string(seed)}); }

// No clock is read: the answer is the listed number, or 0, and it is the same on each call until
// the test changes `results`. The cast keeps the low 32 bits, so 4294967301 comes back as 5.
uint32_t RecordingShellServices::TickCount() {
  Record("TickCount", {});
  return static_cast<uint32_t>(ResultFor("TickCount"));
}

// The answer comes from the field, not from `results`, so SetResult("OsVersion", ...) has no
// effect on it.
int RecordingShellServices::OsVersion() {
  Record("OsVersion", {});
  return osVersion;
}

void RecordingShellServices::DisableAccessibilityHotKeys() { Record("DisableAccessibilityHotKeys", {}); }

void RecordingShellServices::MakeProgramFolderCurrent() { Record("MakeProgramFolderCurrent", {}); }

// Hands out the configured string only; nothing is created on disk.
std::string RecordingShellServices::CreateUserGameFolder() {
  Record("CreateUserGameFolder", {});
  return userGameFolder;
}

// Zero means success here, so an unlisted call answers true. SetResult("CreateFolder", 1) turns
// the answer to false for every path, and in neither case is a folder made.
bool RecordingShellServices::CreateFolder(const std::string& gamePath) {
  Record("CreateFolder", {gamePath});
  return ResultFor("CreateFolder") == 0;
}

void RecordingShellServices::RegisterSessionNotifications() { Record("RegisterSessionNotifications", {}); }

void RecordingShellServices::UnregisterSessionNotifications() { Record("UnregisterSessionNotifications", {}); }

void RecordingShellServices::StartUpdater(const std::string& path) { Record("StartUpdater", {path}); }

// std::to_string writes a bool as a digit, so a full-screen start is journaled as
// "InitGraphics(1)" and a windowed one as "InitGraphics(0)". The other services with bool
// arguments follow the same form, and expected strings in tests must too.
ResultCode RecordingShellServices::InitGraphics(bool fullscreen) {
  Record("InitGraphics", {std::to_string(fullscreen)});
  return ResultFor("InitGraphics");
}

void RecordingShellServices::ShutdownGraphics() { Record("ShutdownGraphics", {}); }

ResultCode RecordingShellServices::ResetGraphicsDevice() {
  Record("ResetGraphicsDevice", {});
  return ResultFor("ResetGraphicsDevice");
}

void RecordingShellServices::SetDeviceCursorMode(bool deviceCursor) {
  Record("SetDeviceCursorMode", {std::to_string(deviceCursor)});
}

void RecordingShellServices::HideCursor() { Record("HideCursor", {}); }

void RecordingShellServices::SetArrowCursor() { Record("SetArrowCursor", {}); }

void RecordingShellServices::RestoreCursor() { Record("RestoreCursor", {}); }

void RecordingShellServices::ClipCursor(bool on, bool reuse) {
  Record("ClipCursor", {std::to_string(on), std::to_string(reuse)});
}

void RecordingShellServices::ReleaseMouseCapture() { Record("ReleaseMouseCapture", {}); }

void RecordingShellServices::CaptureMouse() { Record("CaptureMouse", {}); }

void RecordingShellServices::LoadFonts() { Record("LoadFonts", {}); }

void RecordingShellServices::FreeTextureList() { Record("FreeTextureList", {}); }

int RecordingShellServices::ShowSplashScreens() {
  Record("ShowSplashScreens", {});
  return static_cast<int>(ResultFor("ShowSplashScreens"));
}

ResultCode RecordingShellServices::FollowWindowSize(int width, int height) {
  Record("FollowWindowSize", {std::to_string(width), std::to_string(height)});
  return ResultFor("FollowWindowSize");
}

void RecordingShellServices::RepaintWindow() { Record("RepaintWindow", {}); }

void RecordingShellServices::RebuildMapMeshes() { Record("RebuildMapMeshes", {}); }

void RecordingShellServices::InitSound() { Record("InitSound", {}); }

void RecordingShellServices::StopSoundWorker() { Record("StopSoundWorker", {}); }

void RecordingShellServices::ShutdownSound() { Record("ShutdownSound", {}); }

void RecordingShellServices::PlayIntroMusic() { Record("PlayIntroMusic", {}); }

void RecordingShellServices::CloseMusicStream() { Record("CloseMusicStream", {}); }

void RecordingShellServices::CreateWorld() { Record("CreateWorld", {}); }

void RecordingShellServices::ClearWorldTablePointers() { Record("ClearWorldTablePointers", {}); }

void RecordingShellServices::SetGameSpeed(int speed) { Record("SetGameSpeed", {std::to_string(speed)}); }

void RecordingShellServices::CreateNetwork() { Record("CreateNetwork", {}); }

void RecordingShellServices::CloseNetwork() { Record("CloseNetwork", {}); }

void RecordingShellServices::LoadOptionsFile() { Record("LoadOptionsFile", {}); }

void RecordingShellServices::SetUpSessionFromOptions() { Record("SetUpSessionFromOptions", {}); }

void RecordingShellServices::SaveOptionsFile() { Record("SaveOptionsFile", {}); }

void RecordingShellServices::SetLoggingOptions() { Record("SetLoggingOptions", {}); }

// All five arguments are journaled, the pointers through Text, which accepts null: ("A", true,
// nullptr, "txt", 3) becomes "LoadTableFile(A, 1, null, txt, 3)". The result is found by the
// call's name alone, so a listed failure applies to every table, not to one chosen file.
ResultCode RecordingShellServices::LoadTableFile(const char* name, bool localized, const char* dir, const char* ext,
                                                 int firstSlot) {
  Record("LoadTableFile", {Text(name), std::to_string(localized), Text(dir), Text(ext), std::to_string(firstSlot)});
  return ResultFor("LoadTableFile");
}

void RecordingShellServices::LoadAllScreensForTranslationCheck() { Record("LoadAllScreensForTranslationCheck", {}); }

void RecordingShellServices::StartLog(const std::string& path) { Record("StartLog", {path}); }

void RecordingShellServices::ShowGameScreen() { Record("ShowGameScreen", {}); }

void RecordingShellServices::HostOrJoinFromCommandLine() { Record("HostOrJoinFromCommandLine", {}); }

int RecordingShellServices::LoadScenarioFile(const char* name, int mode, int flag) {
  Record("LoadScenarioFile", {Text(name), std::to_string(mode), std::to_string(flag)});
  return static_cast<int>(ResultFor("LoadScenarioFile"));
}

void RecordingShellServices::StartGameSession() { Record("StartGameSession", {}); }

void RecordingShellServices::SelectMapEditorRegion() { Record("SelectMapEditorRegion", {}); }

void RecordingShellServices::OpenMenuFrame() { Record("OpenMenuFrame", {}); }

void RecordingShellServices::ShowMenuRoot(bool show) { Record("ShowMenuRoot", {std::to_string(show)}); }

void RecordingShellServices::ShowMapEditorRoot() { Record("ShowMapEditorRoot", {}); }

void RecordingShellServices::EnterMainMenu() { Record("EnterMainMenu", {}); }

// The timer is really set on the main pump after the entry is written, so a test that runs the
// loop can get its timer messages.
void RecordingShellServices::SetWindowTimer(uint32_t id, uint32_t milliseconds) {
  Record("SetWindowTimer", {std::to_string(id), std::to_string(milliseconds)});
  platform::MainPump().SetTimer(id, milliseconds);
}

// The leading :: picks the free function; without it the member would call itself without end.
// Services called while the pending messages are handled appear in the journal after this entry.
void RecordingShellServices::PumpPendingMessages() {
  Record("PumpPendingMessages", {});
  ::PumpPendingMessages();
}

// The close is only queued, so its effects come when the pump delivers WM_CLOSE, not before this
// call returns.
void RecordingShellServices::PostClose() {
  Record("PostClose", {});
  platform::MainPump().Post(WM_CLOSE);
}

// Passes the exit code on to the pump as well as to the journal, which is what lets a main loop
// under test come to its end.
void RecordingShellServices::PostQuit(int code) {
  Record("PostQuit", {std::to_string(code)});
  platform::MainPump().PostQuit(code);
}

void RecordingShellServices::UpdateFrame() { Record("UpdateFrame", {}); }

void RecordingShellServices::RunHapTimers() { Record("RunHapTimers", {}); }

// The key is written in decimal: VK_ESCAPE, 0x1B, is journaled as "OnKeyDown(27)". The listed
// result is narrowed to int.
int RecordingShellServices::OnKeyDown(uint32_t key) {
  Record("OnKeyDown", {std::to_string(key)});
  return static_cast<int>(ResultFor("OnKeyDown"));
}

int RecordingShellServices::OnKeyUp(uint32_t key) {
  Record("OnKeyUp", {std::to_string(key)});
  return static_cast<int>(ResultFor("OnKeyUp"));
}

int RecordingShellServices::ForwardChar(uint32_t character) {
  Record("ForwardChar", {std::to_string(character)});
  return static_cast<int>(ResultFor("ForwardChar"));
}

// Message and key flags are decimal too, while x and y keep their sign: WM_LBUTTONDOWN (0x0201)
// with MK_LBUTTON at (-4, 20) gives "OnMouseButton(513, 1, -4, 20)".
int RecordingShellServices::OnMouseButton(uint32_t message, uint32_t keys, int x, int y) {
  Record("OnMouseButton", {std::to_string(message), std::to_string(keys), std::to_string(x), std::to_string(y)});
  return static_cast<int>(ResultFor("OnMouseButton"));
}

int RecordingShellServices::OnMouseWheel(uint32_t first, int x, int y) {
  Record("OnMouseWheel", {std::to_string(first), std::to_string(x), std::to_string(y)});
  return static_cast<int>(ResultFor("OnMouseWheel"));
}

void RecordingShellServices::ShutdownGui() { Record("ShutdownGui", {}); }

void RecordingShellServices::SetMinimized(int silence) { Record("SetMinimized", {std::to_string(silence)}); }

void RecordingShellServices::RefreshCurrentRoot() { Record("RefreshCurrentRoot", {}); }

void RecordingShellServices::AutoSave() { Record("AutoSave", {}); }

void RecordingShellServices::RequestFullRefresh() { Record("RequestFullRefresh", {}); }

void RecordingShellServices::ShowEventPopup(int code) { Record("ShowEventPopup", {std::to_string(code)}); }

void RecordingShellServices::OnChatMessage() { Record("OnChatMessage", {}); }

void RecordingShellServices::StartNetworkPlayer(int slot) { Record("StartNetworkPlayer", {std::to_string(slot)}); }

void RecordingShellServices::ShowVersionMismatch() { Record("ShowVersionMismatch", {}); }

void RecordingShellServices::OnLobbyNotice(uint32_t code, uint32_t second) {
  Record("OnLobbyNotice", {std::to_string(code), std::to_string(second)});
}

void RecordingShellServices::DrainSysCommands() { Record("DrainSysCommands", {}); }

void RecordingShellServices::ApplyVolumes() { Record("ApplyVolumes", {}); }

void RecordingShellServices::FreeSounds() { Record("FreeSounds", {}); }

void RecordingShellServices::ReloadGraphics() { Record("ReloadGraphics", {}); }

// A call without arguments is stored as its bare name, "InitSound" and not "InitSound()". Called
// compares whole strings, so a change to this format breaks the tests' expected text.
void RecordingShellServices::Record(const char* name, std::vector<std::string> args) {
  std::string call = name;
  if (!args.empty()) {
    call += "(";
    // The parentheses around the conditional matter: without them the + would bind to "" alone,
    // and each argument after the first would be lost, leaving only its comma. With them {"3",
    // "7"} becomes "3, 7".
    for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i];
    call += ")";
  }
  calls.push_back(call);
}

// Searches from the front, so the first entry for a name wins and a later one for the same name is
// not reached.
int64_t RecordingShellServices::ResultFor(const char* name) const {
  for (const auto& [call, value] : results)
    if (call == name) return value;
  return 0;
}

// Cuts each entry at its first parenthesis: "SetGameSpeed(3)" becomes "SetGameSpeed". For a bare
// name find returns npos, and substr then keeps the whole string. Order and duplicates are kept.
std::vector<std::string> RecordingShellServices::Names() const {
  std::vector<std::string> names;
  for (const std::string& call : calls) names.push_back(call.substr(0, call.find('(')));
  return names;
}

// The match is exact and includes the arguments: after "SetGameSpeed(3)", asking for
// "SetGameSpeed" answers false. Entries dropped by Clear no longer count.
bool RecordingShellServices::Called(const std::string& call) const {
  for (const std::string& c : calls)
    if (c == call) return true;
  return false;
}
