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
#include <span>
#include <string>
#include <string_view>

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

  // ---- Folders and the session log ----
  // The folder saved games go to, with its closing separator ("" = the current folder).
  virtual std::string SaveFolder() = 0;
  // A line for the session log, which keeps it only while logging is on.
  virtual void WriteLogLine(std::string_view line) = 0;
};

// Does nothing and answers "no": the interface is in no game, the save folder is the current one.
class NullGameShellPort : public GameShellPort {
 public:
  void PostGameEvent(uint32_t) override {}
  void AnnounceSystemCommands() override {}
  void RequestFullRefresh() override {}
  bool InterfaceInGame() override { return false; }
  void ShowSpeedPaused(bool) override {}
  void MapLoaded() override {}
  void PlayInterfaceSound(int, bool) override {}
  void SendToPeers(uint32_t, std::span<const uint8_t>) override {}
  void SendChatLine(int, uint32_t, const std::string&) override {}
  std::string SaveFolder() override { return {}; }
  void WriteLogLine(std::string_view) override {}
};
