#pragma once
// The walk of a hex line from one position toward another, one neighbour step at a time. Link
// laying (the line tools and scheduled actions) walks its lines with it.
#include <cstdint>

#include "world/hex_map.h"

// The direction of the next step from `from` toward `to`: vertical (north or south) unless the
// column distance, taken the short way round on a wrapping map, exceeds half the row distance.
int HexLineDirection(const HexMap& map, uint32_t from, uint32_t to);

// The most steps a walk takes on this map: a line that has not arrived by then never will.
uint32_t HexLineStepLimit(const HexMap& map);

// Walks from `start` toward `end`, calling visit(from, to, direction) for every step, and returns the
// number of steps taken. The walk ends on arriving, when a step would leave the map, when `visit`
// returns false, or after HexLineStepLimit steps. Nothing happens when either end is 0 or both are
// the same.
template <typename Visit>
uint32_t WalkHexLine(const HexMap& map, uint32_t start, uint32_t end, Visit&& visit) {
  if (start == kNoPosition || end == kNoPosition || start == end) return 0;
  const uint32_t limit = HexLineStepLimit(map);
  uint32_t steps = 0;
  for (uint32_t position = start; position != end && steps < limit;) {
    const int direction = HexLineDirection(map, position, end);
    const uint32_t next = map.Neighbour(position, direction);
    if (next == kNoPosition) break;
    ++steps;
    if (!visit(position, next, direction)) break;
    position = next;
  }
  return steps;
}
