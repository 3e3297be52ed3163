#pragma once
// The multiplayer session object. Until the session layer exists it holds the names and the port
// that the settings and the command line give it, and opens no connection. Its role in the session
// (NetworkRole: multiplayer, host, local slot, the host's player) is what the program's world reads.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/result_codes.h"
#include "world/network_role.h"

struct NetSlot;

class CNetStage : public NetworkRole {
 public:
  std::string playerName;         // at most 15 characters
  std::string sessionName;        // at most 259
  std::string lastHostAddress;    // at most 259
  std::string connectAddress;     // at most 259
  std::string preferredProvider;  // at most 259
  uint32_t port = 0;
  NetSlot* slots = nullptr;       // the world's network slot table
  bool created = false;
  // Set when the session's game begins: the session refuses a new player's join from then on.
  bool closedToJoiners = false;

  // Where sent game messages go while a session is connected (target player, 0 = all); empty while
  // none is, and then sending does nothing. Set before the game's threads start.
  std::function<void(uint32_t target, std::span<const uint8_t> message)> connectedSession;

  ResultCode Create(int flag);
  void Close();
  void CloseToJoiners() { closedToJoiners = true; }

  // The ready flag of this machine's own network slot (0 without a slot table or a slot outside it).
  uint8_t IsLocalSlotReady() const;
  // The player's name: at most 15 characters of the text.
  void SetShortText(std::string_view text);
};

// The one network object of the program.
CNetStage& NetStage();
