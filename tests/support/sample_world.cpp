/*
 * Fills a world by hand with two regions, a few units that refer to each other, and entries in its
 * lists and tables. The helpers share that world and depend on their order: units come before the
 * schedules, which find them by id, and the current day is set before the news, which is stamped
 * with it. Cells are numbered row by row on a map eight cells wide. The main ids and the harbour
 * cell are named constants of `sample_world`.
 */
#include "support/sample_world.h"

#include <cstring>
#include <string>

#include "regions/command_intake.h"
#include "world/command_queue.h"
#include "world/world.h"

namespace {

using namespace sample_world;

// Splits the cell number by the map width of 8, so cell 20 becomes column 4, row 2; the map has to
// be allocated with the same width. The units made here are of type 3, and the world takes
// ownership while the caller gets a plain pointer.
CUnitList* AddUnit(CWorld& world, uint32_t id, int owner, uint32_t cell, float strength) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = 3;
  unit->rec.owner = static_cast<uint8_t>(owner);
  unit->rec.column = static_cast<int16_t>(cell % 8);
  unit->rec.row = static_cast<int16_t>(cell / 8);
  unit->rec.strength = strength;
  unit->type = &world.unitTypes[unit->rec.typeNumber];
  return world.AddUnit(std::move(unit));
}

// Region numbers start at 1, and regions 1 and 2 get the ids 101 and 102.
void AddRegions(CWorld& world) {
  const char* const names[] = {"", "Aldmark", "Borrowen"};
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->regionId = static_cast<uint16_t>(100 + number);
    region->name = names[number];
    region->confirmed.capitalX = static_cast<int16_t>(number);
    // Copied after the capital is set, so both states begin alike.
    region->working = region->confirmed;
    world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
  }
  world.placeholderRegion->name = "Neutral";
  world.gameState.highestSlot = 2;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
  world.economy->gdpcBase = 812.5f;
}

void AddUnits(CWorld& world) {
  CUnitList* carrier = AddUnit(world, kCarrierId, 1, kHarbourCell, 40);
  CUnitList* carried = AddUnit(world, kCarriedId, 1, kHarbourCell, 12);
  CUnitList* enemy = AddUnit(world, kEnemyId, 2, 20, 25);
  // Units refer to each other by `storedIdentity`, not by pointer.
  carried->rec.carrier = carrier->rec.storedIdentity;
  carried->rec.flags |= unit_flags::kCarried;
  carrier->rec.targetUnit = enemy->rec.storedIdentity;
  enemy->rec.stackNext = carrier->rec.storedIdentity;
  carrier->ownedText = "First Fleet";
  carrier->paths[0] = std::make_unique<CUnitPath>();
  carrier->paths[0]->head.start = 9;
  carrier->paths[0]->head.flags = path_flags::kReset;  // a stored route: bit 31 of its flag word
  // A unit the world drew an id for itself.
  AddUnit(world, world.DrawObjectId(), 0, 30, 5);
  // This id is drawn and given to no unit, which leaves a gap after the one above.
  world.DrawObjectId();
  // The units stand in their hexes' chains, the carried one aboard its carrier instead.
  world.LinkUnitsToHexChains();
}

// The carrier's entry follows a free one (a unit that left the list); the enemy waits in the reserve.
void AddSchedules(CWorld& world) {
  // Both lookups are dereferenced at once, so `AddUnits` has to run first.
  world.schedules.List(0, 1, 2)->AddAt(*world.FindUnitById(kCarrierId), 2);
  world.schedules.List(1, 2, 0)->Add(*world.FindUnitById(kEnemyId));
}

// Region 1 holds two items, the newer with an offer text; region 2 one.
void AddNews(CWorld& world) {
  const auto item = [&](int region, uint32_t eventId, const char* composed, const char* offer) {
    auto news = std::make_unique<CNewsList>(2);
    news->rec.eventId = eventId;
    news->rec.dayNumber = world.gameState.currentDay;
    news->rec.targetRegion = static_cast<uint8_t>(region);
    news->rec.importance = 40;
    news->rec.parameters[0] = 2;
    news->definitionText = "Borrowen moves";
    news->composedText = composed;
    news->offerText = offer;
    // Each item goes in front, so the later call for a region makes the newer one.
    world.news.LinkAtHead(region, std::move(news));
  };
  item(1, 4, "Borrowen declares war", "");
  item(1, 402, "A deal is made", "DIPOFFER 1 2");
  item(2, 4, "We declare war on Aldmark", "");
}

void AddLists(CWorld& world) {
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = kLoanId;
  loan->rec.listLinks[0] = 42;
  world.AddLoan(std::move(loan));
  // Two items under neighbouring ids share item index 5.
  for (uint32_t id : {kResearchId, kResearchId + 1}) {
    auto item = std::make_unique<CResearchList>();
    item->rec.id = id;
    item->rec.itemIndex = 5;
    world.AddResearchItem(std::move(item));
  }
  auto command = std::make_unique<CGameCommand>();
  command->rec.messageType = kGameCommandMessageType;
  command->rec.messageSize = kGameCommandRecordSize;
  command->rec.code = 304;
  command->rec.region = 1;
  // The top byte and the lowest bit are set to 1, which gives 0x01000001.
  command->rec.sequence = 1u << 24 | 1;
  // Ten ticks after the current tick of 120, so the command is not yet due.
  command->rec.dueTick = 130;
  const std::string name = "New Haven";
  // The payload is the nine characters of the name, without a terminating zero.
  command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
  EnqueueReceivedCommand(world, std::move(command));
  auto action = std::make_unique<ScheduledAction>();
  action->dueTick = 400;
  action->actingRegionId = -3;
  world.scheduledActions.Add(std::move(action));
  world.SetHexPlaceName(kHarbourCell, "Port Aven");
  world.SetHexPlaceName(20, "Kessel");
}

void AddGameData(CWorld& world) {
  world.leaders[1].names = {"Ilse", "Varn", "", "Chancellor"};
  world.leaders[1].status = 1;
  // Changed in place, since the units added earlier hold pointers to this entry.
  UnitType& type = world.unitTypes[3];
  type.name = "Frigate";
  type.production = std::make_unique<UnitProductionRow>();
  (*type.production)[2] = 1.5f;
  world.techs[4].name = "Steam";
  world.techs[4].description = "Engines";
  world.terrainTypes[2].name = "Marsh";
  auto event = std::make_unique<EventDefinition>();
  // The id repeats the index the definition is stored under below.
  event->id = 12;
  event->texts[0] = "Flood";
  event->texts[8] = "The river rises.";
  world.eventDefinitions[12] = std::move(event);
  world.treaties[5].name = "Trade";
  world.treaties[5].weight = 0.5f;
  world.worldTreaties[6].name = "Charter";
  world.worldTreaties[6].weight = 2.0f;
  world.worldVotes[7].description = "Tariffs";
  world.training[2] = TrainingRow{{1.0f, 2.0f}, 3, {4.0f, 5.0f}, "Veteran", "Seasoned"};
  world.spotting[11] = SpottingRow{3.5f, 2};
  world.theatres[1].name = "North";
  world.theatreAreas[3].bytes4[0] = 8;
}

}  // namespace

void BuildSampleWorld(CWorld& world) {
  world.Reset();
  // Eight by six gives cells 0 to 47, so the fixed cells 20 and 30 lie on the map.
  world.AllocateMap(8, 6, 0);
  world.map.Cell(kHarbourCell)->owner = 1;
  world.map.Cell(20)->owner = 2;
  *world.map.ValueEntry(5) = 0x00030008;
  std::strcpy(world.gameState.scenarioName, "Sample");
  world.gameState.currentTick = 120;
  world.gameState.currentDay = world.gameState.startDay + 3;
  world.sessionSettings.programVersion = kSessionProgramVersion;
  world.sessionSettings.sessionRandom = 77;
  AddRegions(world);
  AddUnits(world);
  AddSchedules(world);
  AddLists(world);
  AddNews(world);
  AddGameData(world);
}
