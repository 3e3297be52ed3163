#pragma once
// Hosting and joining a network session off the window thread. A join waits for the host's answer
// (up to the network object's connect time-out) and hosting opens sockets and starts the session's
// service thread; the window must stay responsive meanwhile. So the menus start the call on a
// thread of its own, which tells the window thread by the network notice kSessionCallDone when it
// ended; the window thread then finishes it (FinishSessionCall): into the lobby on success, a
// refusal sound and a line on the session's status on failure.
//
// While a call runs, the window thread leaves the network object alone but for its atomics and its
// host list (docs/threads.md): the menus' session actions do nothing meanwhile. The thread is
// always joined: by FinishSessionCall, by Wait, or when the call object goes.
#include <cstdint>
#include <optional>
#include <thread>

#include "platform/result_codes.h"

class CGuiManager;
class CNetStage;
class CWorld;

class SessionCall {
 public:
  enum class Kind { kHost, kJoin };
  struct Outcome {
    Kind kind = Kind::kHost;
    ResultCode result = kResultOk;
  };

  SessionCall() = default;
  ~SessionCall() { Wait(); }
  SessionCall(const SessionCall&) = delete;
  SessionCall& operator=(const SessionCall&) = delete;

  // Starts hosting, or joining the host-list entry `hostEntry`, on `stage` for the lobby of `gui`
  // and `world`. False, and nothing started, while a call runs or has not been finished.
  bool Start(CGuiManager& gui, CWorld& world, CNetStage& stage, Kind kind, uint32_t hostEntry);
  // Whether a call was started and not finished yet.
  bool Busy() const { return worker_.joinable(); }
  // Waits for a running call's thread (its outcome stays to be finished).
  void Wait();
  // After the completion notice: joins the call's thread and enters the lobby (hosting 3, joining
  // 4), or on failure plays the refusal sound and shows why. The outcome; nothing without a call.
  std::optional<Outcome> Finish();

 private:
  std::thread worker_;
  Outcome outcome_;
  CGuiManager* gui_ = nullptr;
  CWorld* world_ = nullptr;
  CNetStage* stage_ = nullptr;
};

// The program's session call.
SessionCall& PendingSessionCall();

// The line a failed host or join leaves on the session's status (a format with the result code).
inline constexpr char kHostFailedText[] = "Could not host the session (error %08X).";
inline constexpr char kJoinFailedText[] = "Could not join the session (error %08X).";
// The line Join leaves when no game is chosen.
inline constexpr char kNoGameToJoinText[] = "Choose a game to join in the list first.";

// The window thread's handling of the network notices that concern the way into a lobby: a session
// call that ended, the host's map information, a session lost.
void HandleLobbyNotice(uint32_t code);
