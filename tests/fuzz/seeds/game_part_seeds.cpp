/*
 * Builds a small world for each seed kind and stores it twice: as a bare game part under "gam" and
 * as a whole saved game under "sav". Both files of a kind come from one world, which is made
 * afresh for the next kind. Between building and storing, the stretches that hold writing times
 * are zeroed, since they would otherwise change from run to run. The positions of the parts inside
 * a saved game are read from the world's save header, so that clearing has to follow the build.
 */
#include "game_part_seeds.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "regions/command_intake.h"
#include "world/game_part_writer.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Save(const fs::path& folder, const char* subject, const char* seed, const Bytes& bytes) {
  fs::create_directories(folder / subject);
  std::ofstream(folder / subject / seed, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// No bounds are checked: at + length must lie within the bytes, so callers clear only what a
// successful build has filled.
void Clear(Bytes& bytes, size_t at, size_t length) { std::memset(bytes.data() + at, 0, length); }

struct SeedKind {
  const char* name;
  bool placeNames;
  bool routeSteps;
};

// Two regions, linked units (one in a schedule list after a free entry), a loan, a research item, a
// queued command with a payload, a news item, a scheduled action and place names, or a unit half-way
// along a planned segment of its route; the game-data tables cut to a few rows so the seeds stay small.
void BuildSeedWorld(CWorld& world, const SeedKind& kind) {
  const bool placeNames = kind.placeNames;
  world.Reset();
  world.gameState.created = {};
  // Both days are the same, so the game stands on its first day.
  world.gameState.startDay = world.gameState.currentDay = 2440000;
  world.gameState.unitTypeCount = world.gameState.leaderCount = world.gameState.techCount = 4;
  world.gameState.theatreAreaCount = 2;
  world.AllocateMap(6, 4, 0);
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->name = number == 1 ? "Aldmark" : "Borrowen";
    world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = 2;
  world.gameState.localSlot = 1;
  world.unitTypes[1].name = "Frigate";
  CUnitList* previous = nullptr;
  for (uint32_t i = 1; i <= 3; ++i) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = 0x01800000 | i;
    unit->rec.typeNumber = 1;
    unit->ownedText = "Unit " + std::to_string(i);
    CUnitList* added = world.AddUnit(std::move(unit));
    // Each unit names the one before it as carrier, which gives the chain 3 in 2 in 1. The
    // identity is read from the added unit, as the local pointer was moved away.
    if (previous != nullptr) added->rec.carrier = previous->rec.storedIdentity;
    previous = added;
  }
  // After the loop this is unit 3, so the schedule entry and the route below belong to the
  // innermost unit of the chain.
  world.schedules.List(0, 1, 0)->AddAt(*previous, 2);
  if (kind.routeSteps) {
    auto& path = previous->paths[0] = std::make_unique<CUnitPath>();
    const uint32_t waypoints[7] = {1, 15, 0, 0, 0, 0, 0};
    path->Reset(15, waypoints, false, false);
    path->steps = {2, 1, 2, 1};
    // The count has to agree with the four steps set above; index 2 of 4 is the half-way point.
    path->head.stepCount = 4;
    path->head.stepIndex = 2;
  }
  auto news = std::make_unique<CNewsList>(2);
  news->rec.eventId = 4;
  news->composedText = "Borrowen declares war";
  world.news.LinkAtHead(1, std::move(news));
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = 0x01000001;
  world.AddLoan(std::move(loan));
  auto item = std::make_unique<CResearchList>();
  item->rec.id = 0x02000001;
  world.AddResearchItem(std::move(item));
  auto command = std::make_unique<CGameCommand>();
  command->rec = {kGameCommandMessageType, kGameCommandRecordSize, 304, 50, 1};
  // The shift binds tighter than the bar, so this is 0x01000001.
  command->rec.sequence = 1u << 24 | 1;
  const std::string name = "Haven";
  // The payload is the five letters alone, without a closing zero.
  command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
  EnqueueReceivedCommand(world, std::move(command));
  auto action = std::make_unique<ScheduledAction>();
  action->dueTick = 90;
  world.scheduledActions.Add(std::move(action));
  if (placeNames) {
    world.SetHexPlaceName(7, "Port Aven");
    world.SetHexPlaceName(8, "Kessel");
  }
}

}  // namespace

void WriteGamePartSeeds(const fs::path& folder) {
  // Counted from the start of the game part, so it serves for the bare part as it is and for the
  // saved game once the part's offset is added.
  constexpr size_t kWritingStamp = 24;
  constexpr size_t kStampLength = 12;
  for (const SeedKind& kind : {SeedKind{"with_place_names", true, false}, SeedKind{"without_place_names", false, false},
                               SeedKind{"with_route_steps", false, true}}) {
    CWorld world;
    BuildSeedWorld(world, kind);
    Bytes part;
    // A part that fails to build leaves no seed, and the saved game is still tried.
    if (BuildGamePart(world, part) == kResultOk) {
      Clear(part, kWritingStamp, kStampLength);
      Save(folder, "gam", kind.name, part);
    }
    Bytes save;
    if (BuildSavedGame(world, save) == kResultOk) {
      // Clears 24 bytes from this field on, the length of two stamps.
      Clear(save, offsetof(SaveHeader, saved), 2 * kStampLength);
      Clear(save, world.saveHeader.gamePartOffset + kWritingStamp, kStampLength);
      Clear(save, world.saveHeader.mapPartOffset + offsetof(MapxHeader, written), kStampLength);
      Save(folder, "sav", kind.name, save);
    }
  }
}
