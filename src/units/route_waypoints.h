#pragma once
// A route given through waypoints: the player's move order sets the unit's route from where it
// stands to its goal, and the waypoints picked on the map come between the two. Runs at the due tick
// on every machine (confirmed state only).
#include <cstdint>
#include <span>
#include <vector>

class CUnitList;
class CWorld;

// At most this many waypoints fit between a route's start and its goal.
inline constexpr size_t kMostRouteWaypoints = 5;

// The unit's first route, when it has one that is not finished and not yet under way (set by the
// unit's order from its hex, no steps planned), starts again from the unit's hex through `via` (cut
// to kMostRouteWaypoints) to its goal, its patrol mode kept. A via hex of 0 or off the map leaves
// the route as it is.
void SetRouteWaypoints(CWorld& world, CUnitList& unit, std::span<const uint32_t> via);

// The payload of the command that carries the waypoints, and the waypoints read back from one; a
// payload that is not a whole number of hexes or holds too many reads as none.
std::vector<uint8_t> RouteWaypointsPayload(std::span<const uint32_t> via);
std::vector<uint32_t> RouteWaypointsOfPayload(std::span<const uint8_t> payload);
