#pragma once
// The multiplayer session object. Until the session layer exists it holds the names and the port
// that the settings and the command line give it, and opens no connection.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/result_codes.h"

struct NetSlot;

class CNetStage {
 public:
  std::string playerName;         // at most 15 characters
  std::string sessionName;        // at most 259
  std::string lastHostAddress;    // at most 259
  std::string connectAddress;     // at most 259
  std::string preferredProvider;  // at most 259
  uint32_t port = 0;
  NetSlot* slots = nullptr;       // the world's network slot table
  int localSlot = 0;              // this machine's network slot
  uint32_t hostPlayerId = 0;      // the session's id of the host's player
  bool created = false;
  bool multiplayer = false;       // a multiplayer session is active
  bool isHost = false;            // this machine hosts it

  // Where sent game messages go while a session is connected (target player, 0 = all); empty while
  // none is, and then sending does nothing. Set before the game's threads start.
  std::function<void(uint32_t target, std::span<const uint8_t> message)> connectedSession;

  ResultCode Create(int flag);
  void Close();
};

// The one network object of the program.
CNetStage& NetStage();
