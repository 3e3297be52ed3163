#pragma once
// Chat lines between the players of a session, and the session's local notices, which share the
// chat log (SessionPeers::chat). A line travels as a 128-byte chat packet (0x12008) to each slot it
// goes to; at most 111 characters of its text travel.
#include <cstdint>
#include <span>
#include <string>

#include "platform/result_codes.h"

class CNetStage;

inline constexpr uint32_t kChatToEverybody = 0xFFFFFFFF;
// A local notice is cut to this many characters.
inline constexpr size_t kLocalMessageLimit = 255;

struct CChatMsg {
  int senderSlot = 0;
  uint32_t recipientMask = kChatToEverybody;  // bit n = slot n
  std::string text;

  // A mask of 0 becomes the sender's own bit.
  CChatMsg(int sender, uint32_t recipients, std::string line);

  // Sends the line. In a session on the in-game screens: to each in-use slot 1..31 that the mask
  // names, and with `loopback` to the sender's own slot. In a session in the lobby: to the host's
  // player first, then to every other in-use slot, whatever the mask. Outside a session: shown here
  // when the mask names this machine's slot (or it sent the line, with `loopback`).
  // 0x80004005 for an empty line; 0 otherwise.
  ResultCode Send(CNetStage& stage, bool loopback) const;
};

// A notice in this machine's chat log (printf-style, cut to 255 characters), from the local slot;
// the window hears of it (notice 4).
void ShowLocalMessage(CNetStage& stage, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A notice about the session's players (a player left, the host's connection lost): a local
// message as above, the session's last notice (SessionPeers::LastNotice), which the game's frame
// shows, and a line of the session log.
void ShowSessionNotice(CNetStage& stage, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A received chat message (exactly 128 bytes) from the player `senderId`: logged, and the window
// hears of it. Dropped when its sender slot lies outside 0..31 or is not 0 and held by another
// player than the sender.
void ReceiveChatPacket(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message);
