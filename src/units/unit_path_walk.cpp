#include "units/unit_path_walk.h"

#include "world/hex_route_search.h"
#include "world/unit.h"
#include "world/world.h"

CUnitPath* WalkedPath(CUnitList& unit) {
  CUnitPath* back = unit.paths[1].get();
  if (back != nullptr && (back->head.flags & path_flags::kReset) != 0) return back;
  return unit.paths[0].get();
}

void AdvancePathCursor(CWorld& world, CUnitList& unit, uint32_t hex, const StepRules& rules) {
  CUnitPath* path = WalkedPath(unit);
  if (path == nullptr || path->Finished()) return;
  UnitPathHead& head = path->head;
  if (path->steps.empty()) {
    head.segmentStart = hex;
  } else {
    const int direction = path->CurrentDirection();
    if (direction != kNoDirection) head.segmentStart = world.map.Neighbour(head.segmentStart, direction);
  }
  if (head.segmentStart == 0) {
    path->MarkFinished();
    return;
  }
  if (path->steps.empty() || path->NextStep()) return;
  // The segment is walked: its steps go, and at its waypoint the route moves on to the next one.
  const bool cut = path->steps.size() >= HexRouteSearch::kMaxSteps;
  path->ReleaseSteps();
  const bool atWaypoint =
      head.waypointIndex >= 0 && head.waypointIndex < 7 && head.segmentStart == head.waypoints[head.waypointIndex];
  if (atWaypoint) {
    path->AdvanceWaypoint(world, world.routeSearch, rules, false);
  } else if (!cut) {
    // The segment ended short of its waypoint because nothing nearer can be reached: planning again
    // from here would only lead to another hex as near, and the unit would walk to and fro.
    path->MarkFinished();
  }
}
