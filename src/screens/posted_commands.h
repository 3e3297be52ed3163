#pragma once
// Game commands that the screens' actions post: built for the local region (or for a region by its
// number), the arguments filled, and posted with sending to the peers, so that every machine makes
// the change at the due tick. A command that the posting refuses changes nothing.
#include <bit>
#include <cstdint>

class CWorld;

struct CommandArgs {
  int32_t a1 = 0;
  int32_t a2 = 0;
  int32_t a3 = 0;
  uint32_t hex = 0;  // arg0: a packed hex position for the hex commands
};

// A float argument as the command carries it: its bits in the argument word.
inline int32_t FloatArgument(float value) { return std::bit_cast<int32_t>(value); }

bool PostLocalCommand(CWorld& world, uint32_t code, const CommandArgs& args);
bool PostRegionCommand(CWorld& world, int region, uint32_t code, const CommandArgs& args);
