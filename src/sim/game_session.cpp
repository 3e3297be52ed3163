#include "sim/game_session.h"

#include "app/debug_trace.h"
#include "platform/message_pump.h"

void ShowGameScreen() {}

void HostOrJoinFromCommandLine() { DebugTrace("multiplayer sessions are not available\n"); }

void StartGameSession() { platform::MainPump().SetTimer(1, 250); }

void BeginGame() { StartGameSession(); }
