#pragma once
// Who may send which game message. A session's messages arrive with the id of the player who sent
// them, which the host's relay vouches for; the message itself names slots and regions that any
// player could fill in. So each is taken only from the player entitled to send it:
// - the host's records (session settings 0x20003, map information 0x20006, the saved game 0x20007,
//   and the system commands that load and begin the game, 104 and 105) from the session's host, and
//   never by the host (it makes them);
// - a tick report (0x20005, and system command 107) for the sender's own slot or region only, and a
//   player's setting words (system command 108) for its own region;
// - a day's sync table (game command 0x8001) for the region the sender's slot plays.
// Every machine decides alike, from the sender's id and the slot table the host keeps the same on
// all, so a refused message is refused everywhere.
#include <cstdint>
#include <span>
#include <string>

class SessionPeers;
struct NetPlayerNode;

// Whether `sender` may deliver the game message `message` (of id `messageId`) to this machine's
// session; when not, `why` says why.
bool MayDeliver(SessionPeers& peers, const NetPlayerNode& sender, uint32_t messageId, std::span<const uint8_t> message,
                std::string& why);
