#include "data/game_options.h"

GameOptions& Options() {
  static GameOptions options;
  return options;
}

// Stand-in: the options keep their defaults; no file is read or written.
ResultCode LoadOptionsFile(GameOptions&, const char*) { return kResultFail; }
ResultCode SaveOptionsFile(const GameOptions&, const char*) { return kResultFail; }
