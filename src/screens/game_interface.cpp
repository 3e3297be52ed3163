#include "screens/game_interface.h"

CGameInterface& GameInterface() {
  static CGameInterface gameInterface;
  return gameInterface;
}
