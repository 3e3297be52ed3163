#pragma once
// A map view over a small world of its own, its passes drawing on a recording canvas: a 6 x 4 map
// whose visible rectangle is the one hex (2, 1) unless a test widens it, zoom 1.0, every overlay
// switch off.
#include <memory>

#include "map_view_fixture.h"
#include "mapview/map_pass_draws.h"
#include "recording_map_canvas.h"
#include "screens/game_interface.h"
#include "world/unit.h"

class WorldPassFixture : public MapViewFixture {
 protected:
  static constexpr int kColumn = 2, kRow = 1;

  WorldPassFixture() {
    world.Reset();
    Map(6, 4, false);
    view.canvas = &canvas;
    Options().flagWords[0] = 0;
    Options().flagWords[1] = 0;
    OneHex();
    view.zoom = 1.0f;
    gui.mode = CGuiManager::kModeGame;
  }
  ~WorldPassFixture() override {
    GameInterface().selectedHexCell = nullptr;
    GameInterface().hoveredHexCell = nullptr;
  }
  void OneHex() {
    view.hexX0 = kColumn;
    view.hexX1 = kColumn + 1;
    view.hexY0 = kRow;
    view.hexY1 = kRow + 1;
  }
  uint32_t CellIndex(int column = kColumn, int row = kRow) const { return static_cast<uint32_t>(row * 6 + column); }
  HexCell& Cell(int column = kColumn, int row = kRow) { return *world.map.Cell(CellIndex(column, row)); }
  static uint32_t Packed(int column, int row) {
    return static_cast<uint32_t>(column) | static_cast<uint32_t>(row) << 16;
  }

  // A live unit of `type` on the fixture's hex (chained in id order).
  CUnitList& AddUnit(int type, uint32_t flags = 0, uint8_t slot = 0, int column = kColumn, int row = kRow) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = ++nextId;
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->type = &world.unitTypes[static_cast<size_t>(type)];
    unit->rec.flags = flags;
    unit->rec.positionByte = slot;
    unit->rec.column = static_cast<int16_t>(column);
    unit->rec.row = static_cast<int16_t>(row);
    CUnitList* added = world.AddUnit(std::move(unit));
    world.InsertUnitOnHex(CellIndex(column, row), *added);
    return *added;
  }

  RecordingMapCanvas canvas;
  uint32_t nextId = 0;
};
