#pragma once
// The game frame's line about the network session (display id 1522): while the clock waits for
// peers that lag, whom it waits for; otherwise the session's last notice about its players (a player
// left, the host's connection lost) for a while after it came, and for good once the session is
// lost, since nothing will follow it.
#include <cstdint>
#include <string>

class CNetStage;
class CWorld;

// How long a notice about the players stays on the frame.
inline constexpr uint32_t kSessionNoticeShownMs = 20000;

// "Waiting for P1 (slot 2), P3 (slot 4)." while `waiting` (the slots that lag at the world's current
// tick; "Waiting for the other players." when none is found behind any more); else the last notice
// while it is recent (by the platform tick count `now`) or the session is lost; else "".
std::string NetworkLine(CNetStage& stage, CWorld& world, bool waiting, uint32_t now);
