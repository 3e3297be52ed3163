#include "screens/session_calls.h"

#include <cstdio>

#include "gui/gui_manager.h"
#include "gui/lobby_entry.h"
#include "net/net_stage.h"
#include "platform/debug_trace.h"

bool SessionCall::Start(CGuiManager& gui, CWorld& world, CNetStage& stage, Kind kind, uint32_t hostEntry) {
  if (Busy()) return false;
  gui_ = &gui;
  world_ = &world;
  stage_ = &stage;
  outcome_ = Outcome{kind, kResultOk};
  worker_ = std::thread([this, kind, hostEntry] {
    CNetStage& net = *stage_;
    // Read by Finish only after the thread was joined.
    outcome_.result = kind == Kind::kHost ? net.HostSession() : net.JoinSession(hostEntry);
    if (net.postNotice) net.postNotice(net_notice::kSessionCallDone, 0);
  });
  return true;
}

void SessionCall::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::optional<SessionCall::Outcome> SessionCall::Finish() {
  if (!worker_.joinable()) return std::nullopt;
  worker_.join();
  const bool hosting = outcome_.kind == Kind::kHost;
  if (outcome_.result >= 0) {
    stage_->statusCount = 0;  // an earlier failure is no longer the session's last word
    EnterLobby(*gui_, *world_, *stage_, hosting ? lobby_mode::kHosting : lobby_mode::kJoining);
  } else {
    gui_->PlayUiSound(gui_sound::kRefused, -1.0f);
    char line[96];
    std::snprintf(line, sizeof line, hosting ? kHostFailedText : kJoinFailedText,
                  static_cast<uint32_t>(outcome_.result));
    stage_->statusText = line;
    ++stage_->statusCount;
    DebugTrace("%s\n", line);
    gui_->RequestFullRefresh();
  }
  return outcome_;
}

SessionCall& PendingSessionCall() {
  static SessionCall call;
  return call;
}

void HandleLobbyNotice(uint32_t code) {
  switch (code) {
    case net_notice::kSessionCallDone:
      PendingSessionCall().Finish();
      break;
    case net_notice::kMapInfo:
      OnLobbyMapInfo();
      break;
    case net_notice::kSessionLost:
      OnLobbySessionLost();
      break;
    default:
      break;
  }
}
