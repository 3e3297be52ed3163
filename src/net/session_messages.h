#pragma once
// The session messages (0x12001..0x12008) as they arrive, and the players' comings and goings that
// the transport reports: this machine's part of the lobby's slot table, readiness and chat.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/result_codes.h"

class CNetStage;

// Session-message intake, on the transport's thread, while connected (ReceiveNetMessage calls it).
// 0x80004005 when the sender is no player of the session, for a slot assignment reaching the host,
// for ready and not-ready reaching a client, and for the host's own copy of the start; 0 otherwise,
// also for what it drops (wrong size, wrong sender, a slot outside 0..31).
ResultCode HandleNetMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message);

// The transport's created-player notice (every player, this machine's own included, on every
// machine; `flags` are kPlayerLocal and kPlayerHost). On a connected host a joining player gets the first free
// slot; false when none is free: the transport then removes the player from the session.
bool OnPlayerCreated(CNetStage& stage, uint32_t playerId, uint32_t flags, std::string_view name);
// The transport's destroyed-player notice (`reason` 3: the session ended). The player's slot is free
// again (the host broadcasts its table), the chat says who left, and the window hears "player left"
// with the slot; the game goes on without the player.
void OnPlayerDestroyed(CNetStage& stage, uint32_t playerId, uint32_t reason);
