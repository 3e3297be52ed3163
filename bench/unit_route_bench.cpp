// The route pass of one map frame over the sample world "Marrowsea" with 500 selected units on the
// move, each with a path of twelve steps still to go from its hex (pieces of hexes) or, every fourth,
// away from its path's start (a line): the routes gathered from the world and the visible ones drawn
// on a canvas that only counts. The camera looks at the middle of the units. Reported in
// milliseconds per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "gfx/null_render_device.h"
#include "map_frame_rig.h"
#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "screens/game_interface.h"
#include "support/sample_game.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_path.h"
#include "world/world.h"

namespace {

constexpr int kUnits = 500;
constexpr int kSteps = 12;
constexpr int kFirstColumn = 20, kFirstRow = 10, kColumns = 25;
constexpr uint8_t kDownRight = 5;

class CountingCanvas : public MapCanvas {
 public:
  void Sprite(const HexSprite&) override { ++drawn; }
  void Quad(const FlatQuad&) override { ++drawn; }
  void Picture(Texture*, float, float, float, float) override {}
  void Imagery(const ImageryPiece&) override {}
  void Mesh(const MapMeshDraw&) override {}
  size_t drawn = 0;
};

// A unit of the local region at (column, row) making for a hex twelve steps down and to the right.
uint32_t AddWalker(CWorld& world, uint32_t id, int column, int row, bool offItsPath) {
  auto made = std::make_unique<CUnitList>();
  CUnitList& unit = *made;
  unit.rec.id = id;
  unit.rec.typeNumber = 1;
  unit.type = &world.unitTypes[1];
  unit.rec.owner = static_cast<uint8_t>(world.localRegion->regionNumber);
  unit.rec.column = static_cast<int16_t>(column);
  unit.rec.row = static_cast<int16_t>(row);
  const uint32_t start = PackHexPosition(column, row), goal = PackHexPosition(column + kSteps, row + kSteps / 2);
  unit.rec.workingOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
  unit.rec.workingOrders.word[order_word::kDestination] = goal;
  auto path = std::make_unique<CUnitPath>();
  path->head.start = start;
  path->head.goal = goal;
  path->head.segmentStart = offItsPath ? PackHexPosition(column, row + 1) : start;
  path->head.stepCount = kSteps;
  path->steps.assign(kSteps, kDownRight);
  unit.paths[0] = std::move(path);
  CUnitList* added = world.AddUnit(std::move(made));
  world.InsertUnitOnHex(*world.map.CellIndexOf(start), *added);
  return id;
}

void BM_SelectionRoutePass(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  {
    CWorld world;
    if (LoadSampleGame(world) != kResultOk || world.localRegion == nullptr) {
      state.SkipWithError("no sample game");
      return;
    }
    MapFrameRig rig(world, std::make_unique<NullRenderDevice>(MapFrameRig::kWidth, MapFrameRig::kHeight));
    CGameInterface& ui = GameInterface();
    std::vector<uint32_t> ids;
    for (int k = 0; k < kUnits; ++k)
      ids.push_back(AddWalker(world, 0x7F000000u + static_cast<uint32_t>(k), kFirstColumn + k % kColumns,
                              kFirstRow + k / kColumns, k % 4 == 3));
    for (const uint32_t id : ids) {
      ui.unitSelection.AddToGroup(id);
      ui.unitSelection.AddToSelection(id);
    }
    rig.view.CentreOnHex(PackHexPosition(kFirstColumn + kColumns / 2 + kSteps / 2, kFirstRow + 14));
    rig.Frame();
    CountingCanvas canvas;
    for (auto _ : state) DrawUnitRoutes(rig.view, canvas);
    if (rig.view.routePicture.pieces.size() + rig.view.routePicture.lines.size() < static_cast<size_t>(kUnits))
      state.SkipWithError("the routes were not gathered");
    state.counters["drawn/frame"] = static_cast<double>(canvas.drawn) / static_cast<double>(state.iterations());
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    ui.unitSelection.Clear();
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_SelectionRoutePass)->Unit(benchmark::kMillisecond);

}  // namespace
