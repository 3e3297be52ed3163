/*
 * Carries out the shell's requests by handing them to the objects that own the matter: platform,
 * graphics, sound, world, network stage and GUI manager. The methods work together through those
 * shared objects, so one call prepares what a later one reads. The settings have to be loaded
 * first, because the sound, network and options-file methods take their values from them when
 * called. Several methods that return nothing report a failure in the debug trace alone, so their
 * caller carries on as if they had worked.
 */
#include "app/subsystem_shell_services.h"

#include <system_error>

#include "app/application.h"
#include "app/program_builder_services.h"
#include "app/program_game_shell_port.h"
#include "app/program_sections.h"
#include "app/program_shell_requests.h"
#include "app/splash_screens.h"
#include "data/game_options.h"
#include "data/table_file.h"
#include "gfx/font_table.h"
#include "gfx/graphics.h"
#include "gfx/texture_list.h"
#include "gui/command_line_session.h"
#include "gui/gui_manager.h"
#include "gui/hap_files.h"
#include "gui/interface_tables.h"
#include "gui/platform_object.h"
#include "gui/screen_list.h"
#include "gui/session_settings_message.h"
#include "gui/sys_commands.h"
#include "gui/translation_check.h"
#include "net/net_stage.h"
#include "net/session_wiring.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "platform/files.h"
#include "platform/float_mode.h"
#include "platform/folders.h"
#include "platform/game_random.h"
#include "platform/measurement_switches.h"
#include "platform/message_pump.h"
#include "platform/processors.h"
#include "platform/session_log.h"
#include "platform/shell_open.h"
#include "platform/system_services.h"
#include "platform/tick_count.h"
#include "regions/dependent_offer_approval.h"
#include "screens/game_interface.h"
#include "screens/session_calls.h"
#include "sim/game_files.h"
#include "sim/game_session.h"
#include "sound/sound_system.h"
#include "world/game_speed.h"
#include "world/world.h"
#include "world/world_instance.h"

// Constructing the object has effects outside it: the program's sections, builder services and
// requests are installed for other code to call. It must therefore exist before anything that
// relies on them runs.
SubsystemShellServices::SubsystemShellServices() {
  InstallProgramSections();
  InstallBuilderServices(ProgramBuilderServices());
  InstallProgramRequests(ProgramShellRequests());
}

// ---- Process and operating system ----

void SubsystemShellServices::InitPlatform(const std::array<uint8_t, 16>& guid, const char* title, int showValue) {
  Platform().Init(guid, title, showValue);
}
// Run this before a table is read with `localized` set, as LoadFonts does; until then the data
// language is not the one the settings name.
void SubsystemShellServices::LoadSettings(const char* keyPath) {
  App().LoadSettings(keyPath);
  // Localised data files are read from the folder of the language the settings name.
  SetDataLanguage(App().languageFile);
}
// A failure is both traced and returned, so the caller can still react to it.
ResultCode SubsystemShellServices::SaveSettings(const char* keyPath) {
  ResultCode result = App().SaveSettings(keyPath);
  if (result != kResultOk) DebugTrace("could not save the settings\n");
  return result;
}
void SubsystemShellServices::InitComponentModel() { platform::InitializeComponentModel(); }
void SubsystemShellServices::UninitComponentModel() { platform::UninitializeComponentModel(); }
// The mode is read back after it is set, so the result has the same form as CurrentFloatMode() and
// can be kept for a later comparison such as the one in MainWndProc.
int SubsystemShellServices::SetGameFloatMode() {
  platform::SetGameFloatMode();
  return platform::CurrentFloatMode();
}
int SubsystemShellServices::CurrentFloatMode() { return platform::CurrentFloatMode(); }
void SubsystemShellServices::BeginTimerPeriod(uint32_t milliseconds) { platform::BeginTimerPeriod(milliseconds); }
void SubsystemShellServices::EndTimerPeriod(uint32_t milliseconds) { platform::EndTimerPeriod(milliseconds); }
void SubsystemShellServices::SeedRandom(uint32_t seed) { platform::SeedRandom(seed); }
uint32_t SubsystemShellServices::TickCount() { return platform::GetTickCount(); }
int SubsystemShellServices::OsVersion() { return platform::OperatingSystemVersion(); }
void SubsystemShellServices::DisableAccessibilityHotKeys() { platform::DisableAccessibilityHotKeys(); }

// The overload with an error code does not throw. When it fails, the earlier working folder stays
// current and relative file names go on resolving against that one.
void SubsystemShellServices::MakeProgramFolderCurrent() {
  std::error_code error;
  std::filesystem::current_path(platform::ContentRoot(), error);
  if (error) DebugTrace("could not enter the content folder: %s\n", error.message().c_str());
}

// The path is returned even when the folder could not be made, so a result is no proof that it
// exists. The slash at the end lets a caller append a file name directly: "/home/p/game" comes
// back as "/home/p/game/".
std::string SubsystemShellServices::CreateUserGameFolder() {
  std::filesystem::path folder = platform::UserGameFolder();
  if (!platform::CreateFolders(folder)) DebugTrace("could not create the game folder %s\n", folder.c_str());
  return folder.string() + "/";
}

// Unlike CreateUserGameFolder, this takes a game path, which ResolvePath turns into a real one
// first. The trace shows the name as it was given, not the resolved one.
bool SubsystemShellServices::CreateFolder(const std::string& gamePath) {
  bool created = platform::CreateFolders(platform::ResolvePath(gamePath));
  if (!created) DebugTrace("could not create the folder %s\n", gamePath.c_str());
  return created;
}

void SubsystemShellServices::RegisterSessionNotifications() { platform::RegisterSessionNotifications(); }
void SubsystemShellServices::UnregisterSessionNotifications() { platform::UnregisterSessionNotifications(); }
// Takes the path as a string; DownloadUpdate leaves the one it wrote in Shell().updaterPath. A
// failed start is traced and not reported to the caller.
void SubsystemShellServices::StartUpdater(const std::string& path) {
  if (!platform::StartProgram(path)) DebugTrace("could not start the updater %s\n", path.c_str());
}

// ---- Graphics, cursor and fonts ----

ResultCode SubsystemShellServices::InitGraphics(bool fullscreen) { return Graphics().Init(fullscreen); }
void SubsystemShellServices::ShutdownGraphics() { Graphics().Shutdown(); }
ResultCode SubsystemShellServices::ResetGraphicsDevice() { return Graphics().ResetDevice(); }
ResultCode SubsystemShellServices::FollowWindowSize(int width, int height) {
  return Graphics().FollowWindowSize(width, height);
}
void SubsystemShellServices::SetDeviceCursorMode(bool deviceCursor) { Platform().deviceCursor = deviceCursor; }
void SubsystemShellServices::HideCursor() { Platform().HideCursor(); }
void SubsystemShellServices::SetArrowCursor() { Platform().SetArrowCursor(); }
void SubsystemShellServices::RestoreCursor() { Platform().RestoreCursor(); }
void SubsystemShellServices::ClipCursor(bool on, bool reuse) { Platform().ClipCursorToWindow(nullptr, on, reuse); }
void SubsystemShellServices::ReleaseMouseCapture() { Platform().window.CaptureMouse(false); }
void SubsystemShellServices::CaptureMouse() { Platform().window.CaptureMouse(true); }

// The schema reader fills the font records; each font is then made from its record, in slot
// order, with its image loaded (or shared) and its glyph table built.
void SubsystemShellServices::LoadFonts() {
  // The old fonts go before the records are emptied and read again. This makes a second call start
  // from nothing: a slot that the table no longer fills stays null instead of keeping its earlier
  // record.
  Platform().FreeFonts();
  for (std::unique_ptr<FontRecord>& record : UiTables().fonts) record.reset();
  ::LoadTableFile("FONTINFO", true, "FONTS\\", ".FONT", 0);
  // Needs the records that the table read has just placed in UiTables().fonts; run any earlier, it
  // would find the slots empty.
  MakeFontsFromRecords(UiTables().fonts, Platform().fonts);
  Platform().CreateFontBuffers();
}

void SubsystemShellServices::FreeTextureList() { ::FreeTextureList(); }

// The leading :: is essential, as in the other wrappers that share a name with a free function.
// Without it the name means the method, and this one would call itself without end.
int SubsystemShellServices::ShowSplashScreens() { return ::ShowSplashScreens(); }

void SubsystemShellServices::RebuildMapMeshes() { GuiManager().mapView.CreateMeshes(); }

void SubsystemShellServices::RepaintWindow() {
  // A paint message can arrive while there is no device, before graphics start or after they shut
  // down; it is then ignored. Nothing is drawn here in either case, that is left to the frame
  // loop.
  if (RenderDevice* device = Graphics().Device()) device->ForgetShownFrame();
}

// ---- Sound ----

void SubsystemShellServices::InitSound() {
  CSoundSystem& sound = SoundSystem();
  const CApp& app = App();
  // Both limits are copied from the settings before Init() runs, so a setting changed afterwards
  // has no effect until this method is called again.
  sound.simultaneousAllowed = app.Flag(settings_bits::kSoundSimAllow);
  // Clamping as unsigned before the cast keeps the count within 1 to 64: a setting of 0 gives 1,
  // 16 stays 16, and 4,000,000,000 gives 64 where a plain cast to int would have gone negative.
  sound.simultaneousExtra = static_cast<int>(std::clamp<uint32_t>(app.simultaneousSounds, 1, 64));
  sound.Init();
}
void SubsystemShellServices::StopSoundWorker() { SoundSystem().StopWorker(); }
void SubsystemShellServices::ShutdownSound() { SoundSystem().Shutdown(); }

void SubsystemShellServices::PlayIntroMusic() {
  CSoundSystem& sound = SoundSystem();
  // With music off the file is not even opened, and musicStream keeps its value.
  if (sound.musicOff) return;
  CSoundSystem::Stream stream = sound.OpenStream("Sounds\\Intro.MP3");
  // A zero handle means that the file could not be opened. The program then runs without intro
  // music, and no error is raised.
  if (!stream) return;
  sound.StartStream(stream, sound.musicVolume);
  // The handle is kept so that CloseMusicStream can find the stream later.
  sound.musicStream = stream;
}

void SubsystemShellServices::CloseMusicStream() {
  CSoundSystem& sound = SoundSystem();
  // Zero stands for no stream, and the handle is zeroed after closing, so a repeated call does
  // nothing and a handle is not closed twice.
  if (!sound.musicStream) return;
  sound.CloseStream(sound.musicStream);
  sound.musicStream = 0;
}

// ---- World and network ----

void SubsystemShellServices::CreateWorld() {
  // The world receives the addresses of the network stage and the port, not copies, so both must
  // outlive its use of them.
  CWorld& world = World();
  // The world plays the network object's role and asks the program's shell through its port.
  world.net = &NetStage();
  world.SetPort(&ProgramShellPort());
  // An offer from a dependent region is answered on arrival when the evaluation approves it.
  world.news.approveOffer = ApproveDependentOffer;
}

// The unit-type, terrain-type and technology tables are let go as the window closes.
void SubsystemShellServices::ClearWorldTablePointers() {
  CWorld& world = World();
  world.unitTypes.clear();
  world.terrainTypes.clear();
  world.techs.clear();
}

void SubsystemShellServices::SetGameSpeed(int speed) {
  ::SetGameSpeed(World(), speed, false);
  // The refresh is asked for whatever the speed change did, so controls that show the speed are
  // redrawn even when the value stays the same.
  RequestFullRefresh();
}

uint32_t SubsystemShellServices::CurrentGameDay() { return LoadClockWord(World().gameState.currentDay); }

bool SubsystemShellServices::SimulationSharesProcessor() {
  // The processor count is taken on the first call and kept for the rest of the run; a later
  // change in the processors available is not noticed.
  static const bool oneProcessor = platform::ProcessorsAvailable() == 1;
  const CGameState& state = World().gameState;
  // All four conditions must hold: one processor, game mode, a running clock and the top speed
  // level. A paused game gives false because its speed is 0, and with two processors the answer is
  // false whatever the game does.
  return oneProcessor && GuiManager().mode == CGuiManager::kModeGame && LoadGameSpeed(state) > 0 &&
         GetSpeedLevel(state, Options()) == kTopSpeedLevel;
}

void SubsystemShellServices::SelectMapEditorRegion() {
  CWorld& world = World();
  // The slot and the region pointer describe the same choice and are changed together; setting one
  // alone would leave the editor with slot 0 and another region's record.
  world.gameState.localSlot = 0;
  world.localRegion = world.RegionRecordAt(0);
}

void SubsystemShellServices::CreateNetwork() {
  CNetStage& net = NetStage();
  net.applicationGuid = kApplicationGuid;
  net.timeouts.silenceMs = App().peerTimeoutMs;
  // What either layer of the session reports reaches the window thread as a posted notice.
  ConnectSessionLayers(net, World(),
                       [](uint32_t code, uint32_t second) { platform::MainPump().Post(WM_APP, code, second); });
  // The session is created last, once its identifier, time-out and report route are in place. A
  // report made while it is being created can thus already be posted; MainWndProc receives it as
  // WM_APP with the code in `first` and the other word in `second`.
  net.Create(1);
}
void SubsystemShellServices::CloseNetwork() {
  // A host or join still under way ends (within the join's time-out) before the session goes.
  PendingSessionCall().Wait();
  NetStage().Close();
}

// ---- Data files ----

void SubsystemShellServices::LoadOptionsFile() { ::LoadOptionsFile(Options(), App().optionsFile.c_str()); }
// Reads Options() as it stands, so LoadOptionsFile has to run first if the saved choices are to
// reach the session settings.
void SubsystemShellServices::SetUpSessionFromOptions() {
  InitSessionSettingsMessage(World().sessionSettings, Options(), false);
}
void SubsystemShellServices::SaveOptionsFile() { ::SaveOptionsFile(Options(), App().optionsFile.c_str()); }

void SubsystemShellServices::SetLoggingOptions() {
  // The bits are added with |=, which leaves the other options in these words alone. They go into
  // the same Options() that SaveOptionsFile writes.
  Options().flagWords[3] |= GameOptions::kOutLogDefBit;
  Options().flagWordAfter |= GameOptions::kLoggingCompanionBit;
}

ResultCode SubsystemShellServices::LoadTableFile(const char* name, bool localized, const char* dir, const char* ext,
                                                 int firstSlot) {
  return ::LoadTableFile(name, localized, dir, ext, firstSlot);
}

void SubsystemShellServices::LoadAllScreensForTranslationCheck() { ::LoadAllScreensForTranslationCheck(Screens()); }

void SubsystemShellServices::StartLog(const std::string& path) {
  // Logging is switched on and given its file before the first line is written, so that the
  // heading goes to this file.
  SessionLog().SetLogging(true);
  SessionLog().SetLogFile(path);
  SessionLog().LogLine("Translation check\n");
}

// ---- Session and screens ----

void SubsystemShellServices::ShowGameScreen() { ::ShowGameScreen(); }
void SubsystemShellServices::HostOrJoinFromCommandLine() { ::HostOrJoinFromCommandLine(); }
// The last argument tells the loader whether the map editor is running. It is read from the GUI
// manager at this moment, so the mode must be set before a scenario is loaded. The loader's result
// is passed back unchanged.
int SubsystemShellServices::LoadScenarioFile(const char* name, int mode, int flag) {
  return ::LoadScenarioFile(World(), name, mode, flag, GuiManager().mode == CGuiManager::kModeMapEditor);
}
void SubsystemShellServices::StartGameSession() {
  // The editor flag is used twice, once negated and once as it is, so a game and an editing
  // session get opposite values for both arguments.
  const bool mapEditor = GuiManager().mode == CGuiManager::kModeMapEditor;
  // A negative result means failure. It is traced but not returned, so the caller cannot tell that
  // no session is running.
  if (::StartGameSession(World(), !mapEditor, false, false, mapEditor) < 0) DebugTrace("the session did not start\n");
}

void SubsystemShellServices::OpenMenuFrame() {
  CGuiManager& gui = GuiManager();
  // A missing screen is not fatal here: it is traced, and start-up goes on without the frame.
  if (!gui.OpenScreen("FRAME", gui.menuScreenParent)) DebugTrace("no menu screen \"FRAME\"\n");
}

// Hiding the menu is done by passing null to ShowRoot, not by a separate call.
void SubsystemShellServices::ShowMenuRoot(bool show) { GuiManager().ShowRoot(show ? GuiManager().menuRoot : nullptr); }
void SubsystemShellServices::ShowMapEditorRoot() { GuiManager().ShowRoot(GuiManager().mapEditorRoot); }
void SubsystemShellServices::EnterMainMenu() { GuiManager().EnterMainMenu(); }
void SubsystemShellServices::SetWindowTimer(uint32_t id, uint32_t milliseconds) {
  platform::MainPump().SetTimer(id, milliseconds);
}
void SubsystemShellServices::PumpPendingMessages() { ::PumpPendingMessages(); }
void SubsystemShellServices::PostClose() { platform::MainPump().Post(WM_CLOSE); }
void SubsystemShellServices::PostQuit(int code) { platform::MainPump().PostQuit(code); }

// ---- GUI manager and interface controller ----

// Frames follow the display: presenting waits for its refresh where the device can, and the loop
// keeps to the refresh period in any case (a frame that draws nothing new is not presented, so a
// frame does not always wait for the display).
uint64_t SubsystemShellServices::FramePeriodUs() {
  // Used when the window reports a refresh rate of 0 or less; it also keeps the division below
  // from dividing by zero.
  constexpr int kAssumedRefreshHz = 60;
  RenderDevice* device = Graphics().Device();
  // In this mode the display is not waited for and a period of 0 is returned, meaning no pacing
  // between frames. The sync setting is applied on every call in both branches, so a device made
  // since the last call receives it too.
  if (platform::DrawEveryFrame()) {
    if (device != nullptr) device->SyncToDisplay(false);
    return 0;
  }
  if (device != nullptr) device->SyncToDisplay(true);
  const int hz = Platform().window.RefreshRateHz();
  // The division drops the fraction: 60 Hz gives 16,666 microseconds, 144 Hz gives 6,944, and an
  // unknown rate is treated as 60 Hz.
  return 1'000'000u / static_cast<uint64_t>(hz > 0 ? hz : kAssumedRefreshHz);
}

void SubsystemShellServices::UpdateFrame() { GuiManager().UpdateFrame(); }
bool SubsystemShellServices::LastFrameShown() { return Graphics().LastFrameShown(); }
bool SubsystemShellServices::LastFramePictureKept() { return Graphics().LastFramePictureKept(); }
void SubsystemShellServices::RunHapTimers() { GameInterface().RunHapTimers(); }
int SubsystemShellServices::OnKeyDown(uint32_t key) { return GuiManager().OnKeyDown(key); }
int SubsystemShellServices::OnKeyUp(uint32_t key) { return GuiManager().OnKeyUp(key); }
int SubsystemShellServices::ForwardChar(uint32_t character) { return GuiManager().ForwardChar(character); }
int SubsystemShellServices::OnMouseButton(uint32_t message, uint32_t keys, int x, int y) {
  return GuiManager().OnMouseButton(message, keys, x, y);
}
int SubsystemShellServices::OnMouseWheel(uint32_t first, int x, int y) {
  return GuiManager().OnMouseWheel(first, x, y);
}
void SubsystemShellServices::ShutdownGui() { GuiManager().Shutdown(); }
void SubsystemShellServices::SetMinimized(int silence) { GuiManager().SetMinimized(silence); }
void SubsystemShellServices::RefreshCurrentRoot() { GuiManager().RefreshHap(GuiManager().currentRoot, false, false); }
// The map editor's periodic save belongs to the editor screens; with none open there is nothing to save.
void SubsystemShellServices::AutoSave() { GuiManager().AutoSave(false); }
void SubsystemShellServices::RequestFullRefresh() { GuiManager().RequestFullRefresh(); }
// Taken before it is acted on: a day that ends meanwhile is told again.
void SubsystemShellServices::ShowEventPopup(int code) {
  ProgramShellPort().ClockNoticeTaken(static_cast<uint32_t>(code));
  GuiManager().ShowEventPopup(code);
}
void SubsystemShellServices::OnChatMessage() { GuiManager().OnChatMessage(); }
void SubsystemShellServices::StartNetworkPlayer(int slot) { GuiManager().StartNetworkPlayer(slot); }
void SubsystemShellServices::ShowVersionMismatch() { GuiManager().ShowVersionMismatch(); }
void SubsystemShellServices::OnLobbyNotice(uint32_t code, uint32_t second) { HandleLobbyNotice(code, second); }
void SubsystemShellServices::DrainSysCommands() { ::DrainSysCommands(); }
void SubsystemShellServices::ApplyVolumes() { GuiManager().ApplyVolumes(); }
void SubsystemShellServices::FreeSounds() { GuiManager().FreeSounds(); }
void SubsystemShellServices::ReloadGraphics() { GuiManager().ReloadGraphics(); }
