// The mark of a hex with a structure at its centre (1982).
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "world/hex_cell.h"
#include "world/unit_record.h"

namespace hex_occupant_display_test {

using namespace binding_world;

class HexOccupant : public BindingFixture {
 protected:
  // Each call adds a fresh mark, so the hidden bit read back belongs to this hex and not to one
  // shown before.
  bool Shown(HexCell* hex) {
    ui.selectedHexCell = hex;
    Cobjects& mark = Add(gui_type::kBox, {}, 0, 1982);
    panel->RefreshObjectContent(&mark);
    return (mark.state & object_state::kHidden) == 0;
  }
};

TEST_F(HexOccupant, AStructureAtTheCentreElseTheHexsStructureMarkInGameOnly) {
  HexCell* enemy = world.map.Cell(kEnemyHex);
  HexCell* local = world.map.Cell(kLocalHex);
  gui.mode = CGuiManager::kModeGame;
  EXPECT_TRUE(Shown(enemy));
  EXPECT_FALSE(Shown(local));
  EXPECT_FALSE(Shown(nullptr));

  local->SetOccupancyBits(hex_occupancy::kStructure);
  EXPECT_TRUE(Shown(local)) << "the mark of a structure that is not at the centre";
  // The occupancy bit counts in the game only: the local hex loses its mark here, while the
  // structure at the enemy hex's centre keeps that one shown.
  gui.mode = CGuiManager::kModeMapEditor;
  EXPECT_FALSE(Shown(local));
  EXPECT_TRUE(Shown(enemy));

  // A structure flagged dead no longer counts, even though nothing here takes it off its hex.
  parts.structure->rec.flags |= unit_flags::kDead;
  EXPECT_FALSE(Shown(enemy));
}

}  // namespace hex_occupant_display_test
