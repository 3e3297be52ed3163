#pragma once
// Sending messages to the players of the session, and the intake of what arrives: the receive path
// that the transport calls for every message (ReceiveNetMessage), which hands game messages to
// DispatchGameMessage and session messages to HandleNetMessage (session_messages.h).
#include <cstdint>
#include <optional>
#include <span>

#include "platform/result_codes.h"

class CNetStage;
class CWorld;

// The length of a record of `recordSize` bytes followed by `payloadSize` bytes of payload, or
// nothing when it does not fit a message's 32 bits.
std::optional<uint32_t> CombinedMessageSize(uint32_t recordSize, uint64_t payloadSize);

// Sends a record (its first bytes, as many as its size field says) followed by `payload`, guaranteed
// and in order, to one player or to every other player (target 0). With `loopback` this machine's
// own player gets a copy too, through the same intake as any received message (a message to this
// machine's own player always arrives so). Any thread.
//   not connected: 0x80004005, nothing sent; a record shorter than its header or than its size
//   field, or a combined length beyond 32 bits: 0x80070057, nothing sent.
ResultCode SendGameMessage(CNetStage& stage, std::span<const uint8_t> record, uint32_t target, bool loopback,
                           std::span<const uint8_t> payload = {});
// A whole game or system command message (record and payload, as CGameCommand::ToMessage makes it)
// to one player or to every other player, without loopback.
ResultCode SendCommandMessage(CNetStage& stage, std::span<const uint8_t> message, uint32_t target);

// The host's game for the session: the map information (the game's name), the session settings and,
// once a game is chosen, the system command that makes a peer load it (104), to one player or to
// every other player (target 0), in that order.
void SendGameChoice(CNetStage& stage, CWorld& world, uint32_t target);

// The receive path: every message that reaches this machine, with its sender's player id (the
// transport's receive hook; this machine's loopback copies come here too). Fewer than 8 bytes are
// ignored; ids 0x20000..0x2FFFF go to DispatchGameMessage whether connected or not; the others, while
// connected, to HandleNetMessage. Returns the intake's result.
ResultCode ReceiveNetMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message);

// Game-message intake (ids 0x20001..0x20006), on the transport's thread: commands into the world's
// queues, the session settings and map information replaced, the state request answered (host
// only), tick reports stored in the slot table. 0x80004005 when the sender is no player of the
// session (or the object has no session attached); 0 otherwise, also for what it drops.
ResultCode DispatchGameMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message);
