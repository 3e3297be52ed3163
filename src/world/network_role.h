#pragma once
// This machine's part in a network session, as the simulation reads it. The session layer (net/)
// sets it before the game's threads start; the simulation only reads it. A world plays alone until
// it is pointed at another role (CWorld::net).
#include <cstdint>

struct NetworkRole {
  bool multiplayer = false;   // a multiplayer session is active
  bool isHost = false;        // this machine hosts it
  int localSlot = 0;          // this machine's network slot
  uint32_t hostPlayerId = 0;  // the session's id of the host's player
};
