// The route the player lays out with Alt and right clicks before giving the selection its order.
#include <mutex>

#include "gui/gui_manager.h"
#include "mapview/pending_waypoints.h"
#include "screens/game_interface.h"
#include "units/route_waypoints.h"
#include "units/unit_selection_rules.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr int32_t kFirstPieceStyle = 0;

}  // namespace

void CGameInterface::AddRouteWaypoint(uint32_t hex) {
  if (unitSelection.Empty() || hex == 0) return;
  CGuiManager& manager = Gui();
  PendingWaypoints& route = manager.mapView.pendingWaypoints;
  if (manager.pointerModes.waypointEditing == 0) {
    CWorld& world = TheWorld();
    uint32_t start = 0;
    {
      std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
      if (const CUnitList* lead = world.FindUnitById(unitSelection.Selection().front()))
        start = StandingHex(world, *lead);
    }
    if (start == 0) return;
    route = PendingWaypoints{};
    route.hexes[0] = start;
    route.hexes[1] = hex;  // follows the pointer from here on
    route.routeStyle = kFirstPieceStyle;
    route.followFlags = PendingWaypoints::kFollowPointer;
    route.orderMode = manager.pointerModes.pendingOrderKind;
    manager.pointerModes.waypointEditing = 1;
  }
  // The hex that followed the pointer stays where it was picked; a new one follows on.
  const size_t count = route.Count();
  if (count < 2 || count - 2 >= kMostRouteWaypoints) return;
  route.hexes[count - 1] = hex;
  route.hexes[count] = hex;
}

std::vector<uint32_t> CGameInterface::RouteVia() const {
  const CGuiManager& manager = Gui();
  if (manager.pointerModes.waypointEditing == 0) return {};
  const PendingWaypoints& route = manager.mapView.pendingWaypoints;
  const size_t count = route.Count();
  if (count < 3) return {};
  return {route.hexes.begin() + 1, route.hexes.begin() + static_cast<std::ptrdiff_t>(count - 1)};
}

void CGameInterface::EndRouteEditing() {
  CGuiManager& manager = Gui();
  manager.pointerModes.waypointEditing = 0;
  manager.mapView.pendingWaypoints = PendingWaypoints{};
  manager.mapView.pendingPieces.clear();
}
