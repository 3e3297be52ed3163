#pragma once
// The program's port to the shell (world/game_shell_port.h). The start-up installs it on the
// program's world (SubsystemShellServices::CreateWorld), and it carries each request of the
// simulation to the main window's message pump, the GUI manager, the interface controller, a
// network object and the session log.
#include <array>
#include <atomic>

#include "world/game_shell_port.h"

class CNetStage;

// The codes of WM_APP+2 that the game clock posts.
inline constexpr uint32_t kClockBatchNotice = 1;
inline constexpr uint32_t kClockDayNotice = 2;

class ProgramGameShellPort final : public GameShellPort {
 public:
  explicit ProgramGameShellPort(CNetStage& net) : net_(net) {}

  void PostGameEvent(uint32_t code) override;
  void AnnounceSystemCommands() override;
  void RequestFullRefresh() override;
  bool InterfaceInGame() override;
  void ShowSpeedPaused(bool paused) override;
  void MapLoaded() override;
  // The loss effect (frames 0 to 15, 100 ms each) queued on the map view; the sound on the GUI
  // manager's queue for the window thread.
  void ShowUnitLost(const UnitLossShown& loss) override;
  void ShowStrike(const StrikeShown& strike) override;
  void ShowShot(const ShotShown& shot) override;
  void ShowNewsMark(uint32_t hex) override;
  // Posted quietly (MessagePump::PostQuietly), and only while the window has not yet taken the
  // last one of its code: at the top speed days end by the hundred a second, and the window's
  // answer (a full refresh, old news dropped) is the same for one notice as for many.
  void ClockDayEnded() override;
  void ClockBatchEnded() override;
  // The window took a clock notice of this code (WM_APP+2 with 1 or 2) and is about to act on it.
  void ClockNoticeTaken(uint32_t code);
  // The session's threads are the GUI manager's, with its two quit events; the game's shutdown sets
  // them and waits for every thread. Threads still running from an earlier session are ended and
  // joined before the events are cleared. A thread the system refuses is traced and reported as false.
  void ResetSessionEvents() override;
  bool StartSimulationThread(std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  bool StartBackgroundLoader() override;
  bool StartAiThread(int slot, std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  void StopSessionThreads() override;
  std::string PlayerName() override;
  // Not played yet: the sound system plays samples on the window thread only, and these requests
  // come from the simulation thread; they need a hand-over to the window thread first.
  void PlayInterfaceSound(int sound, bool firstKindNews) override;
  void SendToPeers(uint32_t targetPlayer, std::span<const uint8_t> message) override;
  void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) override;
  void ReportTickToPeers(uint32_t tick) override;
  bool PeersWithinLag(uint32_t tick, uint32_t tickWindow) override;
  void ShowPeerWait(bool waiting) override;
  void CloseSessionToJoiners() override;
  // The chat log of the network object's session; nothing while no session is attached.
  void ClearChatLog() override;
  void PlaySessionMusic(int track) override;
  std::string SaveFolder() override;
  void WriteLogLine(std::string_view line) override;
  ScenarioChoice MenuScenarioChoice() override;

 private:
  void PostClockNotice(uint32_t code);

  CNetStage& net_;
  std::array<std::atomic<bool>, 3> clockNoticeWaiting_{};  // by code 1, 2
};

// The program's port, over the program's network object.
ProgramGameShellPort& ProgramShellPort();
