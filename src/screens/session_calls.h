#pragma once
// Hosting and joining a network session off the window thread. A join waits for the host's answer
// (up to the network object's connect time-out), a join from the command line first looks for its
// host at an address (up to a limit of its own), and hosting opens sockets and starts the session's
// service thread; the window must stay responsive meanwhile. So the menus and the command line start
// the call on a thread of its own, which tells the window thread by the network notice
// kSessionCallDone when it ended; the window thread then finishes it (Finish): into the lobby on
// success, a refusal sound and a line on the session's status that says why on failure.
//
// While a call runs, the window thread leaves the network object alone but for its atomics and its
// host list (docs/threads.md): the menus' session actions do nothing meanwhile. The thread is
// always joined: by FinishSessionCall, by Wait, or when the call object goes.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "platform/result_codes.h"

class CGuiManager;
class CNetStage;
class CWorld;

class SessionCall {
 public:
  enum class Kind { kHost, kJoin, kFindAndJoin };
  struct Outcome {
    Kind kind = Kind::kHost;
    ResultCode result = kResultOk;
  };

  SessionCall() = default;
  ~SessionCall() { Wait(); }
  SessionCall(const SessionCall&) = delete;
  SessionCall& operator=(const SessionCall&) = delete;

  // Starts hosting, joining the host-list entry `hostEntry`, or joining the first host that the
  // search `stage` runs finds within `searchLimitMs`, on `stage` for the lobby of `gui` and `world`.
  // False, and nothing started, while a call runs or has not been finished.
  bool Start(CGuiManager& gui, CWorld& world, CNetStage& stage, Kind kind, uint32_t hostEntry,
             uint32_t searchLimitMs = 0);
  // Whether a call was started and not finished yet.
  bool Busy() const { return worker_.joinable(); }
  // A search under way stops looking (a join already under way runs to its answer or time-out).
  void Cancel() { cancelled_ = true; }
  // Cancels and waits for a running call's thread (its outcome stays to be finished).
  void Wait();
  // After the completion notice: joins the call's thread and enters the lobby (hosting 3, joining
  // 4), or on failure plays the refusal sound and shows why. The outcome; nothing without a call.
  std::optional<Outcome> Finish();

 private:
  std::thread worker_;
  std::atomic<bool> cancelled_{false};
  Outcome outcome_;
  CGuiManager* gui_ = nullptr;
  CWorld* world_ = nullptr;
  CNetStage* stage_ = nullptr;
};

// The program's session call.
SessionCall& PendingSessionCall();

// A search from the command line that found no host in its time.
inline constexpr ResultCode kResultNoHostFound = static_cast<ResultCode>(0x8015A005u);

// The lines a failed host or join leaves on the session's status: a format with the result code,
// and the failures a player can act on said plainly.
inline constexpr char kHostFailedText[] = "Could not host the session (error %08X).";
inline constexpr char kJoinFailedText[] = "Could not join the session (error %08X).";
inline constexpr char kJoinRefusedText[] = "The host refused to let you join: its game has begun or is full.";
inline constexpr char kHostSilentText[] = "The host did not answer.";
inline constexpr char kNoGameFoundText[] = "No game answered at %s:%u.";
inline constexpr char kLookingForGameText[] = "Looking for the game at %s:%u...";

// What the session's status says of a failed call of `kind` (the search's address and port for a
// search that found nothing).
std::string SessionCallFailureText(SessionCall::Kind kind, ResultCode result, const std::string& address,
                                   uint16_t port);
// The line Join leaves when no game is chosen.
inline constexpr char kNoGameToJoinText[] = "Choose a game to join in the list first.";

// The window thread's handling of the network notices that concern the way into a lobby: a session
// call that ended, the host's map information and settings (taken into the world here), a session
// lost, and on the host a joiner's request for the game chosen so far (`second`: the joiner's player
// id).
void HandleLobbyNotice(uint32_t code, uint32_t second = 0);
