#pragma once
// Sending game messages (game commands, system commands) to the peers of the session. Until the
// session layer exists a message reaches whatever the network object has connected, and nothing
// at all when no session is connected.
#include <cstdint>

#include "platform/result_codes.h"

class CNetStage;

// Sends through a machine's network object the record's header (its size is the record's second
// word) followed by the payload, in one buffer, to one player or to all (target 0). Nothing is sent
// or recorded when no session is connected, which is not a failure.
ResultCode SendGameMessage(CNetStage& stage, const void* record, uint32_t target, uint32_t flags,
                           const void* payload, uint32_t payloadLength);
