/*
 * Turns each call from a world into one line of text and appends it to a shared list under
 * `lock_`, then answers from fields the test has set. Sent messages, the script of lag answers and
 * the count of thread starts sit behind the same mutex, while the plain answer fields are read
 * without it. `Record` takes and releases the lock itself, so a method calls it before locking
 * again, never while holding it. The reading methods hand out copies, which stay valid while other
 * threads go on recording.
 */
#include "support/recording_game_shell_port.h"

#include <cstdio>

// Joins the arguments with commas inside parentheses; a call without arguments is the bare name.
// So "StartAiThread" with the argument "3" becomes "StartAiThread(3)", the form `CallsOf` relies
// on.
void RecordingGameShellPort::Record(std::string_view method, const std::vector<std::string>& arguments) {
  std::string call(method);
  if (!arguments.empty()) {
    call += "(";
    for (size_t i = 0; i < arguments.size(); ++i) call += (i != 0 ? ", " : "") + arguments[i];
    call += ")";
  }
  // The text is complete before the lock is taken, so the lock covers the append alone.
  std::lock_guard<std::mutex> hold(lock_);
  calls_.push_back(std::move(call));
}

void RecordingGameShellPort::PostGameEvent(uint32_t code) { Record("PostGameEvent", {std::to_string(code)}); }

void RecordingGameShellPort::AnnounceSystemCommands() { Record("AnnounceSystemCommands"); }

void RecordingGameShellPort::RequestFullRefresh() { Record("RequestFullRefresh"); }

bool RecordingGameShellPort::InterfaceInGame() {
  Record("InterfaceInGame");
  return inGame;
}

void RecordingGameShellPort::ShowSpeedPaused(bool paused) { Record("ShowSpeedPaused", {std::to_string(paused)}); }
void RecordingGameShellPort::MapLoaded() { Record("MapLoaded"); }

void RecordingGameShellPort::ClockDayEnded() { Record("ClockDayEnded"); }

void RecordingGameShellPort::ClockBatchEnded() { Record("ClockBatchEnded"); }

// Compares the number before the increment: with `refusedStart` 1, start 0 succeeds, start 1 fails
// and start 2 succeeds again. The default -1 matches no start.
bool RecordingGameShellPort::CountStart() {
  std::lock_guard<std::mutex> hold(lock_);
  return starts_++ != refusedStart;
}

void RecordingGameShellPort::ResetSessionEvents() { Record("ResetSessionEvents"); }

bool RecordingGameShellPort::StartSimulationThread(std::function<void(platform::ManualResetEvent&)>) {
  Record("StartSimulationThread");
  return CountStart();
}

bool RecordingGameShellPort::StartBackgroundLoader() {
  Record("StartBackgroundLoader");
  return CountStart();
}

bool RecordingGameShellPort::StartAiThread(int slot, std::function<void(platform::ManualResetEvent&)>) {
  Record("StartAiThread", {std::to_string(slot)});
  return CountStart();
}

void RecordingGameShellPort::StopSessionThreads() { Record("StopSessionThreads"); }

std::string RecordingGameShellPort::PlayerName() {
  Record("PlayerName");
  return playerName;
}

void RecordingGameShellPort::ShowUnitLost(const UnitLossShown& loss) {
  Record("ShowUnitLost", {std::to_string(loss.hex), std::to_string(loss.sound), std::to_string(loss.region),
                          std::to_string(loss.otherRegion)});
}

void RecordingGameShellPort::ShowStrike(const StrikeShown& strike) {
  char size[32];
  // `std::to_string` would give six decimals; here a size of 1.5 is recorded as "1.50".
  std::snprintf(size, sizeof size, "%.2f", strike.size);
  Record("ShowStrike",
         {std::to_string(strike.hex), size, std::to_string(strike.frameTime), std::to_string(strike.flashLevel),
          std::to_string(strike.sound), std::to_string(strike.region), std::to_string(strike.otherRegion)});
}

void RecordingGameShellPort::ShowShot(const ShotShown& shot) {
  Record("ShowShot", {std::to_string(shot.fromHex), std::to_string(shot.toHex)});
}

void RecordingGameShellPort::ShowNewsMark(uint32_t hex) { Record("ShowNewsMark", {std::to_string(hex)}); }

void RecordingGameShellPort::PlayInterfaceSound(int sound, bool firstKindNews) {
  Record("PlayInterfaceSound", {std::to_string(sound), std::to_string(firstKindNews)});
}

void RecordingGameShellPort::SendToPeers(uint32_t targetPlayer, std::span<const uint8_t> message) {
  Record("SendToPeers", {std::to_string(targetPlayer), std::to_string(message.size()) + " bytes"});
  {
    std::lock_guard<std::mutex> hold(lock_);
    // A span only borrows its bytes, so the message is copied to outlive the call.
    sent_.push_back({targetPlayer, {message.begin(), message.end()}});
  }
  // Runs after the lock is released, so the callback may call back into this port without
  // deadlock.
  if (onSend) onSend(targetPlayer, message);
}

void RecordingGameShellPort::SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) {
  Record("SendChatLine", {std::to_string(senderSlot), std::to_string(recipientMask), text});
}

void RecordingGameShellPort::ShowPeerWait(bool waiting) { Record("ShowPeerWait", {waiting ? "1" : "0"}); }

void RecordingGameShellPort::ReportTickToPeers(uint32_t tick) { Record("ReportTickToPeers", {std::to_string(tick)}); }

void RecordingGameShellPort::CloseSessionToJoiners() { Record("CloseSessionToJoiners"); }

void RecordingGameShellPort::ClearChatLog() { Record("ClearChatLog"); }

void RecordingGameShellPort::PlaySessionMusic(int track) { Record("PlaySessionMusic", {std::to_string(track)}); }

bool RecordingGameShellPort::PeersWithinLag(uint32_t tick, uint32_t tickWindow) {
  Record("PeersWithinLag", {std::to_string(tick), std::to_string(tickWindow)});
  std::lock_guard<std::mutex> hold(lock_);
  if (lagAnswers_.empty()) return true;
  const bool answer = lagAnswers_.front();
  lagAnswers_.pop_front();
  return answer;
}

// Replaces whatever answers are left rather than adding to them.
void RecordingGameShellPort::SetLagAnswers(std::deque<bool> answers) {
  std::lock_guard<std::mutex> hold(lock_);
  lagAnswers_ = std::move(answers);
}

std::string RecordingGameShellPort::SaveFolder() {
  Record("SaveFolder");
  return saveFolder;
}

void RecordingGameShellPort::WriteLogLine(std::string_view line) { Record("WriteLogLine", {std::string(line)}); }

ScenarioChoice RecordingGameShellPort::MenuScenarioChoice() {
  Record("MenuScenarioChoice");
  return menuChoice;
}

// The name has to match whole: "PlaySession" does not find "PlaySessionMusic(3)", since the
// character after the prefix is 'M' and not '('.
std::vector<std::string> RecordingGameShellPort::CallsOf(std::string_view method) const {
  std::vector<std::string> calls;
  std::lock_guard<std::mutex> hold(lock_);
  for (const std::string& call : calls_)
    if (call.starts_with(method) && (call.size() == method.size() || call[method.size()] == '(')) calls.push_back(call);
  return calls;
}

std::vector<std::string> RecordingGameShellPort::Calls() const {
  std::lock_guard<std::mutex> hold(lock_);
  return calls_;
}

std::vector<RecordingGameShellPort::SentMessage> RecordingGameShellPort::Sent() const {
  std::lock_guard<std::mutex> hold(lock_);
  return sent_;
}

// Leaves the count of thread starts and the remaining lag answers as they are, so `refusedStart`
// still counts from the first start of this object.
void RecordingGameShellPort::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  calls_.clear();
  sent_.clear();
}
