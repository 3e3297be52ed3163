/*
 * Rebuilds a fresh route so that it passes through chosen hexes, and packs those hexes into
 * command bytes and back. Both directions share one limit, but the packing side cuts a longer list
 * while the reading side rejects it whole.
 */
#include "units/route_waypoints.h"

#include <algorithm>

#include "world/unit.h"
#include "world/unit_path.h"
#include "world/world.h"

void SetRouteWaypoints(CWorld& world, CUnitList& unit, std::span<const uint32_t> via) {
  CUnitPath* path = unit.paths[0].get();
  const uint32_t start = unit.Position();
  if (path == nullptr || path->Finished() || start == 0 || via.empty()) return;
  // Only a route not yet under way: the one the unit's order has just set from where it stands. A
  // walk already begun keeps its route.
  const UnitPathHead& head = path->head;
  if (head.stepCount != 0 || head.waypointIndex != 1 || head.start != start || head.segmentStart != start) return;
  via = via.first(std::min(via.size(), kMostRouteWaypoints));
  // One bad hex rejects the list before the path is touched; hexes already cut off are not
  // checked.
  if (std::any_of(via.begin(), via.end(), [&](uint32_t hex) { return !world.map.CellIndexOf(hex).has_value(); }))
    return;
  // Seven slots hold the start, up to five via hexes and the goal, so raising kMostRouteWaypoints
  // needs a larger array. With three via hexes the goal lands in slot 4.
  uint32_t waypoints[7] = {start};
  std::copy(via.begin(), via.end(), waypoints + 1);
  const uint32_t goal = path->head.goal;
  waypoints[via.size() + 1] = goal;
  const bool patrol = (path->head.flags & (path_flags::kPingPong | path_flags::kLoop)) != 0;
  path->Reset(goal, waypoints, false, patrol);
}

std::vector<uint8_t> RouteWaypointsPayload(std::span<const uint32_t> via) {
  via = via.first(std::min(via.size(), kMostRouteWaypoints));
  std::vector<uint8_t> bytes;
  // Low byte first on every machine: 0x01020304 becomes 04 03 02 01.
  for (uint32_t hex : via)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(hex >> shift));
  return bytes;
}

std::vector<uint32_t> RouteWaypointsOfPayload(std::span<const uint8_t> payload) {
  if (payload.size() % 4 != 0 || payload.size() / 4 > kMostRouteWaypoints) return {};
  std::vector<uint32_t> via;
  for (size_t at = 0; at < payload.size(); at += 4)
    via.push_back(static_cast<uint32_t>(payload[at]) | static_cast<uint32_t>(payload[at + 1]) << 8 |
                  static_cast<uint32_t>(payload[at + 2]) << 16 | static_cast<uint32_t>(payload[at + 3]) << 24);
  return via;
}
