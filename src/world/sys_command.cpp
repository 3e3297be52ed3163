/*
 * Builds system commands, turns them into message bytes and back, and posts them. A new record
 * takes its tick and sender from the world, while one read from a message keeps the sender's.
 * Posting sends first and queues last, since queueing gives the record away.
 */
#include "world/sys_command.h"

#include <cstring>

#include "world/command_clock.h"
#include "world/message_bytes.h"
#include "world/net_slot.h"
#include "world/world.h"

SysCommand::SysCommand(CWorld& world, uint32_t code) {
  rec.messageId = kSysCommandMessageId;
  rec.headerSize = kSysCommandHeaderSize;
  rec.code = code;
  rec.tick = LoadCurrentTick(world);
  const int slot = world.Net().localSlot;
  // The slot is range-checked before it indexes the table; without a valid one the sender is
  // region 0.
  rec.senderRegion = slot >= 0 && slot < kNetSlotCount ? world.netSlots[slot].region : 0;
}

std::unique_ptr<SysCommand> SysCommand::SysCommandWithPayload(CWorld& world, uint32_t code,
                                                             std::span<const uint8_t> bytes) {
  auto record = std::make_unique<SysCommand>(world, code);
  record->payload.assign(bytes.begin(), bytes.end());
  record->rec.payloadLength = static_cast<uint32_t>(record->payload.size());
  return record;
}

std::vector<uint8_t> SysCommand::ToMessage() const {
  // A copy is adjusted, so the record stays unchanged and the length sent follows the payload even
  // if it was altered after construction.
  SysCommandRecord header = rec;
  header.messageId = kSysCommandMessageId;
  header.headerSize = kSysCommandHeaderSize;
  header.payloadLength = static_cast<uint32_t>(payload.size());
  header.payloadSlot = 0;
  return JoinMessage(header, payload);
}

std::unique_ptr<SysCommand> SysCommand::FromMessage(std::span<const uint8_t> message, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return std::unique_ptr<SysCommand>();
  };
  if (message.size() < kSysCommandHeaderSize) return refuse("message shorter than 64 bytes");
  auto record = std::make_unique<SysCommand>();
  std::memcpy(&record->rec, message.data(), kSysCommandHeaderSize);
  SysCommandRecord& rec = record->rec;
  if (rec.messageId != kSysCommandMessageId || rec.headerSize != kSysCommandHeaderSize)
    return refuse("not a system command record");
  // Must precede the subspan below, which is undefined for a length beyond the message.
  if (const char* fault = PayloadLengthFault(message, kSysCommandHeaderSize, rec.payloadLength, kMaxSysCommandPayload))
    return refuse(fault);
  rec.payloadSlot = 0;
  const std::span<const uint8_t> payload = message.subspan(kSysCommandHeaderSize, rec.payloadLength);
  record->payload.assign(payload.begin(), payload.end());
  return record;
}

void SysCommand::Send(CWorld& world, const SysCommand& record, uint32_t targetPlayer) {
  world.Port().SendToPeers(targetPlayer, record.ToMessage());
}

bool SysCommand::Post(CWorld& world, std::unique_ptr<SysCommand> record, bool send) {
  if (record == nullptr) return false;
  const NetworkRole& role = world.Net();
  // Sent before the move below, which empties the pointer; once queued, the window thread may run
  // and free the record. Target 0 reaches every peer.
  if (send && role.multiplayer) Send(world, *record, record->rec.hostOnly != 0 ? role.hostPlayerId : 0);
  world.sysCommandQueue.Append(std::move(record));
  // Announced after the append, so the window finds the command when it reacts.
  world.Port().AnnounceSystemCommands();
  return true;
}
