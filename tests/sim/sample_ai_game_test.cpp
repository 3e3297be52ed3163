// The sample game started as a new single-player game (its fresh-world set-up appoints every
// region's cabinet, and its first day places the population) and played by the computer: the
// computer-led regions' AI passes run every few ticks on the clock's thread, as their threads would
// run them, and post their orders. Left alone by its player, every computer region acts on its own
// and its money, production and research move; with every region computer-led the game goes on for
// a year without a stuck or failing day. Each test prints its table of region values (or of wars,
// treaties and hexes held); VT_SAMPLE_AI_DAYS plays a longer game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/ai_threads.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/region_ai_pass.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/base_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region_ai_fields.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace sample_ai_game_test {

constexpr uint32_t kLeftAloneDays = kSanitizerTree ? 20 : 60;
constexpr uint32_t kComputerDays = kSanitizerTree ? 30 : 365;
constexpr uint32_t kPassEvery = 10;
constexpr uint8_t kTopDifficulty = 5;  // ticks: about the 50 ms of a thread at the clock's top speed

uint32_t DaysToRun(uint32_t fallback) {
  const char* asked = std::getenv("VT_SAMPLE_AI_DAYS");
  const long days = asked != nullptr ? std::strtol(asked, nullptr, 10) : 0;
  return days > 0 ? static_cast<uint32_t>(days) : fallback;
}

// The clock's steps with the AI passes of the computer regions after every few unit ticks; the
// orders they post are counted by region and code.
class StepsWithAi final : public ClockSteps {
 public:
  explicit StepsWithAi(std::map<int, RegionAiState>& states) : states_(states) {}
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) override {
    ClockSteps::Run(world, step, region, a, b);
    if (step != ClockStep::kUnitTick || world.gameState.currentTick % kPassEvery != 0) return;
    for (auto& [slot, ai] : states_) RegionAiRunPass(world, slot, ai);
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (seen_.insert(command.rec.sequence).second && states_.count(command.rec.region) != 0)
        ++orders[command.rec.region][command.rec.code];
      return true;
    });
  }

  std::map<int, std::map<uint32_t, int>> orders;

 private:
  std::map<int, RegionAiState>& states_;
  std::set<uint32_t> seen_;
};

// The sample as a new game, its computer-led regions played by their AI, day by day.
class SampleAiGame : public ::testing::Test {
 protected:
  // The game fills the program's tables; the tests after this one find them as they were.
  SampleAiGame() { CopyTables(SimTables(), savedTables_); }
  ~SampleAiGame() override { CopyTables(savedTables_, SimTables()); }
  // Starts the game; with `everyRegion` the player's region is computer-led too. The player plays
  // the region named `playerRegion`, else the scenario's own.
  void Start(bool everyRegion, const char* playerRegion = nullptr) {
    // The computer players read the scenario's purchase tables from the program's own.
    ASSERT_EQ(LoadSampleGame(world, &SimTables()), kResultOk);
    const int slot = playerRegion != nullptr ? SlotOf(playerRegion) : world.gameState.localSlot;
    ASSERT_NE(slot, 0) << playerRegion;
    // The scenario's regions are computer-led; a single-player game gives the player its own.
    ASSERT_GT(BeginSampleAsNewGame(world, slot,
                                   everyRegion ? region_status::kActiveComputer : region_status::kActiveHuman),
              0u);
    // The AI's wall clock follows the game's ticks, so that a run repeats.
    for (const int slot : AiThreadSlots(world)) {
      if (world.PlayerRegion(slot)->status != region_status::kActiveComputer) continue;
      RegionAiState& ai = states[slot];
      ai.wallMilliseconds = [this] { return world.gameState.currentTick * 50; };
      RegionAiInit(world, slot, ai);
    }
    ASSERT_GE(states.size(), 2u);
    clock = std::make_unique<GameClock>(world, machine, settings, steps);
  }
  void PlayDay() { ASSERT_EQ(clock->RunBatch(), ClockExit::kDone) << "day " << world.gameState.currentDay; }
  std::string Name(int slot) { return world.PlayerRegion(slot)->name; }
  int SlotOf(const char* name) {
    for (int slot = 1; slot <= world.HighestSlot(); ++slot)
      if (world.PlayerRegion(slot) != nullptr && world.PlayerRegion(slot)->name == name) return slot;
    return 0;
  }

  CWorld world;
  std::map<int, RegionAiState> states;
  StepsWithAi steps{states};
  ManualClockMachine machine;
  ClockSettings settings{.pacing = false};
  std::unique_ptr<GameClock> clock;
  ScopedGameFloatMode floatMode;

 private:
  static void CopyTables(const SimulationTables& from, SimulationTables& to) {
    to.orders = from.orders;
    to.cabinetPriorities = from.cabinetPriorities;
    to.cabinetConcerns = from.cabinetConcerns;
    to.buildSequences = from.buildSequences;
    to.unitWeightings = from.unitWeightings;
    to.missileWeightings = from.missileWeightings;
    to.aiRequestResponses = from.aiRequestResponses;
    to.techEffectTexts = from.techEffectTexts;
    to.regionTexts = from.regionTexts;
  }
  SimulationTables savedTables_;
};

struct RegionValues {
  float treasury = 0;
  float gdp = 0;
  float gdpc = 0;
  float unemployment = 0;
  float civApproval = 0;
  float production = 0;
  float research = 0;
  int techs = 0;
  int units = 0;
};

RegionValues ValuesOf(CWorld& world, const CRegion& region) {
  RegionValues values;
  values.treasury = region.treasury;
  values.gdp = region.gdp;
  values.gdpc = region.gdpc;
  values.unemployment = region.unemployment;
  values.civApproval = region.civApproval;
  values.production = region.confirmed.productionValue;
  values.research = region.researchScore;
  for (const TechRecord& tech : world.techs) values.techs += tech.knownBy.Has(region.regionNumber) ? 1 : 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == region.regionNumber && unit.IsLive() && !unit.IsStructure()) ++values.units;
    return true;
  });
  return values;
}

TEST_F(SampleAiGame, LeftAloneEveryComputerRegionRunsItsOwnEconomy) {
  Start(false);
  const uint32_t days = DaysToRun(kLeftAloneDays);
  const uint32_t every = days >= 360 ? days / 4 : days;
  std::map<int, std::vector<RegionValues>> rows;
  for (const auto& [slot, ai] : states) rows[slot].push_back(ValuesOf(world, *world.PlayerRegion(slot)));
  for (uint32_t day = 1; day <= days; ++day) {
    PlayDay();
    if (day % every == 0)
      for (const auto& [slot, ai] : states) rows[slot].push_back(ValuesOf(world, *world.PlayerRegion(slot)));
  }

  std::printf(
      "| region | day | treasury | GDP per head | unemployment | civilian approval | production | research score | "
      "techs "
      "| units |\n|---|---|---|---|---|---|---|---|---|---|\n");
  for (const auto& [slot, values] : rows)
    for (size_t i = 0; i < values.size(); ++i)
      std::printf("| %s | %zu | %.4g | %.5g | %.3f | %.3f | %.4g | %.4g | %d | %d |\n", Name(slot).c_str(), i * every,
                  values[i].treasury, values[i].gdpc, values[i].unemployment, values[i].civApproval,
                  values[i].production, values[i].research, values[i].techs, values[i].units);
  for (const auto& [slot, codes] : steps.orders) {
    std::printf("orders of %s by code:", Name(slot).c_str());
    for (const auto& [code, count] : codes) std::printf(" %u x%d", code, count);
    std::printf("\n");
  }
  for (const auto& [slot, values] : rows) {
    EXPECT_FALSE(steps.orders[slot].empty()) << Name(slot) << " posted no order";
    EXPECT_NE(values.front().treasury, values.back().treasury) << Name(slot);
    EXPECT_NE(values.front().production, values.back().production) << Name(slot);
    // Left to its departments an economy stays level: no slump of output, work or approval, and no
    // debt beyond a tenth of a year's GDP; nor a runaway: the output per head at most doubles as the
    // first year settles it and grows by a fifth a year after.
    const RegionValues& last = values.back();
    const float laterYears = std::max(0.0f, static_cast<float>(days) / 365.0f - 1.0f);
    EXPECT_GT(last.gdpc, values.front().gdpc * 0.7f) << Name(slot);
    EXPECT_LT(last.gdpc, values.front().gdpc * 2.0f * std::pow(1.2f, laterYears)) << Name(slot);
    EXPECT_LT(last.unemployment, 0.15f) << Name(slot);
    EXPECT_GT(last.civApproval, 0.15f) << Name(slot);
    EXPECT_GT(last.treasury, -0.1f * last.gdp) << Name(slot);
  }
}

// The sample's products are made and bought on one scale: every region makes each product within a
// factor of five of what its people ask for (a product without stock cuts stability every day), and
// its people's basket is a fair share of the GDP (the production's value is most of the next day's
// output per head); its facilities use products up as they draw resources.
TEST_F(SampleAiGame, EveryRegionMakesAboutWhatItsPeopleBuy) {
  Start(false);
  for (int day = 0; day < 2; ++day) PlayDay();
  for (const auto& [slot, ai] : states) {
    const CRegion& region = *world.PlayerRegion(slot);
    float basket = 0.0f;
    for (int p = 0; p < 11; ++p) {
      const float* row = region.productRows[p].word;
      const float demand = row[product_row::kTotalDemand];
      const float made = row[product_row::kProduction];
      EXPECT_GT(made, demand * 0.2f) << Name(slot) << " product " << p;
      EXPECT_LT(made, demand * 5.0f) << Name(slot) << " product " << p;
      basket += demand * row[product_row::kPrice];
    }
    EXPECT_GT(basket, region.gdp * 0.25f) << Name(slot);
    EXPECT_LT(basket, region.gdp * 1.5f) << Name(slot);
    // The facilities use power and machinery up to draw their resources (word 51: used as input).
    constexpr int kUsedAsInput = 51;
    for (const int used : {4, 6})
      EXPECT_GT(region.productRows[used].word[kUsedAsInput], 0.0f) << Name(slot) << " " << used;
  }
}

// The wars and treaties between the active regions, and the hexes each holds.
void PrintStanding(CWorld& world, uint32_t day) {
  std::map<int, int> hexes;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) ++hexes[world.map.Cell(cell)->owner];
  std::string wars, treaties, held, tense, eliminated;
  for (int i = 1; i <= world.HighestSlot(); ++i) {
    CRegion* a = world.PlayerRegion(i);
    if (a != nullptr && a->status == region_status::kEliminated) eliminated += " " + a->name;
    if (a == nullptr || !a->IsActive(false)) continue;
    // The ground count the AI weighs before a war of its own (above 150 it may declare one), and the
    // finished ground units waiting in the reserve.
    held += " " + a->name + " " + std::to_string(hexes[i]) + " (" + std::to_string(a->unitsInServiceFirst[0]) + "/" +
            std::to_string(a->unitsInServiceSecond[0]) + ");";
    for (int j = i + 1; j <= world.HighestSlot(); ++j) {
      CRegion* b = world.PlayerRegion(j);
      if (b == nullptr || !b->IsActive(false)) continue;
      if (a->confirmed.warSet.Has(j)) wars += " " + a->name + "-" + b->name;
      if (a->tension[j] > 0.0f || b->tension[i] > 0.0f) {
        char line[96];
        std::snprintf(line, sizeof line, " %s-%s %.2f/%.2f op %.2f/%.2f;", a->name.c_str(), b->name.c_str(),
                      a->tension[j], b->tension[i], a->opinion[j], b->opinion[i]);
        tense += line;
      }
      for (int t = 1; t < static_cast<int>(std::size(a->confirmed.treatySets)); ++t)
        if (a->confirmed.treatySets[t].Has(j)) treaties += " " + std::to_string(t) + ":" + a->name + "-" + b->name;
    }
  }
  std::printf("| %u | %s | %s | %s | %s | %s |\n", day, wars.c_str(), treaties.c_str(), eliminated.c_str(),
              tense.c_str(), held.c_str());
}

// The scenario's starting relations: the bloc leaders' allies, their rivalry and a friendship are in
// place when the game begins, and each day's relations ease a rivalry's tension toward the floor the
// world market keeps between its members.
TEST_F(SampleAiGame, TheGameBeginsWithTheScenariosRelationsAndTheDaysMoveThem) {
  VT_SKIP_MONTHS_OF_PLAY_IN_SANITIZER_TREE();
  Start(true);
  auto slotOf = [&](const char* name) {
    for (int slot = 1; slot <= world.HighestSlot(); ++slot)
      if (world.PlayerRegion(slot) != nullptr && world.PlayerRegion(slot)->name == name) return slot;
    return 0;
  };
  const int calvessa = slotOf("Calvessa"), orunTal = slotOf("Orun Tal"), quarrow = slotOf("Quarrow");
  const int vellhoek = slotOf("Vellhoek");
  CRegion& leader = *world.PlayerRegion(calvessa);
  EXPECT_TRUE(leader.confirmed.treatySets[1].Has(orunTal));
  EXPECT_TRUE(world.PlayerRegion(orunTal)->confirmed.treatySets[1].Has(calvessa));
  EXPECT_GT(leader.tension[quarrow], 0.9f);
  EXPECT_LT(leader.opinion[quarrow], -0.8f);
  EXPECT_GT(world.PlayerRegion(orunTal)->opinion[vellhoek], 0.8f);
  const float started = leader.tension[quarrow];
  for (int day = 0; day < 100; ++day) PlayDay();
  EXPECT_LT(leader.tension[quarrow], started - 0.05f);
  EXPECT_GT(leader.tension[quarrow], 0.25f);
}

TEST_F(SampleAiGame, EveryRegionComputerLedPlaysOnWithoutAStuckDay) {
  Start(true);
  const uint32_t days = DaysToRun(kComputerDays);
  std::printf(
      "| day | wars | treaties | eliminated | tension and opinion | hexes held (ground units on the map/in the "
      "reserve) "
      "|\n|---|---|---|---|---|---|\n");
  PrintStanding(world, 0);
  for (uint32_t day = 1; day <= days; ++day) {
    PlayDay();
    if (day % 365 == 0 || day == days) PrintStanding(world, day);
  }
  for (const auto& [slot, ai] : states) EXPECT_FALSE(steps.orders[slot].empty()) << Name(slot) << " posted no order";
}

// The scenario's war of day 30 is fought: both sides send their units (the request-response table
// names the classes that answer each kind of request; without it no request was ever served and no
// computer unit moved), and hexes change hands between them.
TEST_F(SampleAiGame, AtWarTheComputerRegionsSendTheirUnitsAndHexesChangeHands) {
  VT_SKIP_MONTHS_OF_PLAY_IN_SANITIZER_TREE();
  Start(true);
  auto hexesOf = [&] {
    std::map<int, int> hexes;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) ++hexes[world.map.Cell(cell)->owner];
    return hexes;
  };
  int quarrow = 0, ishmerre = 0;
  for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
    if (Name(slot) == "Quarrow") quarrow = slot;
    if (Name(slot) == "Ishmerre") ishmerre = slot;
  }
  ASSERT_NE(quarrow, 0);
  ASSERT_NE(ishmerre, 0);
  std::map<int, int> before = hexesOf();
  for (int day = 0; day < 180; ++day) PlayDay();
  std::map<int, int> after = hexesOf();
  EXPECT_GT(steps.orders[quarrow][command_code::kIssueMoveOrder], 0);
  EXPECT_GT(steps.orders[ishmerre][command_code::kIssueMoveOrder], 0);
  EXPECT_NE(after[ishmerre], before[ishmerre]);
  EXPECT_NE(after[quarrow], before[quarrow]);
}

// Left to themselves the computer regions make war and friends of their own: Sidrana, on its war
// footing (its forces plan) with a large army on the border, declares war on its bitter neighbour
// Brenmark and takes its land, and the friends Orun Tal and Vellhoek climb the treaty ladder.
TEST_F(SampleAiGame, TheComputerRegionsStartAWarAndMakeATreatyOfTheirOwn) {
  VT_SKIP_MONTHS_OF_PLAY_IN_SANITIZER_TREE();
  Start(true);
  const int sidrana = SlotOf("Sidrana"), brenmark = SlotOf("Brenmark");
  const int orunTal = SlotOf("Orun Tal"), vellhoek = SlotOf("Vellhoek");
  auto hexesOf = [&](int slot) {
    int hexes = 0;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) hexes += world.map.Cell(cell)->owner == slot ? 1 : 0;
    return hexes;
  };
  const int sidranasLand = hexesOf(sidrana);
  ASSERT_FALSE(world.PlayerRegion(orunTal)->confirmed.treatySets[30].Has(vellhoek));
  bool declared = false;
  for (int day = 0; day < 120; ++day) {
    PlayDay();
    declared = declared || world.PlayerRegion(sidrana)->confirmed.warSet.Has(brenmark);
  }
  EXPECT_TRUE(declared);
  EXPECT_GT(steps.orders[sidrana][command_code::kDeclareWar], 0);
  EXPECT_GT(hexesOf(sidrana), sidranasLand);
  // The friends, who do not share their sight as the game begins, agree to share it in the
  // game's seventh month.
  bool sharing = false;
  for (int day = 120; day < 240 && !sharing; ++day) {
    PlayDay();
    sharing = world.PlayerRegion(orunTal)->confirmed.treatySets[30].Has(vellhoek);
  }
  EXPECT_TRUE(sharing);
}

// A computer region that declares war on the player's region sends its units into the player's
// land: on its war footing it now and then makes the player's capital its attack target (a rhythm of
// a few days a year, tested on its own), and the requests around the capital draw its nearest units
// across the border. Quarrow is the player's, and its neighbour Ishmerre declares on the first day
// (before the scenario's war of day 30) and takes the capital as its target at once: units left idle
// for months withdraw to their bases, and a target named only then would find none on the map.
TEST_F(SampleAiGame, AComputerRegionAtWarWithThePlayerMarchesIntoThePlayersLand) {
  Start(false, "Quarrow");
  world.sessionSettings.difficulty[0] = kTopDifficulty;
  const int player = world.localRegion->regionNumber;
  const int enemy = SlotOf("Ishmerre");
  ASSERT_EQ(world.localRegion->status, region_status::kActiveHuman);
  ASSERT_EQ(states.count(player), 0u);
  auto declare = CGameCommand::Init(world, command_code::kDeclareWar, enemy);
  declare->rec.arg1 = player;
  ASSERT_TRUE(CGameCommand::Post(world, std::move(declare), true));
  AiAttackTarget(*world.PlayerRegion(enemy)).store(static_cast<uint8_t>(player));
  // The player's land as the war begins: a hex an enemy unit enters at war becomes the enemy's.
  std::vector<bool> players(world.map.CellCount());
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) players[cell] = world.map.Cell(cell)->owner == player;
  int inside = 0, taken = 0;
  uint32_t day = 0;
  for (; day < 365 && inside == 0; ++day) {
    PlayDay();
    world.ForEachUnit([&](CUnitList& unit) {
      const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
      if (unit.rec.owner == enemy && unit.IsLive() && !unit.IsStructure() && cell && players[*cell]) ++inside;
      return true;
    });
  }
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (players[cell] && world.map.Cell(cell)->owner == enemy) ++taken;
  std::printf("%s at war with the player's %s: %d of its units in the player's land on day %u, %d hexes taken\n",
              Name(enemy).c_str(), Name(player).c_str(), inside, day, taken);
  EXPECT_TRUE(world.PlayerRegion(enemy)->confirmed.warSet.Has(player));
  EXPECT_GT(inside, 0);
  EXPECT_GT(taken, 0);
}

// The scenario's cities and harbours are bases with places: a computer region fills them, one
// purchase per free place, and its bases build the units within weeks. Its AI sends units from the
// reserve too, so a place that empties is bought again. The regions that go to war in these months
// (the scripted war of day 30, and Sidrana's own) lose units, take bases and order more, so they are
// left out.
TEST_F(SampleAiGame, AComputerRegionFillsItsBasesWithinItsFirstMonths) {
  VT_SKIP_MONTHS_OF_PLAY_IN_SANITIZER_TREE();
  Start(false);
  std::map<int, int> started;
  for (const auto& [slot, ai] : states) started[slot] = ValuesOf(world, *world.PlayerRegion(slot)).units;
  std::set<int> fought;
  for (int day = 0; day < 60; ++day) {
    PlayDay();
    for (const auto& [slot, ai] : states)
      if (world.PlayerRegion(slot)->confirmed.warSet.Any()) fought.insert(slot);
  }
  for (const auto& [slot, ai] : states) {
    if (fought.count(slot) != 0 || !world.PlayerRegion(slot)->IsActive(false)) continue;
    int places = 0;
    world.ForEachUnit([&](CUnitList& unit) {
      if (unit.rec.owner == slot && unit.IsLive() && ServesAsBase(unit)) places += BaseCapacity(*unit.type);
      return true;
    });
    EXPECT_GT(places, 0) << Name(slot);
    EXPECT_GE(steps.orders[slot][command_code::kCreateUnit], places) << Name(slot);
    EXPECT_GE(ValuesOf(world, *world.PlayerRegion(slot)).units, started[slot] + places) << Name(slot);
  }
}

}  // namespace sample_ai_game_test
