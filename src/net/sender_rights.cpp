/*
 * Decides whether a received message may be delivered, by comparing what the message claims with
 * who sent it. MayDeliver picks a rule by message id: some records must come from the session's
 * host, others must name the slot or region that the sender holds in this machine's slot table.
 * The remaining ids and command codes pass. A refusal returns false and puts its reason in `why`;
 * otherwise `why` is left as it was.
 */
#include "net/sender_rights.h"

#include <cstring>
#include <mutex>
#include <optional>

#include "net/net_messages.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

namespace id = net_message;

// The two numbers are separate: tick reports are checked by slot, commands by region.
struct Seat {
  int slot;
  int region;
};

// The slot the player holds in this machine's table, and the region it plays.
std::optional<Seat> SeatOf(SessionPeers& peers, uint32_t playerId) {
  // The lock covers the search alone. The seat is returned as a copy, so it may be out of date
  // once the caller looks at it.
  const std::lock_guard<std::mutex> hold(peers.slotLock);
  for (int i = 0; i < kNetSlotCount; ++i) {
    const NetSlot& slot = peers.world.netSlots[static_cast<size_t>(i)];
    if (slot.state == net_slot_state::kInUse && slot.playerId == playerId) return Seat{i, slot.region};
  }
  return std::nullopt;
}

// False as well for a sender with no slot in use.
bool PlaysRegion(SessionPeers& peers, const NetPlayerNode& sender, int region) {
  const std::optional<Seat> seat = SeatOf(peers, sender.playerId);
  return seat && seat->region == region;
}

// On the host itself this refuses every sender, whatever its flags; elsewhere the sender's node
// must carry kPlayerHost.
bool FromHost(SessionPeers& peers, const NetPlayerNode& sender, std::string& why) {
  if (peers.stage.isHost) {
    why = "the host makes this record itself";
    return false;
  }
  if ((sender.flags & kPlayerHost) == 0) {
    why = "only the host sends it";
    return false;
  }
  return true;
}

bool GameCommandAllowed(SessionPeers& peers, const NetPlayerNode& sender, std::span<const uint8_t> message,
                        std::string& why) {
  GameCommandRecord rec;
  if (message.size() < sizeof rec) return true;  // the command's own intake drops it
  // Copied out because the message bytes need not be aligned for the record.
  std::memcpy(&rec, message.data(), sizeof rec);
  // One command code is tied to a region; the others pass without a look at the slot table.
  if (rec.code != command_code::kCompareSyncChecksums || PlaysRegion(peers, sender, rec.region)) return true;
  why = "a sync table for region " + std::to_string(rec.region) + ", which the sender does not play";
  return false;
}

// Codes that start the game are the host's; those that report for a region need a sender who plays
// it. A player of region 3 whose record says 5 is refused.
bool SysCommandAllowed(SessionPeers& peers, const NetPlayerNode& sender, std::span<const uint8_t> message,
                       std::string& why) {
  SysCommandRecord rec;
  if (message.size() < sizeof rec) return true;  // the command's own intake drops it
  std::memcpy(&rec, message.data(), sizeof rec);
  namespace code = sys_command_code;
  switch (rec.code) {
    case code::kStartFromSettings:
    case code::kBeginGame:
      return FromHost(peers, sender, why);
    case code::kReportTick:
    case code::kPlayerSettings:
      if (PlaysRegion(peers, sender, rec.senderRegion)) return true;
      why = "it speaks for region " + std::to_string(rec.senderRegion) + ", which the sender does not play";
      return false;
    default:
      return true;
  }
}

}  // namespace

// Judges the sender's right and not the format: a message too short or undecodable returns true
// and is left to its own intake.
bool MayDeliver(SessionPeers& peers, const NetPlayerNode& sender, uint32_t messageId, std::span<const uint8_t> message,
                std::string& why) {
  switch (messageId) {
    case id::kGameCommand:
      return GameCommandAllowed(peers, sender, message, why);
    case id::kSysCommand:
      return SysCommandAllowed(peers, sender, message, why);
    case id::kSessionSettings:
    case id::kMapInfo:
    case id::kSavedGame:
      return FromHost(peers, sender, why);
    case id::kTickReport: {
      const std::optional<TickReport> report = DecodeTickReport(message);
      if (!report) return true;  // dropped as it is decoded
      const std::optional<Seat> seat = SeatOf(peers, sender.playerId);
      // A sender in slot 1 with a report for slot 2 is refused, and so is one with no slot.
      if (seat && seat->slot == report->senderSlot) return true;
      why = "a tick report for slot " + std::to_string(report->senderSlot) + ", which the sender does not hold";
      return false;
    }
    default:
      return true;
  }
}
