// A large scenario read from its data text and set up as a new game: 200 regions, 20,000
// order-of-battle units and a 1,000 by 500 map whose owners are in the scenario's id form. Timed:
// reading the regions and units, giving the player slots and the set-up; the world's reset and the
// map, which a map file would give, are made outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 200;
constexpr int kUnitsPerRegion = 100;
constexpr int kFirstRegionId = 101;
constexpr uint32_t kWidth = 1000;
constexpr uint32_t kHeight = 500;
constexpr uint32_t kWrapColumns = 2;

// Region r (0-based) holds a band of columns; its units stand in its band.
int BandStart(int r) { return r * static_cast<int>(kWidth) / kRegions; }

std::string ScenarioText() {
  std::string text = "&&WMDATA\r\ngdpcbase 800\r\n";
  char line[200];
  for (int r = 0; r < kRegions; ++r) {
    std::snprintf(line, sizeof line,
                  "&&CVP %d\r\nregionname \"Region %d\"\r\ngdpc 1000\r\ntechlevel 40\r\nrefpopulation 5\r\n"
                  "capitalx %d\r\ncapitaly 10\r\n",
                  kFirstRegionId + r, r, BandStart(r) + 1);
    text += line;
  }
  text += "&&REGIONINCL\r\n";
  for (int r = 0; r < kRegions; ++r) text += std::to_string(kFirstRegionId + r) + "\r\n";
  for (int r = 0; r < kRegions; ++r) {
    std::snprintf(line, sizeof line, "&&OOB %d\r\n", kFirstRegionId + r);
    text += line;
    for (int u = 0; u < kUnitsPerRegion; ++u) {
      std::snprintf(line, sizeof line, "5, %d, %d, , 0, 0, %d, \"Unit %d\", 0, 10, 10, 0, 0, 0, 0, 1\r\n",
                    BandStart(r) + u % 5, 20 + u * 4, u + 1, u);
      text += line;
    }
  }
  return text;
}

void PrepareWorld(CWorld& world) {
  world.Reset();
  world.AllocateMap(kWidth, kHeight, kWrapColumns);
  UnitType& infantry = world.unitTypes[5];
  infantry.name = "Infantry";
  infantry.strength = 10;
  const uint32_t count = world.map.CellCount();
  for (uint32_t index = 0; index < count; ++index) {
    const int r = static_cast<int>(index % kWidth) * kRegions / static_cast<int>(kWidth);
    HexCell& cell = *world.map.Cell(index);
    cell.owner = static_cast<uint8_t>((kFirstRegionId + r) % 100);
    cell.occupancy = static_cast<uint8_t>((kFirstRegionId + r) / 100);
  }
}

void BM_LargeScenarioLoadAndSetUp(benchmark::State& state) {
  const std::string text = ScenarioText();
  auto world = std::make_unique<CWorld>();
  CollectingSetupLog log;
  world->setupLog = &log;
  SimulationTables tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {world.get(), &tables});
  for (auto _ : state) {
    state.PauseTiming();
    PrepareWorld(*world);
    log.lines.clear();
    state.ResumeTiming();
    CDataReader reader;
    reader.OpenText(text);
    reader.sections = &sections;
    ReadDataFileSections(reader, 0);
    world->RelinkPlayerRegions();
    world->SetupLoadedScenario(true);
  }
  if (world->UnitCount() < static_cast<size_t>(kRegions) * kUnitsPerRegion) state.SkipWithError("units missing");
}
BENCHMARK(BM_LargeScenarioLoadAndSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
