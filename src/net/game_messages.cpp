/*
 * Builds outgoing messages into one buffer and sorts incoming ones by id. SendGameMessage passes
 * the buffer to the session's hook, and a copy for the local player goes straight into
 * ReceiveNetMessage, so it meets the same checks as a message from elsewhere. ReceiveNetMessage
 * parts game messages from session messages; DispatchGameMessage then looks up the sender, asks
 * MayDeliver and hands the bytes to the id's handler. Received settings and map information are
 * kept in hostRecords and announced by a notice, not written into the world here.
 */
#include "net/game_messages.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "net/net_messages.h"
#include "net/net_stage.h"
#include "net/sender_rights.h"
#include "net/session_messages.h"
#include "net/session_peers.h"
#include "platform/debug_trace.h"
#include "regions/command_intake.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

namespace id = net_message;

// SendGameMessage calls connectedSession directly, so the hook must be set as well as the flag.
bool Connected(const CNetStage& stage) { return stage.connected && stage.connectedSession; }

void TakeSysCommand(CWorld& world, std::span<const uint8_t> message) {
  std::string why;
  std::unique_ptr<SysCommand> record = SysCommand::FromMessage(message, &why);
  if (record == nullptr) {
    DebugTrace("System command message of %zu bytes dropped: %s\n", message.size(), why.c_str());
    return;
  }
  SysCommand::Post(world, std::move(record), false);
}

// The saved game the session resumes, as the host loaded it: every machine begins from these bytes.
void SendSessionSavedGame(CNetStage& stage, CWorld& world, const std::string& name, uint32_t target) {
  const SessionSavedGame::Bytes bytes = world.sessionSavedGame.Find(name);
  if (bytes == nullptr) return;
  if (bytes->size() > net_message::kSavedGameLimit) {
    DebugTrace("the saved game \"%s\" (%zu bytes) is too large to send\n", name.c_str(), bytes->size());
    return;
  }
  // The record, and the file as its payload (a message is cut at its record's size field).
  const std::vector<uint8_t> message = EncodeSavedGame(name, *bytes);
  const std::span<const uint8_t> whole(message);
  SendGameMessage(stage, whole.first(net_message::kSavedGameRecordSize), target, false,
                  whole.subspan(net_message::kSavedGameRecordSize));
}

void TakeSavedGame(CWorld& world, std::span<const uint8_t> message) {
  std::optional<SavedGameMessage> saved = DecodeSavedGame(message);
  if (!saved) {
    DebugTrace("Saved game message of %zu bytes dropped: its length is not its record's\n", message.size());
    return;
  }
  // The bytes are copied into a vector of their own, so what is kept does not depend on the
  // receive buffer.
  world.sessionSavedGame.Keep(saved->name, std::vector<uint8_t>(saved->bytes.begin(), saved->bytes.end()));
}

// No slotLock is taken here: the field is stored through atomic_ref, and code that reads it at the
// same time must do so atomically too.
void TakeTickReport(CWorld& world, std::span<const uint8_t> message) {
  const std::optional<TickReport> report = DecodeTickReport(message);
  if (!report) return;
  // The simulation thread's lag test reads it while the clock runs.
  std::atomic_ref<uint32_t>(world.netSlots[static_cast<size_t>(report->senderSlot)].lastReportedTick)
      .store(report->tick, std::memory_order_release);
}

}  // namespace

std::optional<uint32_t> CombinedMessageSize(uint32_t recordSize, uint64_t payloadSize) {
  // A 16-byte record with a payload of 0xFFFFFFEF bytes just fits at 0xFFFFFFFF; one byte more
  // gives nothing. The payload is also tested by itself, because the 64-bit sum wraps for a
  // payload near 2^64 and would then look small.
  const uint64_t total = uint64_t{recordSize} + payloadSize;
  if (payloadSize > std::numeric_limits<uint32_t>::max() || total > std::numeric_limits<uint32_t>::max())
    return std::nullopt;
  return static_cast<uint32_t>(total);
}

ResultCode SendGameMessage(CNetStage& stage, std::span<const uint8_t> record, uint32_t target, bool loopback,
                           std::span<const uint8_t> payload) {
  if (!Connected(stage)) return kResultFail;
  const std::optional<MessageHeader> header = ReadMessageHeader(record);
  if (!header || header->size < id::kHeaderSize || header->size > record.size()) return kResultBadArgument;
  const std::optional<uint32_t> total = CombinedMessageSize(header->size, payload.size());
  if (!total) return kResultBadArgument;
  std::vector<uint8_t> buffer(*total);
  // The size field is copied unchanged, so it still gives the record's length and not the total;
  // the payload starts at that offset.
  std::memcpy(buffer.data(), record.data(), header->size);
  if (!payload.empty()) std::memcpy(buffer.data() + header->size, payload.data(), payload.size());

  SessionPeers* peers = PeersOf(stage);
  const uint32_t self = peers != nullptr ? peers->localPlayerId.load() : 0;
  const bool toSelfOnly = target != 0 && target == self;
  if (!toSelfOnly) stage.connectedSession(target, buffer);
  // Target 0 with loopback reaches both the hook and the intake, this machine's own id the intake
  // alone, and another player's id the hook alone, whatever loopback says. The intake runs on the
  // caller's thread before this returns.
  if (self != 0 && (toSelfOnly || (loopback && target == 0))) ReceiveNetMessage(stage, self, buffer);
  return kResultOk;
}

void SendGameChoice(CNetStage& stage, CWorld& world, uint32_t target) {
  SendGameMessage(stage, EncodeMapInfo(world.mapInfo), target, false);
  SendGameMessage(stage, EncodeSessionSettings(world.sessionSettings), target, false);
  const std::string name = world.mapInfo.MapName();
  if (name.empty()) return;
  // The saved game goes ahead of the start command, so that a peer has its bytes before it is told
  // to load the game.
  if ((world.mapInfo.flags & map_info_flags::kLoadSavedGame) != 0) SendSessionSavedGame(stage, world, name, target);
  const SysCommand start(world, sys_command_code::kStartFromSettings);
  SendCommandMessage(stage, start.ToMessage(), target);
}

ResultCode SendCommandMessage(CNetStage& stage, std::span<const uint8_t> message, uint32_t target) {
  const std::optional<MessageHeader> header = ReadMessageHeader(message);
  if (!header || header->size > message.size()) return kResultBadArgument;
  // SendGameMessage copies only as many bytes of the record as its size field says, so a payload
  // left inside the record would be lost. A 40-byte message with a size field of 24 goes as a
  // 24-byte record and a 16-byte payload.
  return SendGameMessage(stage, message.first(header->size), target, false, message.subspan(header->size));
}

ResultCode ReceiveNetMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message) {
  const std::optional<MessageHeader> header = ReadMessageHeader(message);
  if (!header) return kResultOk;
  if (id::IsGameMessage(header->id)) return DispatchGameMessage(stage, senderId, message);
  if (!Connected(stage)) return kResultOk;
  return HandleNetMessage(stage, senderId, message);
}

ResultCode DispatchGameMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message) {
  SessionPeers* peers = PeersOf(stage);
  const std::optional<NetPlayerNode> sender = peers != nullptr ? peers->FindPlayer(senderId) : std::nullopt;
  if (!sender) return kResultFail;
  const std::optional<MessageHeader> header = ReadMessageHeader(message);
  if (!header) return kResultOk;
  // Asked before the switch, so the handlers below are reached only by messages that MayDeliver
  // has let through.
  if (std::string why; !MayDeliver(*peers, *sender, header->id, message, why)) {
    DebugTrace("NetStage: message %05X from player %08X (%s) dropped: %s\n", header->id, senderId, sender->name.c_str(),
               why.c_str());
    return kResultOk;
  }
  CWorld& world = peers->world;
  switch (header->id) {
    case id::kGameCommand:
      ReceiveCommandMessage(world, message);
      break;
    case id::kSysCommand:
      TakeSysCommand(world, message);
      break;
    case id::kSessionSettings:
      if (const std::optional<SessionSettingsRecord> settings = DecodeSessionSettings(message)) {
        // Kept before the notice goes out, so whoever handles the notice finds the new record; the
        // map information below follows the same order.
        peers->hostRecords.Keep(*settings);
        peers->Notify(net_notice::kSessionSettings);
      }
      break;
    case id::kStateRequest:
      // The host's window thread changes the chosen game while joiners ask for it, so it answers
      // (SendGameChoice), never this thread. Once the game has begun the answer holds the start
      // again, which a joiner whose lobby opened after the host's start needs.
      if (stage.isHost) peers->Notify(net_notice::kStateRequest, senderId);
      break;
    case id::kTickReport:
      TakeTickReport(world, message);
      break;
    case id::kMapInfo:
      if (const std::optional<MapInfoBlock> info = DecodeMapInfo(message)) {
        peers->hostRecords.Keep(*info);
        peers->Notify(net_notice::kMapInfo);
      }
      break;
    case id::kSavedGame:
      TakeSavedGame(world, message);
      break;
    default:
      break;
  }
  return kResultOk;
}
