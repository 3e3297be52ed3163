/*
 * Moves the map box's centre to a hex and refreshes the cell derived from it.
 */
#include "mapview/map_box.h"

#include <optional>

#include "screens/game_interface.h"
#include "world/hex_map.h"
#include "world/view_centre.h"

void CHmapbox::CenterOnHex(HexMap& map, CGameInterface& gameInterface, int column, int row) {
  // Must run before the two fields below change, since it packs the old centre.
  previousCentre = PreviousCentreAfterMove(PackCentre(centreColumn, centreRow), previousCentre, column, row);
  centreColumn = static_cast<int16_t>(column);
  centreRow = static_cast<int16_t>(row);
  const std::optional<uint32_t> cell = CentreCellIndex(map, centreColumn, centreRow);
  centreCell = cell.value_or(0);
  gameInterface.hoveredHexCell = centreCell != 0 ? map.Cell(centreCell) : nullptr;
}
