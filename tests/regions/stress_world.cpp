/*
 * Builds the starting world of the stress runs in place, by layering a third region, types,
 * technologies, events and units over the sample world. The helpers share nothing but the world
 * they are handed and the constants, so two calls with the same flag start from the same inputs,
 * which the runs need because they compare worlds tick by tick. Unit types must be filled before
 * units, since each unit copies its category from its type and keeps a pointer to it.
 */
#include "stress_world.h"

#include <memory>
#include <string>

#include "regions/event_table.h"
#include "sim/session_start.h"
#include "support/economy_world.h"
#include "support/sample_world.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

using namespace stress_world;

constexpr uint32_t kCityCells[] = {5, 21, 38};  // one in each region's band

struct TypeRow {
  const char* name;
  uint8_t category;
  uint32_t typeFlags;
  uint32_t typeFlags2;
};

// A row's position fixes its type number: row 0 becomes type 1. AddUnits picks types 1, 2 and 4 by
// number and AddUnitTypes gives type 5 its production row, so reordering the rows changes what
// those become.
constexpr TypeRow kTypes[kUnitTypes] = {
    {"Infantry", 0, 0, 0},
    {"Bomber", 1, 0, 0},
    {"Frigate", 2, 0, 0},
    {"Depot", 4, unit_type_flags::kStructure, unit_type_flags2::kCentreType},
    {"Works", 4, unit_type_flags::kStructure, unit_type_flags2::kProducer},
    {"Supply", 0, unit_type_flags::kPooled, 0},
    {"Town", 4, unit_type_flags::kStructure, unit_type_flags2::kCity | unit_type_flags2::kCentreType},
};

void AddRegion3(CWorld& world) {
  auto region = std::make_unique<CRegion>();
  region->regionNumber = kRegions;
  region->regionId = 100 + kRegions;
  region->name = "Corvane";
  // The record is moved into the world here; the slot keeps what the call returns, and the local
  // pointer is empty afterwards.
  world.playerSlots[kRegions] = world.SetRegionRecord(kRegions, std::move(region));
  world.gameState.highestSlot = kRegions;
}

void AddUnitTypes(CWorld& world) {
  for (int number = 1; number <= kUnitTypes; ++number) {
    const TypeRow& row = kTypes[number - 1];
    UnitType& type = world.unitTypes[static_cast<size_t>(number)];
    type.name = row.name;
    type.category = row.category;
    type.strength = 10;
    type.speed = 100;
    type.baseValue = 5.0f * static_cast<float>(number);
    type.weight = 1.0f;
    type.productNeed = type.supplyCapacity = type.capacity = 2.0f;
    type.typeFlags = row.typeFlags;
    type.typeFlags2 = row.typeFlags2;
    // Keeps the requirement within 1..kTechs: types 1 to 5 need technologies 2 to 6, type 6 wraps
    // to 1 and type 7 needs 2.
    type.requiredTechs[0] = static_cast<uint16_t>(number % kTechs + 1);
  }
  world.unitTypes[5].production = std::make_unique<UnitProductionRow>();
  (*world.unitTypes[5].production)[1] = 2.0f;
}

void AddTechs(CWorld& world) {
  for (int number = 1; number <= kTechs; ++number) world.techs[static_cast<size_t>(number)].name = "Tech " + std::to_string(number);
}

// Every event makes news of the second kind for the region it reaches.
void AddEventDefinitions(CWorld& world) {
  for (uint32_t id = 1; id < world.eventDefinitions.size(); ++id) {
    auto event = std::make_unique<EventDefinition>();
    event->id = static_cast<uint16_t>(id);
    event->deliveryFlags = event_delivery::kSecondKind;
    event->level = 1;
    event->importance = 90;
    event->newsSwitch = 1;
    event->parameterKinds[0] = 1;
    event->texts[0] = "Event " + std::to_string(id) + " of %s";
    world.eventDefinitions[id] = std::move(event);
  }
}

// Each region: two ground units and a structure on its band, the ground units in their lists.
void AddUnits(CWorld& world) {
  for (int number = 1; number <= kRegions; ++number) {
    // Bands are 16 cells, two rows of eight. Region 2 starts at cell 16, so its units stand on
    // cells 19, 19 and 26, the last being column 2, row 3.
    const uint32_t band = static_cast<uint32_t>(number - 1) * 16;
    const struct {
      int type;
      uint32_t cell;
    } units[] = {{1, band + 3}, {2, band + 3}, {4, band + 10}};
    uint32_t serial = 0x10;
    for (const auto& made : units) {
      auto unit = std::make_unique<CUnitList>();
      // The region number fills the top byte and the serial restarts for each region, so ids stay
      // distinct: region 2 gets 0x02000010 to 0x02000012.
      unit->rec.id = static_cast<uint32_t>(number) << 24 | serial++;
      unit->rec.typeNumber = static_cast<uint16_t>(made.type);
      unit->type = &world.unitTypes[static_cast<size_t>(made.type)];
      unit->rec.owner = static_cast<uint8_t>(number);
      unit->rec.category = unit->type->category;
      unit->rec.column = static_cast<int16_t>(made.cell % 8);
      unit->rec.row = static_cast<int16_t>(made.cell / 8);
      unit->rec.strength = unit->rec.fullStrength = 10.0f;
      if ((unit->type->typeFlags & unit_type_flags::kStructure) != 0) unit->rec.flags |= unit_flags::kStructure;
      CUnitList& added = *world.AddUnit(std::move(unit));
      world.LinkUnitToItsHex(added);
      // Structures go to list 4, the others to the list of their category, here 0 and 1.
      const int kind = added.IsStructure() ? 4 : added.rec.category;
      world.schedules.List(0, number, kind)->Add(added);
    }
  }
}

}  // namespace

void BuildStressWorld(CWorld& world, bool fogOfWar) {
  BuildSampleWorld(world);
  AddRegion3(world);
  GiveEconomy(world);
  for (const uint32_t cell : kCityCells) world.map.Cell(cell)->SetCellFlagBits(hex_cell_flags::kCity);
  world.gameState.startDay = economy_world::kStartDay;
  world.gameState.currentDay = economy_world::kStartDay;
  AddUnitTypes(world);
  AddTechs(world);
  AddEventDefinitions(world);
  AddUnits(world);
  SessionSettings& session = world.sessionSettings;
  session.tickWindow = kDefaultTickWindow;
  session.sessionRandom = 0x5EED;
  session.randomEvents = 30;
  session.optionFlags = fogOfWar ? session_options::kFogOfWar : 0;
  // Runs after the session fields are filled, because it carries them into the game state that the
  // runs read, such as the tick window.
  ApplySessionSettingsToGameState(world);
  StoreCurrentTick(world, kStartTick);
}
