/*
 * Keeps one route as up to seven waypoints and plans it a segment at a time. Reset only stores the
 * route; Replan, called with the unit's hex, has AdvanceWaypoint search the steps to the current
 * waypoint, and CurrentDirection and NextStep then read them in walking order. The head's
 * segmentStart, waypointIndex and flags carry the state between segments, and the finished flag
 * stops the walk.
 */
#include "world/unit_path.h"

#include <algorithm>

#include "units/hex_geometry.h"
#include "world/hex_route_search.h"

uint32_t CUnitPath::Reset(uint32_t goal, const uint32_t (&waypoints)[7], bool reverse, bool patrol) {
  ReleaseSteps();
  head = UnitPathHead{};
  head.start = head.segmentStart = waypoints[0];
  head.goal = goal;
  std::copy(std::begin(waypoints), std::end(waypoints), head.waypoints);
  head.waypointIndex = 1;
  // The reset flag also makes WalkedPath choose a return leg over the unit's ordinary path.
  head.flags = path_flags::kReset | (reverse ? path_flags::kReversed : 0);
  if (patrol) head.flags |= head.start == head.goal ? path_flags::kLoop : path_flags::kPingPong;
  if (head.start == 0 || head.goal == 0) MarkFinished();
  return goal;
}

void CUnitPath::ReleaseSteps() {
  steps.clear();
  head.stepIndex = 0;
  head.stepCount = 0;
}

void CUnitPath::AdvanceWaypoint(const CWorld& world, HexRouteSearch& search, const StepRules& rules, bool force) {
  ReleaseSteps();
  head.flags &= ~path_flags::kFinished;
  const auto atWaypoint = [&] {
    return head.waypointIndex >= 0 && head.waypointIndex < 7 && head.segmentStart == head.waypoints[head.waypointIndex];
  };
  const uint32_t routeEnd = (head.flags & path_flags::kWalkedBackwards) != 0 ? head.start : head.goal;
  // Forcing counts as standing at the route's end: a one-way route finishes, while a patrol goes
  // round again.
  if (force || (atWaypoint() && head.segmentStart == routeEnd)) {
    if ((head.flags & path_flags::kPingPong) != 0) {
      head.flags ^= 0x3;
    } else if ((head.flags & path_flags::kLoop) == 0) {
      MarkFinished();
    } else {
      // Index 0 is the start, which equals a loop's goal, so the step below moves on to waypoint
      // 1.
      head.waypointIndex = 0;
    }
  }
  if ((force || atWaypoint()) && !Finished()) {
    head.waypointIndex += (head.flags & path_flags::kWalkedBackwards) != 0 ? -1 : 1;
    // A zero waypoint ends the list.
    if (head.waypointIndex < 0 || head.waypointIndex > 6 || head.waypoints[head.waypointIndex] == 0) MarkFinished();
  }
  if (Finished()) return;
  const uint32_t to = head.waypoints[head.waypointIndex];
  HexRouteResult result;
  const bool found =
      head.segmentStart != 0 && to != 0 && search.Find(world, HexRouteRequest{head.segmentStart, to, rules}, result);
  head.reached = result.reached;
  if (!found) {
    MarkFinished();
    return;
  }
  steps = std::move(result.steps);
  head.flags &= ~path_flags::kReversed;  // the steps are kept in walking order
  head.stepCount = static_cast<uint32_t>(steps.size());
  head.stepIndex = 0;
}

int CUnitPath::Replan(const CWorld& world, HexRouteSearch& search, const StepRules& rules, uint32_t hex, bool force) {
  // Steps already planned from this hex are kept, so repeated calls cost no new search.
  if (!(head.segmentStart == hex && !steps.empty() && !force)) {
    head.segmentStart = hex;
    AdvanceWaypoint(world, search, rules, force);
  }
  return CurrentDirection();
}

int CUnitPath::CurrentDirection() const {
  if (Finished() || head.stepIndex < 0 || static_cast<size_t>(head.stepIndex) >= steps.size()) return kNoDirection;
  return steps[static_cast<size_t>(head.stepIndex)] & 0x7;
}

bool CUnitPath::NextStep() {
  // On the last step the cursor stays put, and false tells the caller that the segment is walked.
  if (static_cast<size_t>(head.stepIndex) + 1 >= steps.size()) return false;
  ++head.stepIndex;
  return true;
}
