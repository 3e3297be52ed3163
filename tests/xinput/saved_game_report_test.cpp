// What a saved game holds of the session's rules and of each player slot's region, one line each,
// for the network scripts (multiplayer_*.sh) that check on the other machine's own automatic save
// what one player did: it runs only when VT_REPORT_SAVE names a save file.
//   rules difficulty D funds F
//   region SLOT NAME: tax INCOME BUSINESS first-day-loans N war S1,S2,... treaties S1,S2,...
//     techs T1,T2,... units TYPE:COUNT,...
// (the first two tax rates; the loans taken on the game's first day, open or repaid since; the
// slots the region is at war with, and holds a treaty with; the technologies in its research list;
// its live units that are no structures, counted by type).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "sim/saved_game_load.h"
#include "support/scoped_current_folder.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/world.h"

namespace saved_game_report_test {

namespace fs = std::filesystem;

std::string Slots(CWorld& world, const auto& holds) {
  std::string slots;
  for (int other = 1; other <= world.HighestSlot(); ++other)
    if (holds(other)) slots += (slots.empty() ? "" : ",") + std::to_string(other);
  return slots.empty() ? "-" : slots;
}

std::string RegionLine(CWorld& world, CRegion& region) {
  const int slot = region.regionNumber;
  const RegionState& state = region.confirmed;
  int firstDayLoans = 0;
  world.ForEachLoan(
      [&](CLoans& loan) { firstDayLoans += loan.rec.debtor == slot && loan.rec.startDay == world.gameState.startDay; });
  std::ostringstream line;
  line << "region " << slot << ' ' << region.name << ": tax " << state.budgetRates[0] << ' ' << state.budgetRates[1]
       << " first-day-loans " << firstDayLoans << " war "
       << Slots(world, [&](int other) { return state.warSet.Has(other); }) << " treaties "
       << Slots(world, [&](int other) { return region.CountTreatiesWith(world, other) > 0; });
  std::set<uint32_t> techs;
  world.ForEachResearchItem(slot, [&](CResearchList& entry) {
    if (entry.rec.kind == item_kind::kTechnology) techs.insert(entry.rec.itemIndex);
  });
  std::map<uint32_t, int> units;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == slot && unit.IsLive() && !unit.IsStructure()) ++units[unit.rec.typeNumber];
    return true;
  });
  std::string listed;
  for (const uint32_t tech : techs) listed += (listed.empty() ? "" : ",") + std::to_string(tech);
  line << " techs " << (listed.empty() ? "-" : listed) << " units ";
  listed.clear();
  for (const auto& [type, count] : units)
    listed += (listed.empty() ? "" : ",") + std::to_string(type) + ':' + std::to_string(count);
  line << (listed.empty() ? "-" : listed);
  return line.str();
}

TEST(SavedGameReport, TheRulesAndThePlayersRegionsOfTheSaveNamed) {
  const char* file = std::getenv("VT_REPORT_SAVE");
  if (file == nullptr) GTEST_SKIP() << "runs only for the network scripts, on the save they name";
  const fs::path save(file);
  CWorld world;
  world.Reset();
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    ASSERT_EQ(LoadSavedGame(world, save.stem().string(), save.parent_path().string() + "/"), kResultOk) << file;
  }
  const SessionSettings& rules = world.sessionSettings;
  std::cout << "rules difficulty " << int{rules.difficulty[0]} << " funds " << int{rules.initialFunds} << '\n';
  for (int slot = 1; slot <= world.HighestSlot(); ++slot)
    if (CRegion* region = world.PlayerRegion(slot)) std::cout << RegionLine(world, *region) << '\n';
}

}  // namespace saved_game_report_test
