#pragma once
// Sending game messages (game commands, system commands) to the peers of the session. Until the
// session layer exists a message reaches whatever the network object has connected, and nothing
// at all when no session is connected.
#include <cstdint>
#include <span>

#include "platform/result_codes.h"

class CNetStage;

// Sends a whole message (its header, whose size is the header's second word, and the payload after
// it) through a machine's network object to one player or to all (target 0). Nothing is sent or
// recorded when no session is connected, which is not a failure.
ResultCode SendGameMessage(CNetStage& stage, uint32_t target, std::span<const uint8_t> message);
