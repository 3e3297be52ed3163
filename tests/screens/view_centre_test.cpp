// The view centre in the game state and the map box's own centre: cell indexes with the column
// wrapped, the previous centre, the selection that follows the centre, and the reset of the view.
#include "world/view_centre.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "mapview/map_box.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "world/world.h"

namespace view_centre_test {

constexpr uint32_t kWidth = 100;
constexpr uint32_t kHeight = 50;

class ViewCentre : public ::testing::Test {
 protected:
  ViewCentre() {
    world.Reset();
    world.AllocateMap(kWidth, kHeight, 0);
    world.gameState.localSlot = 4;
    GameInterface().Reset();
    GuiManager().refreshAll = false;
  }
  ~ViewCentre() override {
    GameInterface().Reset();
    GuiManager().refreshAll = false;
    CMapView& view = GuiManager().mapView;
    view.zoom = 1.0f;
    view.zoomTarget = view.wheelImpulse = 0.0f;
  }
  HexCell* Cell(uint32_t index) { return world.map.Cell(index); }
  CUnitList& Structure(uint32_t cell, uint32_t id, uint8_t position, int type) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->rec.flags = unit_flags::kStructure;
    unit->rec.positionByte = position;
    unit->type = &world.unitTypes[static_cast<size_t>(type)];
    CUnitList& added = *world.AddUnit(std::move(unit));
    world.InsertUnitOnHex(cell, added);
    return added;
  }

  CWorld world;
};

TEST_F(ViewCentre, TheCentreSelectsTheCellOfItsWrappedColumn) {
  const struct {
    int column, row;
    uint32_t index;
    bool selected;
  } cases[] = {
      {-1, 3, 3 * kWidth + 99, true},   // a column left of the map is taken from its right edge
      {250, 2, 2 * kWidth + 50, true},  // columns past the width wrap
      {-150, 1, 1 * kWidth + 50, true}, // more than one width to the left still wraps into the row
      {7, 0, 7, true},
      {0, 0, 0, false},                 // no centre selects no cell, not the first one
      {5, 50, 0, false},                // a row below the map selects nothing
      {5, -1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    SetViewCenter(world, c.column, c.row);
    EXPECT_EQ(world.gameState.viewCentreColumn, c.column);
    EXPECT_EQ(world.gameState.viewCentreRow, c.row);
    EXPECT_EQ(world.gameState.viewCentreCell, c.index);
    EXPECT_EQ(GameInterface().selectedHexCell, c.selected ? Cell(c.index) : nullptr);
  }
}

TEST_F(ViewCentre, ThePreviousCentreIsTheLastOneThatMoved) {
  SetViewCenter(world, 5, 6);
  EXPECT_EQ(world.gameState.previousViewCentre, 0u);
  SetViewCenter(world, 7, 8);
  EXPECT_EQ(world.gameState.previousViewCentre, PackCentre(5, 6));
  SetViewCenter(world, 7, 8);  // the same centre again keeps the previous one
  EXPECT_EQ(world.gameState.previousViewCentre, PackCentre(5, 6));
  SetViewCenter(world, -1, 2);
  EXPECT_EQ(world.gameState.previousViewCentre, PackCentre(7, 8));
  EXPECT_EQ(PackCentre(-1, 2), 0x0002FFFFu);
  SetViewCenter(world, 0, 0);
  SetViewCenter(world, 0, 0);  // from no centre: the empty centre becomes the previous one
  EXPECT_EQ(world.gameState.previousViewCentre, 0u);
}

TEST_F(ViewCentre, TheSelectionTakesTheCentreStructureAndTheCellsRegionAndTheatre) {
  const uint32_t owned = 3 * kWidth + 10;
  Cell(owned)->StoreOwner(2);
  Cell(owned)->theatre = 0xE3;  // the upper bits are not part of the theatre
  Structure(owned, 1, 2, 5);    // a side structure
  CUnitList& dead = Structure(owned, 2, kHexCentrePosition, 6);
  dead.rec.flags |= unit_flags::kDead;
  CUnitList& centre = Structure(owned, 3, kHexCentrePosition, 7);

  SetViewCenter(world, 10, 3);
  EXPECT_EQ(GameInterface().selectedPlacedUnit, &centre);
  EXPECT_EQ(GameInterface().selectedPlacedType, &world.unitTypes[7]);
  EXPECT_EQ(GameInterface().selectionRegion, 2);
  EXPECT_EQ(GameInterface().selectionTheatre, 3);

  // An unowned cell belongs to the local region; a cell without structures clears the pick.
  SetViewCenter(world, 11, 3);
  EXPECT_EQ(GameInterface().selectedPlacedUnit, nullptr);
  EXPECT_EQ(GameInterface().selectedPlacedType, nullptr);
  EXPECT_EQ(GameInterface().selectionRegion, 4);
  EXPECT_EQ(GameInterface().selectionTheatre, 0);
}

TEST_F(ViewCentre, OpenScreensAreRefreshedOnlyWhileTheGameRootExists) {
  SetViewCenter(world, 1, 1);
  EXPECT_FALSE(GuiManager().refreshAll);
  {
    CHap root(Screens(), kGameRootScreen);
    SetViewCenter(world, 2, 1);
    EXPECT_TRUE(GuiManager().refreshAll);
  }
}

TEST_F(ViewCentre, RecenteringClearsTheSelectionAndResetsTheZoom) {
  const struct {
    bool keepCentre;
    uint32_t storedCell;
    int16_t column;
  } cases[] = {{true, 12345, -1}, {false, 0, 0}};
  Structure(3 * kWidth + 99, 1, kHexCentrePosition, 7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keepCentre);
    SetViewCenter(world, -1, 3);
    world.gameState.viewCentreCell = 12345;  // kept as it stands when the centre is kept
    world.gameState.viewFollow[0] = 9;
    world.gameState.viewFollow[1] = 9;
    GameInterface().hoveredHexCell = Cell(1);
    GuiManager().mapView.zoom = 3.0f;
    GuiManager().mapView.wheelImpulse = 2.0f;

    ASSERT_NE(GameInterface().selectedPlacedUnit, nullptr);

    RecenterView(world, c.keepCentre);
    EXPECT_EQ(GameInterface().selectedHexCell, c.keepCentre ? Cell(3 * kWidth + 99) : nullptr);
    EXPECT_EQ(GameInterface().hoveredHexCell, nullptr);
    EXPECT_EQ(GameInterface().selectedPlacedUnit, nullptr);
    EXPECT_EQ(GameInterface().selectedPlacedType, nullptr);
    EXPECT_EQ(world.gameState.viewCentreCell, c.storedCell);
    EXPECT_EQ(world.gameState.viewCentreColumn, c.column);
    EXPECT_EQ(world.gameState.viewFollow[0], 0u);
    EXPECT_EQ(world.gameState.viewFollow[1], 0u);
    EXPECT_EQ(GuiManager().mapView.zoom, 1.0f);
    EXPECT_EQ(GuiManager().mapView.zoomTarget, 1.0f);
    EXPECT_EQ(GuiManager().mapView.wheelImpulse, 0.0f);
  }
}

TEST_F(ViewCentre, TheMapBoxPointsTheSecondCellAtItsOwnCentre) {
  CHmapbox box;
  box.CenterOnHex(world.map, GameInterface(), -1, 2);
  EXPECT_EQ(box.centreCell, 2 * kWidth + 99);
  EXPECT_EQ(GameInterface().hoveredHexCell, Cell(2 * kWidth + 99));
  EXPECT_EQ(box.previousCentre, 0u);
  // Index 0 points at no cell, and the game state's centre is left alone.
  box.CenterOnHex(world.map, GameInterface(), 0, 0);
  EXPECT_EQ(box.centreCell, 0u);
  EXPECT_EQ(GameInterface().hoveredHexCell, nullptr);
  EXPECT_EQ(box.previousCentre, PackCentre(-1, 2));
  EXPECT_EQ(world.gameState.viewCentreColumn, 0);
  EXPECT_EQ(world.gameState.previousViewCentre, 0u);
}

TEST_F(ViewCentre, AWorldWithoutAMapSelectsNothing) {
  world.FreeMap();
  SetViewCenter(world, -1, 0);
  EXPECT_EQ(world.gameState.viewCentreCell, 0u);
  EXPECT_EQ(GameInterface().selectedHexCell, nullptr);
  RecenterView(world, true);
  EXPECT_EQ(GameInterface().selectedHexCell, nullptr);
}

}  // namespace view_centre_test
