/*
 * Lays links along hex lines, handing each step of a line walk to PlaceHexLink or to posted
 * commands. A step concerns two hexes, the second taking the opposite direction so that their ends
 * meet. BeginHexLine opens the drawing polyline, WalkHexLine lays its segments, and FinishHexLine
 * fixes the end, lays the line and resets the state.
 */
#include "units/hex_link_lines.h"

#include "units/hex_links.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_line_walk.h"
#include "world/world.h"

namespace {

// One step laid at once: both hexes, working and confirmed copies, with two fresh ids.
void LayStep(CWorld& world, uint32_t from, uint32_t to, int direction, int kind, int region, bool complete) {
  const std::optional<uint32_t> fromCell = world.map.CellIndexOf(from);
  const std::optional<uint32_t> toCell = world.map.CellIndexOf(to);
  if (!fromCell || !toCell) return;
  // Ids are drawn only once both cells are known, so a step off the map uses none up. Each hex has
  // one id, shared by its working and confirmed placements.
  const uint32_t firstId = world.DrawObjectId();
  const uint32_t secondId = world.DrawObjectId();
  const int back = OppositeDirection(direction);
  for (bool confirmed : {false, true}) {
    PlaceHexLink(world, *fromCell, confirmed, firstId, region, kind, direction, false, complete);
    PlaceHexLink(world, *toCell, confirmed, secondId, region, kind, back, false, complete);
  }
}

void PostLinkCommand(CWorld& world, int region, uint32_t position, int kind, int direction) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, command_code::kPlaceHexLink, region);
  if (command == nullptr) return;
  command->rec.arg0 = position;
  command->rec.arg1 = kind;
  command->rec.arg2 = direction;
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

void TraceHexLine(CWorld& world, int kind, int region, uint32_t start, uint32_t end, bool complete, int ownerFilter) {
  WalkHexLine(world.map, start, end, [&](uint32_t from, uint32_t to, int direction) {
    if (ownerFilter != 0) {
      const HexCell* fromHex = world.map.CellAt(from);
      const HexCell* toHex = world.map.CellAt(to);
      if (fromHex == nullptr || toHex == nullptr || fromHex->LoadOwner() != ownerFilter ||
          toHex->LoadOwner() != ownerFilter)
        return true;
    }
    LayStep(world, from, to, direction, kind, region, complete);
    return true;
  });
}

void BeginHexLine(HexLinePolyline& polyline, uint32_t start) {
  polyline = HexLinePolyline{};
  polyline.toolOn = true;
  polyline.flags = HexLinePolyline::kRubberBand;
  polyline.points[0] = start;
}

void FinishHexLine(CWorld& world, HexLinePolyline& polyline, uint32_t end, int kind, int region, bool complete) {
  // With the rubber band still on, WalkHexLine could replace the given end by the pointer
  // position.
  polyline.flags = 0;
  polyline.points[1] = end;
  WalkHexLine(world, polyline, kind, region, complete);
  polyline = HexLinePolyline{};
}

void WalkHexLine(CWorld& world, HexLinePolyline& polyline, int kind, int region, bool complete) {
  if (!polyline.toolOn) return;
  std::array<uint32_t, 8>& points = polyline.points;
  const uint32_t pointer = PackHexPosition(world.gameState.viewCentreColumn, world.gameState.viewCentreRow);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // The first unset point ends the line; the segments before it have been laid by then.
    if (points[i] == kNoPosition || points[i + 1] == kNoPosition) return;
    if ((polyline.flags & HexLinePolyline::kRubberBand) != 0 && pointer != kNoPosition) {
      // Only the last set point follows the pointer: the eighth, or one whose successor is unset.
      // With points 0 to 2 set, the end of the segment from 1 to 2 is the one that moves.
      if (i + 2 == points.size()) {
        points[i + 1] = pointer;
      } else if (points[i + 2] == kNoPosition) {
        points[i + 1] = pointer;
      }
    }
    WalkHexLine(world.map, points[i], points[i + 1], [&](uint32_t from, uint32_t to, int direction) {
      if (world.mapEditing) {
        LayStep(world, from, to, direction, kind, region, complete);
      } else {
        PostLinkCommand(world, region, from, kind, direction);
        PostLinkCommand(world, region, to, kind, OppositeDirection(direction));
      }
      return true;
    });
  }
}
