// The map editor's unit placing on the sample map: a click in the placement mode places the unit at
// once (no command: the map is set up before any game), the editor's clear-hex key removes it, and
// the map saved with the editor's save key loads back with the same cells and structures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "data/data_reader.h"
#include "data/game_options.h"
#include "data/schema_section_reader.h"
#include "mapview/map_editor_brush.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/screen_harness.h"
#include "sim/simulation_sections.h"
#include "support/placeable_centre.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/mapx_file.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/world.h"

namespace map_editor_units_test {

// What the map keeps of a structure.
using Standing = std::tuple<int, int, int, int, int, float>;  // type, column, row, position, owner, strength

bool OfStructureType(const CWorld& world, const CUnitList& unit) {
  return unit.rec.typeNumber < world.unitTypes.size() &&
         (world.unitTypes[unit.rec.typeNumber].typeFlags & unit_type_flags::kStructure) != 0;
}

// The live structures on the map, by their type (a structure list read back is not set up yet).
std::set<Standing> Structures(CWorld& world) {
  std::set<Standing> found;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && OfStructureType(world, unit) && unit.Position() != 0)
      found.emplace(unit.rec.typeNumber, unit.rec.column, unit.rec.row, unit.rec.positionByte, unit.rec.owner,
                    unit.rec.strength);
    return true;
  });
  return found;
}

// The structures of the type standing on the hex (a game's working copy holds its own back).
int LiveStructuresOfType(CWorld& world, uint32_t cell, int type) {
  int count = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    count += unit.IsLive() && OfStructureType(world, unit) && !unit.IsHeldBack() && unit.rec.typeNumber == type;
    return true;
  });
  return count;
}

class MapEditorUnits : public testing::Test {
 protected:
  MapEditorUnits() {
    h.gui.mode = CGuiManager::kModeMapEditor;
    region = LocalRegionIndex(h.world);
    type = static_cast<int>(UnitTypeTableCount(h.world)) - 1;
    MakePlaceableCentre(h.world.unitTypes[static_cast<size_t>(type)]);
    h.gui.pointerModes.placementMode = 1;
    h.gui.pointerModes.placementUnitType = type;
  }
  ~MapEditorUnits() override { Options() = savedOptions; }

  void Select(uint32_t cell) {
    const uint32_t hex = CellPosition(h.world.map, cell);
    SetViewCenter(h.world, HexColumn(hex), HexRow(hex));
    h.ui.selectedHexCell = h.world.map.Cell(cell);
  }
  // Places the type on the first hex of the region that takes it, by a click of the placement mode.
  uint32_t PlaceByClick() {
    const std::optional<uint32_t> cell = PlaceableCell(h.world, region, type);
    EXPECT_TRUE(cell.has_value());
    Select(cell.value_or(0));
    h.ui.OnMapBoxPlaceUnit();
    return cell.value_or(0);
  }

  // Saves the map with the editor's save key, reads it back into a fresh world and expects the same
  // cells and the same structures there; returns the structures saved.
  std::set<Standing> SaveAndReadBack() {
    auto back = std::make_unique<CWorld>();
    EXPECT_EQ(LoadSampleGame(*back), kResultOk);
    back->unitTypes = h.world.unitTypes;
    for (uint32_t cell = 0; cell < back->map.CellCount(); ++cell) RemoveUnitsOfCell(*back, cell);

    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "MAPS");
    ScopedCurrentFolder current(folder.path());
    h.world.mapInfo.SetMapName("Edited");
    h.HotKey(35);  // save the map
    EXPECT_EQ(LoadMapxFile(*back, "Edited"), kResultOk);
    EXPECT_EQ(back->map.CellCount(), h.world.map.CellCount());
    for (uint32_t cell = 0; cell < std::min(back->map.CellCount(), h.world.map.CellCount()); ++cell) {
      EXPECT_EQ(std::memcmp(back->map.Cell(cell), h.world.map.Cell(cell), sizeof(HexCell)), 0) << "cell " << cell;
      EXPECT_EQ(*back->map.ValueEntry(cell), *h.world.map.ValueEntry(cell)) << "cell " << cell;
    }

    SimulationTables tables;
    SectionRegistry sections;
    RegisterSimulationSections(sections, {back.get(), &tables});
    CDataReader reader;
    EXPECT_EQ(reader.OpenFile("Edited", "MAPS\\", ".OOF"), kResultOk);
    reader.sections = &sections;
    ReadDataFileSections(reader, 0);
    const std::set<Standing> saved = Structures(h.world);
    EXPECT_EQ(Structures(*back), saved);
    return saved;
  }

  const GameOptions savedOptions = Options();
  ScreenHarness h;
  int region = 0;
  int type = 0;
};

TEST_F(MapEditorUnits, PlacedAndRemovedUnitsAreSavedWithTheMapAndLoadBackEqual) {
  const uint32_t first = PlaceByClick();
  const uint32_t second = PlaceByClick();
  ASSERT_NE(first, second);
  for (const uint32_t cell : {first, second}) {
    EXPECT_EQ(LiveStructuresOfType(h.world, cell, type), 1);
    h.world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      if (unit.rec.typeNumber != type) return true;
      EXPECT_EQ(unit.rec.owner, region) << "the hex owner's";
      EXPECT_EQ(unit.rec.positionByte, kHexCentrePosition);
      EXPECT_GT(unit.rec.strength, 0.0f) << "complete";
      return true;
    });
  }
  EXPECT_TRUE(h.sink.TakeCommands().empty()) << "the editor places without commands";
  EXPECT_EQ(h.gui.pointerModes.placementUnitType, type) << "\"brepeatplace:\" keeps the mode";

  Select(first);
  h.HotKey(28);  // clear the selected hex
  EXPECT_EQ(LiveStructuresOfType(h.world, first, type), 0);
  EXPECT_EQ(LiveStructuresOfType(h.world, second, type), 1);

  const std::set<Standing> saved = SaveAndReadBack();
  const auto placedAt = [&](uint32_t cell) {
    const uint32_t hex = CellPosition(h.world.map, cell);
    return saved.contains({type, HexColumn(hex), HexRow(hex), kHexCentrePosition, region, 1.0f});
  };
  EXPECT_TRUE(placedAt(second));
  EXPECT_FALSE(placedAt(first)) << "removed before the save";
}

// In a game the same click asks every machine to place the unit: command 288, nothing yet on the
// hex; the map editor's brush places through the same editor placing as the click.
TEST_F(MapEditorUnits, InAGameTheClickPostsThePlacementAndTheBrushPlacesAsTheEditorDoes) {
  h.gui.mode = CGuiManager::kModeGame;
  const uint32_t cell = PlaceByClick();
  EXPECT_EQ(LiveStructuresOfType(h.world, cell, type), 0);
  const std::vector<CGameCommand> commands = h.sink.TakeCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].rec.code, command_code::kPlaceUnit);
  EXPECT_EQ(commands[0].rec.arg0, CellPosition(h.world.map, cell));
  EXPECT_EQ(commands[0].rec.arg1, type);

  h.gui.mode = CGuiManager::kModeMapEditor;
  PlaceEditorUnit(h.world, type, CellPosition(h.world.map, cell), cell);
  EXPECT_EQ(LiveStructuresOfType(h.world, cell, type), 1);
  h.world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (unit.rec.typeNumber == type) {
      EXPECT_EQ(unit.rec.positionByte, kHexCentrePosition) << "a centre at the centre";
    }
    return true;
  });
}

// The editor's place button puts the chosen type at the selected hex's centre, its remove button
// takes the unit picked in the hex's list off again; the map saved then loads back with exactly the
// structures left standing.
TEST_F(MapEditorUnits, UnitsPlacedAndRemovedByTheButtonsAreSavedWithTheMapAndLoadBackEqual) {
  h.gui.pointerModes.placementMode = 0;
  h.gui.mapEditor.unitCode = type;
  std::vector<uint32_t> cells;
  for (int i = 0; i < 3; ++i) {
    const std::optional<uint32_t> cell = PlaceableCell(h.world, region, type);
    ASSERT_TRUE(cell.has_value());
    Select(*cell);
    h.HotKey(57, kHexCentrePosition);
    ASSERT_EQ(LiveStructuresOfType(h.world, *cell, type), 1);
    cells.push_back(*cell);
  }
  Select(cells[1]);
  h.gui.mapEditor.pickedUnit = FindStructureOnHex(h.world, cells[1], kHexCentrePosition);
  h.HotKey(30);  // remove the picked unit
  EXPECT_EQ(LiveStructuresOfType(h.world, cells[1], type), 0);
  EXPECT_TRUE(h.sink.TakeCommands().empty()) << "the editor places and removes without commands";

  const std::set<Standing> saved = SaveAndReadBack();
  for (size_t i = 0; i < cells.size(); ++i) {
    const uint32_t hex = CellPosition(h.world.map, cells[i]);
    EXPECT_EQ(saved.contains({type, HexColumn(hex), HexRow(hex), kHexCentrePosition, region, 1.0f}), i != 1)
        << "hex " << i;
  }
}

}  // namespace map_editor_units_test
