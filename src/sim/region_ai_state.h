#pragma once
// What a region's AI keeps from one pass to the next. It lives only on the machine that runs the
// region's AI thread (the host of a network game), so the confirmed simulation never reads it and the
// digest leaves it out: every effect of the AI reaches the world as a posted command.
#include <array>
#include <cstdint>

#include "world/region_set.h"

struct RegionAiState {
  // Automatic procurement: where the reserve purchase goes on (branch 0..4, role 0..3), and per
  // branch the next entry (0..15) of the auto-fill role table.
  uint8_t reserveBranchCursor = 0;
  uint8_t reserveRoleCursor = 0;
  std::array<uint8_t, 3> roleTableCursor{};
  // The design and research queue: the next unit class (0..20; 8 stands for the branch designs),
  // branch (0..3), role (0..2) and technology group (0 = none), and the class rounds completed.
  uint8_t classCursor = 0;
  uint8_t designBranchCursor = 0;
  uint8_t designRoleCursor = 0;
  uint8_t techGroupCursor = 0;
  uint32_t completedClassRounds = 0;
  // The regions whose offer was accepted on `answeredDay`: their further offers wait for the next
  // day's replies. A new day starts the set empty.
  RegionSet answeredSenders{};
  uint32_t answeredDay = 0;
};
