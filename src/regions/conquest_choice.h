#pragma once
// What becomes of a region the local player conquered (the popup of game event 96): game command
// 0x404 carries the choice, so that every machine carries it out at the command's due tick on the
// simulation thread.
#include <cstdint>

class CWorld;
class CRegion;

namespace conquest_choice {
// Its land the conqueror holds handed back in a territory deal; independent, without a parent.
inline constexpr int32_t kSetFree = 0;
// Its land handed back in a territory deal; then it joins the conqueror, bringing its land, money,
// stocks and knowledge with it.
inline constexpr int32_t kJoin = 1;
// Back on its own land the conqueror took, as the conqueror's dependent.
inline constexpr int32_t kMakeDependent = 2;
}  // namespace conquest_choice

// The confirmed pass of command 0x404: `conqueror` (the posting region) decides for the region of
// number `conquered`, which must be eliminated and not the conqueror itself; any other command
// changes nothing (traced). The working pass changes nothing.
void ApplyConquestChoice(CWorld& world, bool confirmed, CRegion& conqueror, int conquered, int32_t choice);
