#pragma once
// Chat lines that tell every player what the game decided (a region eliminated or annexed). Every
// machine runs the simulation that decides it, so one machine alone sends the line: the host, or
// the only machine outside a network game. Each sending it made every player read it once per
// machine.
#include <string>

#include "world/network_role.h"
#include "world/world.h"

inline void AnnounceToEveryPlayer(CWorld& world, int senderSlot, uint32_t recipientMask, const std::string& text) {
  const NetworkRole& net = world.Net();
  if (net.multiplayer && !net.isHost) return;
  world.Port().SendChatLine(senderSlot, recipientMask, text);
}
