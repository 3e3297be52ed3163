/*
 * Creates commands, turns them into message bytes and back, and decides whether this machine may
 * act for a region. Init leaves the sequence number at 0, because posting stamps it. The payload
 * vector is the authority on payload size when sending; when receiving, the record's size field is
 * checked before it is used to cut out the payload.
 */
#include "world/game_command.h"

#include <algorithm>
#include <cstring>

#include "world/command_clock.h"
#include "world/message_bytes.h"
#include "world/net_slot.h"
#include "world/world.h"

std::unique_ptr<CGameCommand> CGameCommand::InitLocal(CWorld& world, uint32_t code) {
  return Init(world, code, LocalRegionIndex(world));
}

std::unique_ptr<CGameCommand> CGameCommand::Init(CWorld& world, uint32_t code, int regionIndex) {
  auto command = std::make_unique<CGameCommand>();
  command->rec.messageType = kGameCommandMessageType;
  command->rec.messageSize = kGameCommandRecordSize;
  command->rec.code = code;
  command->rec.region = static_cast<uint8_t>(regionIndex);
  // At tick 100 with a window of 5, the command is due at tick 105.
  command->rec.dueTick = LoadCurrentTick(world) + world.gameState.tickWindow;
  return command;
}

void CGameCommand::SetPayload(std::span<const uint8_t> bytes) {
  payload.assign(bytes.begin(), bytes.end());
  rec.payloadSize = static_cast<uint32_t>(payload.size());
}

std::vector<uint8_t> CGameCommand::ToMessage() const {
  // Works on a copy, so rec stays as it was even where its size field no longer matches the
  // payload.
  GameCommandRecord header = rec;
  header.messageType = kGameCommandMessageType;
  header.messageSize = kGameCommandRecordSize;
  header.payloadSize = static_cast<uint32_t>(payload.size());
  header.payloadSlot = 0;
  return JoinMessage(header, payload);
}

std::unique_ptr<CGameCommand> CGameCommand::FromMessage(std::span<const uint8_t> message, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return std::unique_ptr<CGameCommand>();
  };
  // This must come before the copy below, which reads a full 64 bytes.
  if (message.size() < kGameCommandRecordSize) return refuse("message shorter than 64 bytes");
  auto command = std::make_unique<CGameCommand>();
  std::memcpy(&command->rec, message.data(), kGameCommandRecordSize);
  GameCommandRecord& rec = command->rec;
  if (rec.messageType != kGameCommandMessageType || rec.messageSize != kGameCommandRecordSize)
    return refuse("not a game command record");
  // subspan does no bounds check of its own, so the payload size has to pass here first.
  if (const char* fault = PayloadLengthFault(message, kGameCommandRecordSize, rec.payloadSize, kMaxCommandPayload))
    return refuse(fault);
  // The sender's slot value has no meaning on this machine and is dropped.
  rec.payloadSlot = 0;
  const std::span<const uint8_t> bytes = message.subspan(kGameCommandRecordSize, rec.payloadSize);
  command->payload.assign(bytes.begin(), bytes.end());
  return command;
}

// A slot outside the table is moved to its nearest end: -1 gives region 0.
int LocalRegionIndex(const CWorld& world) { return std::clamp(world.gameState.localSlot, 0, kPlayerSlotCount - 1); }

bool ActsForRegion(const CWorld& world, int regionIndex, const CRegion& region) {
  // Tested before the status, so the local region passes even when it is eliminated.
  if (regionIndex == LocalRegionIndex(world)) return true;
  const int32_t status = region.LoadStatus();
  if (status == region_status::kNone || status == region_status::kEliminated) return false;
  const NetworkRole& role = world.Net();
  if (!role.multiplayer) return true;
  if (!role.isHost) return false;
  const uint32_t slot = region.netSlot;
  // A slot number beyond the table means no remote player holds the region; testing it first also
  // keeps the array index in range.
  return slot >= kNetSlotCount || world.netSlots[slot].state != net_slot_state::kInUse;
}
