#pragma once
// What the simulation asks of the layers above it (the window and the interface, sound, the network
// session, the program's folders and its session log). The simulation (world/, regions/, units/,
// sim/) knows none of them: each world holds one port (CWorld::Port) and every such request goes
// through it, so a world runs with no window, sound or network, and two worlds in one process reach
// two shells of their own.
//
// - NullGameShellPort (below) is every world's port until another is set: it does nothing and
//   answers "no", so tests, benchmarks and tools need nothing.
// - RecordingGameShellPort (tests/support/) keeps what was asked, for tests that check it.
// - ProgramGameShellPort (app/) is the program's: the start-up installs it on the program's world,
//   and it forwards to the main window's message pump, the GUI manager, the interface controller,
//   the network object and the session log.
//
// Threads: the window, simulation, AI and network threads all call the port, so each implementation
// is safe from any thread. A world's port is set before the game's threads start and outlives them.
//
// A later feature that needs something new of the shell (a map effect queued, whether a hex is
// visible, whether the peers are within the lag, a popup opened by name) adds a method here, named
// for what the simulation wants rather than for the window message or GUI call that carries it
// out, with the threads it is called on and the answer a world without a shell gets; then gives
// NullGameShellPort that answer, RecordingGameShellPort a record of it and ProgramGameShellPort the
// forwarding. The compiler names any implementation that lacks it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/manual_reset_event.h"
#include "world/scenario_choice.h"

// A unit lost on the map, as this machine's player is shown it: where (the hex and the unit's
// drawing offset from its centre, in map pixels) and what is heard (the type's military sound
// between the two regions, 0 when nothing is).
struct UnitLossShown {
  uint32_t hex = 0;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  int sound = 0;
  int region = 0;
  int otherRegion = 0;
};

// An expendable unit's strike, as this machine's player is shown it: the burst at the hex (`size`
// times the effect's size, each frame shown for `frameTime` milliseconds), the sound of the strike
// between the two regions (0 when nothing is heard), and for the heaviest strikes a flash over the
// whole screen fading for `flashLevel` milliseconds (0 for none).
struct StrikeShown {
  uint32_t hex = 0;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float size = 1.0f;
  uint32_t frameTime = 0;
  uint32_t flashLevel = 0;
  int sound = 0;
  int region = 0;
  int otherRegion = 0;
};

// A shot between two units where this machine's player sees either end: a muzzle flash at the
// firing unit and a burst at its target, each at its unit's hex and pixel offset.
struct ShotShown {
  uint32_t fromHex = 0;
  float fromOffsetX = 0.0f;
  float fromOffsetY = 0.0f;
  uint32_t toHex = 0;
  float toOffsetX = 0.0f;
  float toOffsetY = 0.0f;
};

class GameShellPort {
 public:
  virtual ~GameShellPort() = default;

  // ---- The window and the interface ----
  // A game event for this machine's window (WM_APP+2 with the code): 99 the local region won the
  // game, 98 another region did (game_end_message.h).
  virtual void PostGameEvent(uint32_t code) = 0;
  // System commands wait in the world's queue: the window thread runs them (WM_APP+1).
  virtual void AnnounceSystemCommands() = 0;
  // The screens read again what they show.
  virtual void RequestFullRefresh() = 0;
  // Whether the interface is in a game on the in-game screens (a chosen speed then travels as a
  // game command).
  virtual bool InterfaceInGame() = 0;
  // The interface shows whether the last speed chosen is 0 (paused).
  virtual void ShowSpeedPaused(bool paused) = 0;
  // A map was loaded into the world (window thread, where maps load): the map view sets its zoom
  // limits and camera for it and lets go of the minimap.
  virtual void MapLoaded() = 0;

  // A unit was lost on the map (destroyed, or gone from ground it could not stay on): the map shows
  // the loss and the sound, if any, plays. Simulation thread; it changes nothing the game computes.
  virtual void ShowUnitLost(const UnitLossShown& loss) = 0;
  // An expendable unit struck where the player may see it. Simulation thread; it changes nothing the
  // game computes.
  virtual void ShowStrike(const StrikeShown& strike) = 0;
  // A unit fired at another where the player may see it. Simulation thread; it changes nothing the
  // game computes.
  virtual void ShowShot(const ShotShown& shot) = 0;
  // News for the local region happened at a hex (a packed position): the map marks the place.
  // Either thread; it changes nothing the game computes.
  virtual void ShowNewsMark(uint32_t hex) = 0;

  // ---- The clock ----
  // A day of the clock ended (WM_APP+2 with code 2): the screens read the game state again.
  // Simulation thread.
  virtual void ClockDayEnded() = 0;
  // A batch of days ended (WM_APP+2 with code 1): the day's old news go and the screens read the
  // game state again. Simulation thread.
  virtual void ClockBatchEnded() = 0;
  // ---- The session's threads (window thread, at session start and at its end) ----
  // The shell owns the session's threads and their quit events; it sets the events and waits for
  // every thread before anything the threads use goes. A world without a shell runs no thread.
  //
  // Clears the quit events of the simulation thread and of the AI threads, before any thread that
  // waits on them starts.
  virtual void ResetSessionEvents() = 0;
  // Runs the session's simulation thread: `procedure` on a thread of its own with the event that
  // asks it to end. False when the thread could not be created.
  virtual bool StartSimulationThread(std::function<void(platform::ManualResetEvent& quit)> procedure) = 0;
  // Runs the session's background loader of textures and imagery; false when it could not be
  // created.
  virtual bool StartBackgroundLoader() = 0;
  // Runs the AI thread of a player slot: `procedure` with the AI threads' quit event. False when the
  // thread could not be created.
  virtual bool StartAiThread(int slot, std::function<void(platform::ManualResetEvent& quit)> procedure) = 0;
  // Sets the quit events and waits for every thread of the session (AI, simulation, loader) to end.
  // A session whose start failed halfway ends what it started with it.
  virtual void StopSessionThreads() = 0;
  // The local player's name (the "Player Name" setting, at most 15 characters), which the names of
  // automatic saves carry; "" without a shell.
  virtual std::string PlayerName() = 0;

  // ---- Sound ----
  // An interface sound by its number; `firstKindNews` when it announces news of the first kind,
  // whose sound has an option of its own.
  virtual void PlayInterfaceSound(int sound, bool firstKindNews) = 0;

  // ---- The network session ----
  // A game message (a game or system command record followed by its payload) to one player of the
  // session, or to every peer (player 0). Outside a connected session nothing is sent.
  virtual void SendToPeers(uint32_t targetPlayer, std::span<const uint8_t> message) = 0;
  // A chat line from a network slot to the slots of a recipient mask, added to the chat log.
  virtual void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) = 0;
  // This machine's clock has reached `tick`: a tick report to every peer (simulation thread).
  // Outside a connected session nothing is sent.
  virtual void ReportTickToPeers(uint32_t tick) = 0;
  // Whether every peer of the session has reported a tick of at least `tick` - `tickWindow` + 2, so
  // that this machine may run its next tick (simulation thread); true outside a network session.
  virtual bool PeersWithinLag(uint32_t tick, uint32_t tickWindow) = 0;
  // The clock has waited a while for peers that lag (true), or waits no more (false): the interface
  // shows whom it waits for meanwhile. Simulation thread; nothing without a shell.
  virtual void ShowPeerWait(bool waiting) = 0;
  // A network session's game begins: no new player may join it from now on.
  virtual void CloseSessionToJoiners() = 0;
  // A game session starts: this machine's chat log is emptied (window thread).
  virtual void ClearChatLog() = 0;
  // A game session starts: the music playing ends and, unless music is off, the region's music
  // track plays (window thread).
  virtual void PlaySessionMusic(int track) = 0;

  // ---- Folders and the session log ----
  // The folder saved games go to, with its closing separator ("" = the current folder).
  virtual std::string SaveFolder() = 0;
  // A line for the session log, which keeps it only while logging is on.
  virtual void WriteLogLine(std::string_view line) = 0;
  // What the menus chose, which names the folder of a scenario loaded by name: the lobby's kind
  // (a network lobby's scenarios are the "MULTIPLAYER\\" ones) and its scenario group (window
  // thread).
  virtual ScenarioChoice MenuScenarioChoice() = 0;
};

// Does nothing and answers "no": the interface is in no game, the save folder is the current one, the
// menus chose nothing (the scenarios' own folder), no
// thread is started (and none fails to start), the player has no name and the peers (there are none) are never behind.
class NullGameShellPort : public GameShellPort {
 public:
  void PostGameEvent(uint32_t) override {}
  void AnnounceSystemCommands() override {}
  void RequestFullRefresh() override {}
  bool InterfaceInGame() override { return false; }
  void ShowSpeedPaused(bool) override {}
  void MapLoaded() override {}
  void ShowUnitLost(const UnitLossShown&) override {}
  void ShowStrike(const StrikeShown&) override {}
  void ShowShot(const ShotShown&) override {}
  void ShowNewsMark(uint32_t) override {}
  void ClockDayEnded() override {}
  void ClockBatchEnded() override {}
  void ResetSessionEvents() override {}
  bool StartSimulationThread(std::function<void(platform::ManualResetEvent&)>) override { return true; }
  bool StartBackgroundLoader() override { return true; }
  bool StartAiThread(int, std::function<void(platform::ManualResetEvent&)>) override { return true; }
  void StopSessionThreads() override {}
  std::string PlayerName() override { return {}; }
  void PlayInterfaceSound(int, bool) override {}
  void SendToPeers(uint32_t, std::span<const uint8_t>) override {}
  void SendChatLine(int, uint32_t, const std::string&) override {}
  void ReportTickToPeers(uint32_t) override {}
  bool PeersWithinLag(uint32_t, uint32_t) override { return true; }
  void ShowPeerWait(bool) override {}
  void CloseSessionToJoiners() override {}
  void ClearChatLog() override {}
  void PlaySessionMusic(int) override {}
  std::string SaveFolder() override { return {}; }
  void WriteLogLine(std::string_view) override {}
  ScenarioChoice MenuScenarioChoice() override { return {}; }
};
