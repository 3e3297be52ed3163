#pragma once
// The network intake of message 0x20002: a peer's system command, rebuilt with its own payload copy
// and posted here without being sent again. What it names is checked when it runs.
#include <cstdint>
#include <span>

class CWorld;

// Any thread. False, with a trace, for a message that is not a whole system command record.
bool ReceiveSysCommandMessage(CWorld& world, std::span<const uint8_t> message);
