#pragma once
// A world's port to the shell that records every call, in order, with its arguments, and keeps the
// bytes of the messages sent. Safe from any thread: the lockstep harness's clocks and posting
// threads use it at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "world/game_shell_port.h"

class RecordingGameShellPort : public GameShellPort {
 public:
  struct SentMessage {
    uint32_t targetPlayer;
    std::vector<uint8_t> message;
  };

  void PostGameEvent(uint32_t code) override;
  void AnnounceSystemCommands() override;
  void RequestFullRefresh() override;
  bool InterfaceInGame() override;
  void ShowSpeedPaused(bool paused) override;
  void MapLoaded() override;
  // "ShowUnitLost(hex, sound, region, otherRegion)", the hex in decimal.
  void ShowUnitLost(const UnitLossShown& loss) override;
  // "ShowStrike(hex, size, frameTime, flashLevel, sound, region, otherRegion)", the hex in decimal, the
  // size with two decimals.
  void ShowStrike(const StrikeShown& strike) override;
  // "ShowShot(fromHex, toHex)", the hexes in decimal.
  void ShowShot(const ShotShown& shot) override;
  // "ShowNewsMark(hex)", in decimal.
  void ShowNewsMark(uint32_t hex) override;
  void ClockDayEnded() override;
  void ClockBatchEnded() override;
  // The session's threads are recorded, not run ("StartAiThread(3)"); the start whose number (from
  // 0, counting the simulation thread, the loader and the AI threads) is `refusedStart` fails.
  void ResetSessionEvents() override;
  bool StartSimulationThread(std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  bool StartBackgroundLoader() override;
  bool StartAiThread(int slot, std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  void StopSessionThreads() override;
  std::string PlayerName() override;
  void PlayInterfaceSound(int sound, bool firstKindNews) override;
  void SendToPeers(uint32_t targetPlayer, std::span<const uint8_t> message) override;
  void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) override;
  void ReportTickToPeers(uint32_t tick) override;
  // Answers from `lagAnswers` while it holds answers, then true; the call is recorded.
  bool PeersWithinLag(uint32_t tick, uint32_t tickWindow) override;
  void ShowPeerWait(bool waiting) override;
  void CloseSessionToJoiners() override;
  void ClearChatLog() override;
  // "PlaySessionMusic(track)".
  void PlaySessionMusic(int track) override;
  std::string SaveFolder() override;
  void WriteLogLine(std::string_view line) override;
  ScenarioChoice MenuScenarioChoice() override;

  // The calls of one method so far ("PlayInterfaceSound(2, 0)": numbers in decimal, flags as 0 or
  // 1, texts as they are; a send names its target and its length).
  std::vector<std::string> CallsOf(std::string_view method) const;
  // Every call so far, in order.
  std::vector<std::string> Calls() const;
  // The messages sent so far.
  std::vector<SentMessage> Sent() const;
  // Forgets the calls and messages so far.
  void Clear();

  // The answers. Set them before the world's threads start.
  bool inGame = false;
  std::string saveFolder;
  std::string playerName;
  ScenarioChoice menuChoice;
  int refusedStart = -1;
  // Where each sent message goes as well (the lockstep harness: the other machine's inbox).
  std::function<void(uint32_t targetPlayer, std::span<const uint8_t> message)> onSend;
  // Scripted answers of PeersWithinLag, taken one per call (`SetLagAnswers` while threads run).
  void SetLagAnswers(std::deque<bool> answers);

 private:
  void Record(std::string_view method, const std::vector<std::string>& arguments = {});
  // Counts a thread start; false for the refused one.
  bool CountStart();

  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  std::vector<SentMessage> sent_;
  std::deque<bool> lagAnswers_;
  int starts_ = 0;
};
