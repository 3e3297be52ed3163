// The map frame with the world on it, at 1024 by 768 on OpenGL (llvmpipe under the offscreen video
// driver; with readBack 1 every frame is read back, which waits until the rasteriser has finished it
// and adds the copy of the picture): the sample world's game and a
// large generated world (1,000 by 500 hexes, 200 regions, 20,000 units), each at the closest and the
// farthest zoom the view allows. Terrain tiles, borders (and the grid where the zoom shows it), the
// overlays the default options show, the unit meshes and the unit bars over the stacks. Then at
// 1280 by 1024: the large world at the farthest zoom with every overlay switched on and effects
// going off, and a battle of 200 units on the sample's map (shots, losses and bursts queued every
// frame, the unit bars over every stack), each also over world imagery (every pass on: for the
// battle the detailed imagery tiles, the decorations, the sample's roads and, pitched, the terrain
// meshes), and the sample world over imagery with its decorations, roads and terrain meshes.
// The resting-view cases draw through the frame recorder, as the program does, every frame drawn and
// presented: their terrain, grid and borders are put back from the kept picture.
// Reported as frames per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/program_sections.h"
#include "data/game_options.h"
#include "gfx/frame_recorder.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "gui/ui_bitmap_loaders.h"
#include "map_frame_rig.h"
#include "mapview/map_view.h"
#include "offscreen_gl.h"
#include "platform/app_settings.h"
#include "sim/game_files.h"
#include "world/hex_position.h"
#include "world/mapx_header.h"
#include "world/unit.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr int kWidth = MapFrameRig::kWidth, kHeight = MapFrameRig::kHeight;
constexpr int kLargeRegions = 200;
constexpr uint32_t kLargeUnits = 20000;
constexpr uint32_t kLargeWidth = 1000, kLargeHeight = 500;
constexpr uint32_t kBattleUnits = 200;
constexpr int kWideWidth = 1280, kWideHeight = 1024;

// Effects going off round the view's middle as a fight makes them, `count` a frame: a gun's flash,
// the burst where its shot lands, and every fourth a unit lost.
void QueueFightEffects(CMapView& view, int count) {
  static uint32_t step = 0;
  const int column = static_cast<int>(view.TheWorld().map.Width() / 2),
            row = static_cast<int>(view.TheWorld().map.Height() / 2);
  for (int i = 0; i < count; ++i, ++step) {
    const uint32_t hex =
        PackHexPosition(column - 5 + static_cast<int>(step % 10), row - 5 + static_cast<int>(step / 10 % 10));
    view.effects.Queue({.hex = hex, .firstFrame = 32, .frameCount = 8, .frameTime = 40, .sizeFactor = 0.5f});
    view.effects.Queue({.hex = hex, .firstFrame = 16, .frameCount = 8, .frameTime = 50, .colour = 0x9FFFFFFFu});
    if (step % 4 == 0) view.effects.Queue({.hex = hex, .firstFrame = 0, .frameCount = 16, .frameTime = 100});
  }
}

// The sample scenario, loaded and set up as a new game in the program's world.
bool LoadSampleGame() {
  static bool loaded = false;
  if (loaded) return true;
  InstallProgramSections();
  CWorld& world = World();
  if (LoadScenarioFile(world, "Marrowsea", scenario_load_mode::kSession, 1, false) < 0) return false;
  world.RelinkPlayerRegions();
  world.SetupLoadedScenario(true);
  loaded = true;
  return true;
}

// An empty world with the sample's game data (terrain and unit types, pictures).
std::unique_ptr<CWorld> WorldWithGameData(const CWorld& sample) {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->terrainTypes = sample.terrainTypes;
  world->unitTypes = sample.unitTypes;
  world->pictures = sample.pictures;
  return world;
}

// Unit `i` of the benchmark's own ids, of a type and an owner, on a hex.
CUnitList& AddUnitAt(CWorld& world, uint32_t i, uint16_t type, uint8_t owner, uint32_t column, uint32_t row) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = 0x800000 | i;
  unit->rec.owner = owner;
  unit->rec.typeNumber = type;
  unit->type = &world.unitTypes[type];
  unit->rec.column = static_cast<int16_t>(column);
  unit->rec.row = static_cast<int16_t>(row);
  CUnitList& added = *world.AddUnit(std::move(unit));
  world.InsertUnitOnHex(row * world.map.Width() + column, added);
  return added;
}

// A large world with the sample's game data: land in bands of regions with every terrain kind, each
// region's capital, and units of the sample's types (one in ten a structure) on their hexes.
std::unique_ptr<CWorld> MakeLargeWorld(const CWorld& sample) {
  auto world = WorldWithGameData(sample);
  world->AllocateMap(kLargeWidth, kLargeHeight, 0);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) {
    HexCell& cell = *world->map.Cell(i);
    const uint32_t column = i % kLargeWidth, row = i / kLargeWidth;
    const bool sea = (column / 25 + row / 20) % 5 == 0;
    cell.owner = sea ? 0 : static_cast<uint8_t>(1 + (column / 50 + row / 50 * 20) % kLargeRegions);
    cell.terrain = sea ? 0 : static_cast<uint8_t>(2 + (i * 2654435761u >> 28) % 5);
  }
  for (int number = 1; number <= kLargeRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->regionNumber = static_cast<uint8_t>(number);
    region->confirmed.capitalX = static_cast<int16_t>((number - 1) % 20 * 50 + 25);
    region->confirmed.capitalY = static_cast<int16_t>((number - 1) / 20 * 50 + 25);
    world->playerSlots[static_cast<size_t>(number)] = world->SetRegionRecord(number, std::move(region));
  }
  const uint16_t mobile[] = {10, 20, 110, 210}, structure = 21010;
  for (uint32_t i = 0; i < kLargeUnits; ++i) {
    const uint32_t cell = (i * 2654435761u) % world->map.CellCount();
    const uint16_t type = i % 10 == 0 ? structure : mobile[i % 4];
    CUnitList& unit = AddUnitAt(*world, i, type, world->map.Cell(cell)->owner, cell % kLargeWidth, cell / kLargeWidth);
    if (type == structure) {
      unit.rec.flags = unit_flags::kStructure;
      unit.rec.positionByte = kHexCentrePosition;
    }
  }
  return world;
}

// A battle on the sample's map: two regions' units, 100 each, of the sample's mobile types, two to a
// hex in a block round the map's middle, the one side's columns beside the other's.
std::unique_ptr<CWorld> MakeBattleWorld(const CWorld& sample) {
  auto world = WorldWithGameData(sample);
  const uint32_t width = sample.map.Width(), height = sample.map.Height();
  world->AllocateMap(width, height, sample.header.mapFlags);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) *world->map.Cell(i) = *sample.map.Cell(i);
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->regionNumber = static_cast<uint8_t>(number);
    world->playerSlots[static_cast<size_t>(number)] = world->SetRegionRecord(number, std::move(region));
  }
  const uint16_t mobile[] = {10, 20, 110, 210};
  for (uint32_t i = 0; i < kBattleUnits; ++i) {
    const uint32_t hex = i / 2, column = width / 2 - 5 + hex % 10, row = height / 2 - 5 + hex / 10;
    CUnitList& unit = AddUnitAt(*world, i, mobile[i % 4], column < width / 2 ? 1 : 2, column, row);
    unit.rec.strength = unit.rec.fullStrength = 100.0f;
  }
  return world;
}

// What a benchmark draws: the zoom (closest or farthest), whether each frame is read back, the
// screen's size, and what is done to the view before each frame.
struct FrameSetup {
  bool farthest = false;
  bool readBack = false;
  bool recorded = false;  // through the frame recorder, every frame shown
  int width = kWidth, height = kHeight;
  std::function<void(CMapView&)> beforeFrame;
};

// Frames of a world's game at the view's closest or farthest zoom, its middle in the box.
void RunFrames(benchmark::State& state, CWorld& world, const FrameSetup& setup) {
  const bool farthest = setup.farthest, readBack = setup.readBack;
  App() = CApp{};
  platform::MainWindow window;
  auto device = OpenOffscreenGl(window, setup.width, setup.height);
  if (!device) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  RenderDevice* raw = device.get();
  if (setup.recorded) {
    auto recorder = std::make_unique<FrameRecorder>(std::move(device));
    recorder->ShowEveryFrame(true);
    device = std::move(recorder);
    raw = device.get();
  }
  {
    MapFrameRig rig(world, std::move(device), setup.width, setup.height);
    LoadUiBitmaps(rig.gui, Textures());
    CMapView& view = rig.view;
    view.SetZoom(farthest ? 1.0e6f : 0.0f, true);
    view.CentreOnHex(
        PackHexPosition(static_cast<int>(world.map.Width() / 2), static_cast<int>(world.map.Height() / 2)));
    const auto frame = [&] {
      if (setup.beforeFrame) setup.beforeFrame(view);
      rig.Frame();
      if (readBack) benchmark::DoNotOptimize(raw->ReadBackBuffer());
      rig.graphics.Present();
    };
    // The first frames ask for the registered textures and the imagery tiles in view; they are
    // loaded here, as the loader would.
    for (int warm = 0; warm < 3; ++warm) {
      frame();
      Textures().LoadPendingTextures();
      rig.gui.imageryTiles.LoadPendingImageryTiles(TextureFormat::kA8R8G8B8);
    }
    for (auto _ : state) frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["zoom"] = view.zoom;
    rig.gui.uiTextures.Release();
    rig.gui.imageryTiles.ReleaseAll();
  }
  window.Destroy();
}

// Runs in the content folder, as the program does.
template <typename Body>
void InContent(benchmark::State& state, Body&& body) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(VT_SOURCE_CONTENT_DIR);
  if (!LoadSampleGame())
    state.SkipWithError("the sample scenario did not load");
  else
    body();
  std::filesystem::current_path(previous);
}

void BM_SampleWorldFrame(benchmark::State& state) {
  InContent(state,
            [&] { RunFrames(state, World(), {.farthest = state.range(0) != 0, .readBack = state.range(1) != 0}); });
}
BENCHMARK(BM_SampleWorldFrame)
    ->ArgNames({"farthest", "readBack"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sample world's game at 1280 by 1024, where the whole map shows at the view's farthest zoom,
// the view at rest or moving a map pixel to and fro every frame (so that every frame draws its
// terrain, grid and borders).
void BM_SampleWorldRestingFrame(benchmark::State& state) {
  InContent(state, [&] {
    const bool moving = state.range(0) != 0;
    RunFrames(state, World(),
              {.farthest = true,
               .recorded = true,
               .width = kWideWidth,
               .height = kWideHeight,
               .beforeFrame = [moving](CMapView& view) {
                 static float step = 1.0f;
                 if (moving) {
                   view.cameraX += step;
                   step = -step;
                 }
               }});
  });
}
BENCHMARK(BM_SampleWorldRestingFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LargeWorldFrame(benchmark::State& state) {
  InContent(state, [&] {
    const auto large = MakeLargeWorld(World());
    RunFrames(state, *large, {.farthest = state.range(0) != 0, .readBack = state.range(1) != 0});
  });
}
BENCHMARK(BM_LargeWorldFrame)
    ->ArgNames({"farthest", "readBack"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The large world as far out as the view goes, every overlay switch on, effects going off; with
// imagery on, the world's picture drawn from its cells is the coarse imagery (it has none of its own).
void BM_LargeWorldEveryPassFrame(benchmark::State& state) {
  InContent(state, [&] {
    const auto large = MakeLargeWorld(World());
    if (state.range(0) != 0) large->header.mapFlags |= map_flags::kWorldImagery;
    GameOptions& options = Options();
    const GameOptions saved = options;
    options.flagWords[1] = 0xFFFFFFFFu;
    RunFrames(state, *large,
              {.farthest = true, .width = kWideWidth, .height = kWideHeight, .beforeFrame = [](CMapView& view) {
                 QueueFightEffects(view, 4);
               }});
    options = saved;
  });
}
BENCHMARK(BM_LargeWorldEveryPassFrame)
    ->ArgName("imagery")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A battle of 200 units on the sample's map at zoom 1.0, or as far out as the view allows (the whole
// map fits the screen a little closer).
// With imagery on, the sample's own imagery and, pitched, every pass of the map.
void BM_SampleBattleFrame(benchmark::State& state) {
  InContent(state, [&] {
    const bool imagery = state.range(0) != 0;
    const auto battle = MakeBattleWorld(World());
    if (imagery) {
      battle->header.mapFlags |= map_flags::kWorldImagery;
      std::memcpy(battle->header.imageryName, World().header.imageryName, sizeof battle->header.imageryName);
    }
    RunFrames(state, *battle, {.width = kWideWidth, .height = kWideHeight, .beforeFrame = [imagery](CMapView& view) {
                                 if (view.zoom != 1.0f) view.SetZoom(1.0f, true);
                                 if (imagery && view.pitchDegrees != 35.0f) {
                                   view.pitchDegrees = 35.0f;
                                   view.ClampCamera();
                                 }
                                 QueueFightEffects(view, 4);
                               }});
  });
}
BENCHMARK(BM_SampleBattleFrame)->ArgName("imagery")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sample world with its imagery flag on, at zoom 0.5 and pitched: its imagery, the terrain
// decals, a road through every third hex and the forest's tree meshes.
void BM_SampleDecorationsFrame(benchmark::State& state) {
  InContent(state, [&] {
    CWorld& world = World();
    world.header.mapFlags |= map_flags::kWorldImagery;
    for (uint32_t cell = 0; cell < world.map.CellCount(); cell += 3) {
      HexCell& hex = *world.map.Cell(cell);
      hex.linkSlots[0] = 0x80 | 5 << 3;  // ends 0 and 5
      hex.confirmedLinkFlags = hex.workingLinkFlags = 0x03;
      hex.linkCountdown = 1;
    }
    RunFrames(state, world, {.width = kWideWidth, .height = kWideHeight, .beforeFrame = [](CMapView& view) {
                               if (view.zoom != 0.5f) view.SetZoom(0.5f, true);
                               view.pitchDegrees = 35.0f;
                               view.ClampCamera();
                             }});
  });
}
BENCHMARK(BM_SampleDecorationsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
