/*
 * Runs a host, join or search-and-join call on a worker thread and turns its result into a lobby
 * or a failure line. Start stores the lobby's objects and launches the worker, which writes the
 * outcome and then posts a notice. HandleLobbyNotice answers that notice with Finish, which joins
 * the thread before it reads the outcome. Until that join the call counts as busy, even if its
 * work has ended.
 */
#include "screens/session_calls.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "net/game_messages.h"
#include "net/host_records.h"
#include "net/net_stage.h"
#include "platform/debug_trace.h"
#include "world/world_instance.h"

namespace {

// Also about the longest a cancelled search sleeps before it sees the flag.
constexpr uint32_t kSearchPollMs = 50;

// Joins the first host the running search finds within `limitMs`, unless cancelled first.
ResultCode FindAndJoin(CNetStage& net, uint32_t limitMs, const std::atomic<bool>& cancelled) {
  // The deadline is tested after the list, so a limit of 0 still looks once. It bounds the search
  // alone, not the join that follows.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!cancelled) {
    const std::vector<HostListRow> hosts = net.UpdateHostList();
    if (!hosts.empty()) return net.JoinSession(hosts.front().entryId);
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSearchPollMs));
  }
  // Cancelling ends here too, with the same code as a search that ran out of time.
  return kResultNoHostFound;
}

}  // namespace

std::string SessionCallFailureText(SessionCall::Kind kind, ResultCode result, const std::string& address,
                                   uint16_t port) {
  char line[320];
  // Tested first, so a failed hosting shows its code whatever the value.
  if (kind == SessionCall::Kind::kHost) {
    std::snprintf(line, sizeof line, kHostFailedText, static_cast<uint32_t>(result));
  } else if (result == kResultNoHostFound) {
    std::snprintf(line, sizeof line, kNoGameFoundText, address.c_str(), port);
  } else if (result == kResultJoinRefused) {
    return kJoinRefusedText;
  } else if (result == kResultNoResponse) {
    return kHostSilentText;
  } else {
    std::snprintf(line, sizeof line, kJoinFailedText, static_cast<uint32_t>(result));
  }
  return line;
}

bool SessionCall::Start(CGuiManager& gui, CWorld& world, CNetStage& stage, Kind kind, uint32_t hostEntry,
                        uint32_t searchLimitMs) {
  // Assigning to a thread that is still joinable would terminate the program.
  if (Busy()) return false;
  gui_ = &gui;
  world_ = &world;
  stage_ = &stage;
  outcome_ = Outcome{kind, kResultOk};
  // Wait and Cancel leave the flag set; it must be cleared before the worker starts, or a new
  // search would end at once.
  cancelled_ = false;
  worker_ = std::thread([this, kind, hostEntry, searchLimitMs] {
    CNetStage& net = *stage_;
    // Read by Finish only after the thread was joined.
    switch (kind) {
      case Kind::kHost:
        outcome_.result = net.HostSession();
        break;
      case Kind::kJoin:
        outcome_.result = net.JoinSession(hostEntry);
        break;
      case Kind::kFindAndJoin:
        outcome_.result = FindAndJoin(net, searchLimitMs, cancelled_);
        break;
    }
    // Posted last, so that Finish's join has next to nothing left to wait for.
    if (net.postNotice) net.postNotice(net_notice::kSessionCallDone, 0);
  });
  return true;
}

void SessionCall::Wait() {
  cancelled_ = true;
  if (worker_.joinable()) worker_.join();
}

std::optional<SessionCall::Outcome> SessionCall::Finish() {
  // A repeated notice finds no thread and changes nothing.
  if (!worker_.joinable()) return std::nullopt;
  worker_.join();
  const bool hosting = outcome_.kind == Kind::kHost;
  if (outcome_.result >= 0) {
    stage_->statusCount = 0;  // an earlier failure is no longer the session's last word
    EnterLobby(*gui_, *world_, *stage_, hosting ? lobby_mode::kHosting : lobby_mode::kJoining);
  } else {
    gui_->PlayUiSound(gui_sound::kRefused, -1.0f);
    stage_->statusText =
        SessionCallFailureText(outcome_.kind, outcome_.result, stage_->targetHostText, stage_->SessionPort());
    // SessionStatusLine shows the text only while this count is above 0.
    ++stage_->statusCount;
    DebugTrace("%s\n", stage_->statusText.c_str());
    gui_->RequestFullRefresh();
  }
  return outcome_;
}

SessionCall& PendingSessionCall() {
  static SessionCall call;
  return call;
}

void HandleLobbyNotice(uint32_t code, uint32_t second) {
  switch (code) {
    case net_notice::kSessionCallDone:
      PendingSessionCall().Finish();
      break;
    case net_notice::kMapInfo:
      TakeHostRecords(NetStage(), World());
      OnLobbyMapInfo();
      break;
    case net_notice::kSessionSettings:
      TakeHostRecords(NetStage(), World());
      break;
    case net_notice::kSessionLost:
      OnLobbySessionLost();
      break;
    case net_notice::kStateRequest:
      SendGameChoice(NetStage(), World(), second);
      break;
    default:
      break;
  }
}
