/*
 * Turns the simulation's requests into effects on the window, the interface, the network, the
 * sound and the log. Work for the window is posted to the main pump or queued on the GUI manager,
 * and the in-game and peer-wait flags go through relaxed atomics. The session's threads live in
 * the GUI manager: ResetSessionEvents ends old ones and clears the quit events before the start
 * methods launch new ones, and StopSessionThreads joins them. Clock notices form a loop, since a
 * code is posted again only after ClockNoticeTaken has cleared its mark.
 */
#include "app/program_game_shell_port.h"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

#include "app/application.h"
#include "data/game_options.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "net/chat_msg.h"
#include "net/game_messages.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "net/tick_reports.h"
#include "platform/debug_trace.h"
#include "platform/message_pump.h"
#include "platform/session_log.h"
#include "platform/tick_count.h"
#include "screens/game_interface.h"
#include "screens/network_line.h"
#include "sound/sound_system.h"
#include "world/world_instance.h"

// Shares WM_APP + 2 with the clock notices, which use codes 1 and 2; here every call posts, with
// no merging of repeats.
void ProgramGameShellPort::PostGameEvent(uint32_t code) { platform::MainPump().Post(WM_APP + 2, code); }

void ProgramGameShellPort::AnnounceSystemCommands() { platform::MainPump().Post(WM_APP + 1); }

void ProgramGameShellPort::RequestFullRefresh() { GuiManager().RequestFullRefresh(); }

bool ProgramGameShellPort::InterfaceInGame() {
  // The field is a plain bool, so any access that may run at the same time as this one must also
  // go through an atomic_ref. Relaxed order makes only the flag itself consistent and publishes no
  // other data with it.
  return std::atomic_ref<bool>(GameInterface().inGame).load(std::memory_order_relaxed);
}

void ProgramGameShellPort::ShowSpeedPaused(bool paused) { StorePausedMark(GameInterface(), paused); }
void ProgramGameShellPort::MapLoaded() { GuiManager().mapView.OnMapLoaded(); }

namespace {
constexpr uint32_t kNewsMarkOff = 0x80000000u;  // word 3, "bomneffectoff:"

// An effect at a hex of the map and, when there is one, the military sound between two regions there.
void ShowAtHex(const MapEffectRequest& effect, int sound, int region, int otherRegion) {
  CGuiManager& gui = GuiManager();
  gui.mapView.effects.Queue(effect);
  // Sound 0 means the effect is silent, and the regions are then ignored.
  if (sound != 0) gui.QueueMilitarySound(sound, region, otherRegion, effect.hex);
}
}  // namespace

void ProgramGameShellPort::ShowUnitLost(const UnitLossShown& loss) {
  ShowAtHex({.hex = loss.hex,
             .offsetX = loss.offsetX,
             .offsetY = loss.offsetY,
             .firstFrame = map_effect_frames::kLoss,
             .frameCount = map_effect_frames::kLossCount,
             .frameTime = 100,
             .colour = 0xBFFFFFFFu,
             .sizeFactor = 1.0f},
            loss.sound, loss.region, loss.otherRegion);
}

void ProgramGameShellPort::ShowStrike(const StrikeShown& strike) {
  ShowAtHex({.hex = strike.hex,
             .offsetX = strike.offsetX,
             .offsetY = strike.offsetY,
             .firstFrame = map_effect_frames::kImpact,
             .frameCount = map_effect_frames::kImpactCount,
             .frameTime = strike.frameTime,
             .colour = 0x9FFFFFFFu,
             .sizeFactor = strike.size},
            strike.sound, strike.region, strike.otherRegion);
  // Level 0 asks for no flash; the flash is separate from the effect queued on the hex.
  if (strike.flashLevel != 0) GuiManager().RequestFlash(strike.flashLevel);
}

void ProgramGameShellPort::ShowShot(const ShotShown& shot) {
  // Its sound, if any, is the loss's or the strike's: a shot alone is not heard.
  ShowAtHex({.hex = shot.fromHex,
             .offsetX = shot.fromOffsetX,
             .offsetY = shot.fromOffsetY,
             .firstFrame = map_effect_frames::kMuzzleFlash,
             .frameCount = map_effect_frames::kMuzzleFlashCount,
             .frameTime = 40,
             .colour = 0xDFFFFFFFu,
             .sizeFactor = 0.5f},
            0, 0, 0);
  ShowAtHex({.hex = shot.toHex,
             .offsetX = shot.toOffsetX,
             .offsetY = shot.toOffsetY,
             .firstFrame = map_effect_frames::kImpact,
             .frameCount = map_effect_frames::kImpactCount,
             .frameTime = 50,
             .colour = 0x9FFFFFFFu,
             .sizeFactor = 1.0f},
            0, 0, 0);
}

// Three times the size of the other effects at zoom 1, and growing with the zoom so that it shows at
// one size on the screen; "bomneffectoff:" switches it off.
void ProgramGameShellPort::ShowNewsMark(uint32_t hex) {
  // Tested on each call, so a change of the option takes effect with the next mark.
  if ((Options().flagWords[3] & kNewsMarkOff) != 0) return;
  ShowAtHex({.hex = hex,
             .firstFrame = map_effect_frames::kNewsMark,
             .frameCount = map_effect_frames::kNewsMarkCount,
             .frameTime = 200,
             .colour = 0x9FFFFFFFu,
             .sizeFactor = 3.0f,
             .sizeByZoom = true},
            0, 0, 0);
}

void ProgramGameShellPort::PostClockNotice(uint32_t code) {
  // The exchange sets the mark and returns its old value in one step, so of several callers only
  // the one that finds it clear posts. If ten days end before the window takes the notice, the
  // first posts and the other nine do nothing. The code is the array index and must stay below 3.
  if (!clockNoticeWaiting_[code].exchange(true)) platform::MainPump().PostQuietly(WM_APP + 2, code);
}

void ProgramGameShellPort::ClockDayEnded() { PostClockNotice(kClockDayNotice); }

void ProgramGameShellPort::ClockBatchEnded() { PostClockNotice(kClockBatchNotice); }

void ProgramGameShellPort::ClockNoticeTaken(uint32_t code) {
  // The mark has to be cleared before the window acts: a day that ends during the refresh then
  // posts a new notice, where clearing afterwards would lose it. The test of the code also keeps
  // other WM_APP + 2 codes from indexing outside the array.
  if (code == kClockDayNotice || code == kClockBatchNotice) clockNoticeWaiting_[code].store(false);
}

namespace {
// Runs `start`, which creates a thread; false when the system refused the thread.
template <typename Start>
bool CreateThread(const char* what, Start&& start) {
  // std::thread reports a refused thread by throwing std::system_error; it is turned into false
  // here so that the caller can decide how to go on. Other exceptions pass through.
  try {
    start();
    return true;
  } catch (const std::system_error& error) {
    DebugTrace("the %s thread could not be created: %s\n", what, error.what());
    return false;
  }
}
}  // namespace

void ProgramGameShellPort::ResetSessionEvents() {
  CGuiManager& gui = GuiManager();
  // Threads left from an earlier session end before the events they wait on are cleared.
  gui.JoinSessionThreads();
  // A manual-reset event stays set until it is reset, so without this the threads of the new
  // session would see the old quit request at once.
  gui.simulationQuit.Reset();
  gui.aiQuit.Reset();
}

bool ProgramGameShellPort::StartSimulationThread(std::function<void(platform::ManualResetEvent& quit)> procedure) {
  CGuiManager& gui = GuiManager();
  // Assigning to a std::thread that is still joinable ends the program, so an earlier simulation
  // is told to quit and joined first. The event is reset after the join; earlier, the old thread
  // could miss it and the join would not return.
  if (gui.simulationThread.joinable()) {
    gui.simulationQuit.Set();
    gui.simulationThread.join();
    gui.simulationQuit.Reset();
  }
  return CreateThread("simulation", [&] {
    // The procedure is moved into the thread's own closure because the parameter is gone once this
    // method returns. The event is captured through the GUI manager, which must outlive the
    // thread.
    gui.simulationThread = std::thread([&gui, procedure = std::move(procedure)] { procedure(gui.simulationQuit); });
  });
}

bool ProgramGameShellPort::StartBackgroundLoader() {
  CGuiManager& gui = GuiManager();
  return CreateThread("background loader", [&] {
    // The loader gets the simulation's quit event, so setting that one event tells both to stop.
    gui.backgroundLoader.Start(gui.simulationQuit, Textures(), gui.imageryTiles,
                               BackgroundLoader::TileFormatFromSettings());
  });
}

bool ProgramGameShellPort::StartAiThread(int, std::function<void(platform::ManualResetEvent& quit)> procedure) {
  CGuiManager& gui = GuiManager();
  // The AI threads are collected in one list and share aiQuit, apart from the simulation's event;
  // the slot number is not used.
  return CreateThread(
      "AI", [&] { gui.aiThreads.emplace_back([&gui, procedure = std::move(procedure)] { procedure(gui.aiQuit); }); });
}

void ProgramGameShellPort::StopSessionThreads() { GuiManager().JoinSessionThreads(); }

std::string ProgramGameShellPort::PlayerName() { return net_.playerName; }

// The simulation's notices (news, the day's turn, strikes) sound at the default interface volume on
// the window thread, which owns the sample cache.
void ProgramGameShellPort::PlayInterfaceSound(int sound, bool) {
  // Zero and negative numbers are ignored, and the second argument has no effect.
  if (sound > 0) GuiManager().QueueInterfaceSound(sound);
}

void ProgramGameShellPort::SendToPeers(uint32_t targetPlayer, std::span<const uint8_t> message) {
  SendCommandMessage(net_, message, targetPlayer);
}

void ProgramGameShellPort::SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) {
  CChatMsg(senderSlot, recipientMask, text).Send(net_, true);
}

void ProgramGameShellPort::ReportTickToPeers(uint32_t tick) { SendTickReport(net_, tick); }

bool ProgramGameShellPort::PeersWithinLag(uint32_t tick, uint32_t tickWindow) {
  return ArePeersWithinLag(net_, tick, tickWindow);
}

void ProgramGameShellPort::ShowPeerWait(bool waiting) {
  std::atomic_ref<bool>(GameInterface().peerWait).store(waiting, std::memory_order_relaxed);
  // The network line is logged only when a wait begins, while the refresh below follows both its
  // start and its end so that the display changes either way.
  if (waiting) {
    CWorld& world = World();
    SessionLog().LogLine("%s\n", NetworkLine(net_, world, true, platform::GetTickCount()).c_str());
  }
  GuiManager().RequestFullRefresh();
}

void ProgramGameShellPort::CloseSessionToJoiners() { net_.CloseToJoins(); }

void ProgramGameShellPort::ClearChatLog() {
  // The pointer is null while no session is attached.
  if (SessionPeers* peers = PeersOf(net_)) peers->chat.Clear();
}

void ProgramGameShellPort::PlaySessionMusic(int track) {
  CSoundSystem& sound = SoundSystem();
  // The old stream is closed and its handle set to 0 before the music switch is looked at, so with
  // music off the previous track still stops and no stale handle remains.
  sound.CloseStream(sound.musicStream);
  sound.musicStream = 0;
  if (sound.musicOff) return;
  char path[40];
  // The track is padded to two digits: 3 gives Sounds\Music\03.mp3. Even the longest int needs 29
  // characters with the terminator, so the buffer holds any track number.
  std::snprintf(path, sizeof path, "Sounds\\Music\\%02d.mp3", track);
  sound.musicStream = sound.OpenStream(path);
  sound.StartStream(sound.musicStream, sound.musicVolume);
}

std::string ProgramGameShellPort::SaveFolder() { return Shell().saveFolder; }

void ProgramGameShellPort::WriteLogLine(std::string_view line) {
  // A string_view need not end in a terminator, so its length is passed as the precision. Going
  // through a fixed format also keeps percent signs in the line from being read as format codes.
  SessionLog().LogLine("%.*s", static_cast<int>(line.size()), line.data());
}

ScenarioChoice ProgramGameShellPort::MenuScenarioChoice() {
  return {.sessionKind = GuiManager().sessionKind, .scenarioList = GameInterface().scenarioGroup};
}

ProgramGameShellPort& ProgramShellPort() {
  // Built on the first call and kept to the end of the program; it holds a reference to the
  // network object, not a copy.
  static ProgramGameShellPort port(NetStage());
  return port;
}
