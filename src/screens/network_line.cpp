/*
 * Builds one line of text from either of two sources: the slots behind the current tick while the
 * caller reports waiting, or else the last session notice. Waiting takes precedence, so a notice
 * is not looked at until it ends.
 */
#include "screens/network_line.h"

#include <array>
#include <cstring>
#include <optional>

#include "net/net_stage.h"
#include "net/session_peers.h"
#include "net/tick_reports.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

std::string WaitLine(CNetStage& stage, CWorld& world) {
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(stage, world);
  std::string names;
  for (const int slot : SlotsBehind(stage, LoadCurrentTick(world), world.gameState.tickWindow)) {
    const NetSlot& seat = slots[static_cast<size_t>(slot)];
    // The length is bounded by the array size, so a name that fills it without a terminator is not
    // read past its end.
    const std::string name(seat.name, strnlen(seat.name, sizeof seat.name));
    if (!names.empty()) names += ", ";
    names += (name.empty() ? "a player" : name) + " (slot " + std::to_string(slot) + ")";
  }
  return names.empty() ? "Waiting for the other players." : "Waiting for " + names + ".";
}

}  // namespace

std::string NetworkLine(CNetStage& stage, CWorld& world, bool waiting, uint32_t now) {
  if (waiting) return WaitLine(stage, world);
  const SessionPeers* peers = PeersOf(stage);
  const std::optional<SessionNotice> notice = peers != nullptr ? peers->LastNotice() : std::nullopt;
  if (!notice) return {};
  // The limit is exclusive: a notice 19999 ms old still shows, one 20000 ms old does not unless
  // the session is lost.
  if (stage.sessionLost || now - notice->tick < kSessionNoticeShownMs) return notice->text;
  return {};
}
