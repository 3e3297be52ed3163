#pragma once
// The emblem a unit bar shows beside a stack's bars (display 2115): the flag of the region whose
// units the stack holds; for a stack of several owners, the flag of the hex's owner, as a plain
// frame of the flag strip.
#include <cstdint>

#include "mapview/hud_screens.h"

class CWorld;

struct StackEmblem {
  int32_t region = -1;  // the stack's owner; -1 for several
  int32_t flag = 0;     // the "flagnum" of the hex's owner, 0 for an unowned hex
};

// The hex's owner byte is read whole, as the map frame reads it everywhere.
StackEmblem EmblemOfStack(const CWorld& world, const HudStack& stack);
