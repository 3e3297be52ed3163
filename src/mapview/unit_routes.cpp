/*
 * Gathers the selected units' routes as hex pieces and straight lines, and finds the atlas cell
 * for a piece. GatherSelectionRoutes refills the picture for the current selection and uses
 * AppendPathSteps where a unit's path can be followed hex by hex. The route pass later turns each
 * piece's entry and exit sides into a cell with RoutePieceCell. Hex number 0 means no hex
 * throughout.
 */
#include "mapview/unit_routes.h"

#include <algorithm>

#include "data/game_options.h"
#include "world/hex_position.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kStyles = 3;
// Each style takes two rows of 64 pixels from its top: ends and stubs first, turns below.
constexpr int kStyleTop[kStyles] = {768, 896, 640};
constexpr int kPieceSide = 64;
constexpr int kRouteColourOfCategory0 = 7;
// The movement kinds of order word 11 under which a unit is on its way somewhere; the plain move
// (making for the destination, 0x800000) among them.
constexpr uint32_t kTravelKinds = order_word11::kMovementKinds;
constexpr uint32_t kPathWalkedBackwards = 0x1;
constexpr uint32_t kPathToStart = 0x2;
constexpr uint32_t kPathDirectionsReversed = 0x10;

// The turn between two sides, the same whichever way it is walked.
constexpr int kTurnColumn[6][6] = {
    {-1, 0, 1, 4, 3, 2},    {0, -1, 5, 8, 7, 6},    {1, 5, -1, 11, 10, 9},
    {4, 8, 11, -1, 14, 13}, {3, 7, 10, 14, -1, 12}, {2, 6, 9, 13, 12, -1},
};

MapPoint CentreOf(uint32_t hex) { return HexCentre(HexColumn(hex), HexRow(hex)); }

}  // namespace

// Gives an empty rectangle for a style or side out of range. Style 1 from side 0 to side 3 is
// column 4 of the second row, so left 256, top 960.
platform::Rect RoutePieceCell(int style, int entry, int exit) {
  if (style < 0 || style >= kStyles || entry < 0 || entry > kNoDirection || exit < 0 || exit > kNoDirection) return {};
  int column = 0, row = 0;
  if (entry == kNoDirection) {
    column = exit == kNoDirection ? 0 : exit;
  } else if (exit == kNoDirection || exit == entry) {
    column = entry;
  } else {
    column = kTurnColumn[entry][exit];
    row = 1;
  }
  const int left = column * kPieceSide, top = kStyleTop[style] + row * kPieceSide;
  return {left, top, left + kPieceSide, top + kPieceSide};
}

void AppendPathSteps(const HexMap& map, const CUnitPath& path, uint32_t colour, std::vector<RoutePiece>& out) {
  const UnitPathHead& head = path.head;
  // The stored count may exceed the steps held, so the smaller one bounds the walk.
  const int count = static_cast<int>(std::min<size_t>(head.stepCount, path.steps.size()));
  uint32_t hex = head.segmentStart;
  int entry = kNoDirection;
  for (int i = head.stepIndex; i >= 0 && i < count && hex != 0;) {
    int direction = path.steps[static_cast<size_t>(i)];
    if ((head.flags & kPathDirectionsReversed) && direction < kNoDirection) direction = OppositeDirection(direction);
    // Moves on before the `continue` branches below, which would otherwise loop forever on one
    // step.
    i += (head.flags & kPathWalkedBackwards) ? -1 : 1;
    // A value past kNoDirection adds no piece; it only breaks the line, so the next piece starts
    // without an entry side.
    if (direction > kNoDirection) {
      entry = kNoDirection;
      continue;
    }
    out.push_back({hex, static_cast<uint8_t>(entry), static_cast<uint8_t>(direction), colour});
    if (direction == kNoDirection) {
      entry = kNoDirection;
      continue;
    }
    entry = OppositeDirection(direction);
    hex = map.Neighbour(hex, direction);
  }
  // The last hex reached gets a stub on the side it was entered by, since no step leaves it.
  if (entry != kNoDirection && hex != 0)
    out.push_back({hex, static_cast<uint8_t>(entry), static_cast<uint8_t>(entry), colour});
}

// Reads live orders and paths, so the route pass calls it only while holding the simulation lock;
// in other frames the last picture stays.
void GatherSelectionRoutes(CWorld& world, std::span<const uint32_t> unitIds, UnitRoutePicture& out) {
  out.Clear();
  const auto& colours = Options().optionColors;
  for (uint32_t id : unitIds) {
    const CUnitList* unit = world.FindUnitById(id);
    if (unit == nullptr || (LoadUnitField(unit->rec.flags) & unit_flags::kDead) != 0 ||
        LoadUnitField(unit->rec.typeNumber) == 0)
      continue;
    const UnitOrders& orders = unit->rec.workingOrders;
    const uint32_t destination = LoadOrderWord(orders, order_word::kDestination);
    if ((LoadOrderWord(orders, order_word::kKinds) & kTravelKinds) == 0 || destination == 0) continue;
    // Categories above 3 share the fourth colour, so only options 7 to 10 are read.
    const size_t category = std::min<size_t>(LoadUnitField(unit->rec.category), 3);
    const uint32_t colour = colours[kRouteColourOfCategory0 + category];
    const uint32_t position = unit->Position();
    const CUnitPath* path = unit->paths[0].get();
    const uint32_t goal = path == nullptr ? 0 : (path->head.flags & kPathToStart) ? path->head.start : path->head.goal;
    if (path != nullptr && !path->Finished() && goal == destination) {
      // The steps start at the segment's first hex, so they fit only a unit standing there;
      // elsewhere a straight line to the goal replaces them.
      if (position == path->head.segmentStart) {
        AppendPathSteps(world.map, *path, colour, out.pieces);
        continue;
      }
      out.lines.push_back({CentreOf(position), CentreOf(goal), colour});
      continue;
    }
    // Reached when the path is missing, finished or bound for another goal than the ordered
    // destination.
    if (position != 0) out.lines.push_back({CentreOf(position), CentreOf(destination), colour});
  }
}
