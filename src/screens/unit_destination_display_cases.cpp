// 957: how far the bound unit has to go to its working destination, in game units (hexes times the
// map's hex size), the short way round on a map that wraps; 0 while the unit or its destination has
// no place. Odd columns stand half a hex lower than even ones.
#include "screens/unit_destination_display_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screens/display_case_helpers.h"
#include "units/unit_shared_reads.h"
#include "world/world.h"

namespace {

constexpr int kDestinationWord = 3;

int32_t Column(uint32_t position) { return static_cast<int16_t>(position & 0xFFFF); }
int32_t Row(uint32_t position) { return static_cast<int16_t>(position >> 16); }

// The hexes between two places: the columns crossed, and the rows left once each column crossed has
// covered half a row.
float HexesBetween(const HexMap& map, uint32_t from, uint32_t to) {
  const int32_t x1 = Column(from), x2 = Column(to), y1 = Row(from), y2 = Row(to);
  int32_t columns = std::abs(x2 - x1);
  const auto width = static_cast<int32_t>(map.Width());
  if (map.Wraps() && columns > width / 2) columns = width - columns;
  float rows = static_cast<float>(std::abs(y2 - y1));
  if ((x1 + x2) % 2 != 0) {
    rows = std::fabs(rows - 0.5f);
    const bool x1Odd = x1 % 2 != 0;
    if ((x1Odd && y2 < y1) || (!x1Odd && y2 > y1)) rows += 1.0f;
  }
  const auto dx = static_cast<float>(columns);
  return dx + std::max(rows - dx / 2.0f, 0.0f);
}

void DistanceToDestination(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  const uint32_t from = unit_reads::Position(*unit);
  const uint32_t to = unit_reads::WorkingOrderWord(*unit, kDestinationWord);
  if (from == 0 || to == 0) {
    call.HandInteger(0);
    return;
  }
  const CWorld& world = call.context.world;
  const auto hexes = static_cast<int32_t>(std::lround(HexesBetween(world.map, from, to)));
  call.HandInteger(hexes * static_cast<int32_t>(world.header.hexSize));
}

constexpr CaseEntry kCases[] = {
    {957, DistanceToDestination},
};

}  // namespace

std::span<const CaseEntry> UnitDestinationDisplayCases() { return kCases; }
