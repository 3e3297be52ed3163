// The research, production and game-file actions: an item's research switched, queued with its
// kind, a prerequisite chosen, units bought and placed, building on the selected hex, the capital
// moved; a game saved from the game-file popup and loaded again from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "net/net_stage.h"
#include "screens/action_fixture.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/command_sink.h"
#include "support/recording_game_shell_port.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace research_save_actions_test {

namespace code = command_code;

class ResearchActions : public ActionTest {
 protected:
  void SetUp() override {
    local = h.world.localRegion;
    ASSERT_NE(local, nullptr);
    sink.TakeCommands();
  }
  std::vector<CGameCommand> Taken() { return sink.TakeCommands(); }
  static std::vector<uint32_t> Codes(const std::vector<CGameCommand>& commands) {
    std::vector<uint32_t> codes;
    for (const CGameCommand& command : commands) codes.push_back(command.rec.code);
    return codes;
  }
  // A technology in play that the local region neither knows nor has an entry for.
  int FreshTechnology() {
    for (size_t t = 1; t < h.world.techs.size(); ++t)
      if (!local->HasTech(h.world, static_cast<int>(t)) &&
          local->FindItemEntry(h.world, false, static_cast<int>(t), item_kind::kTechnology) == nullptr &&
          !h.world.techs[t].name.empty())
        return static_cast<int>(t);
    return 0;
  }
  void SelectHex(int column, int row) { SetViewCenter(h.world, column, row); }

  CommandSink sink{h.world};
  CRegion* local = nullptr;
};

TEST_F(ResearchActions, ItemsAreQueuedSwitchedAndChosen) {
  // The listed item is queued as a technology on the technology page, else as a unit type.
  const int tech = FreshTechnology();
  ASSERT_NE(tech, 0);
  h.ui.slotValues[4] = BindingValue::Number(tech);
  h.ui.orderPage = 5;
  Act({.action = 222, .bindings = {0, 0, 0, 4}});
  const std::vector<CGameCommand> queued = Taken();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued.back().rec.code, code::kAddResearchItem);
  EXPECT_EQ(queued.back().rec.arg1, item_kind::kTechnology);
  EXPECT_EQ(queued.back().rec.arg2, tech);

  // The working copy has its entry at once; the list binds it.
  CResearchList* entry = local->FindItemEntry(h.world, false, tech, item_kind::kTechnology);
  ASSERT_NE(entry, nullptr);
  h.ui.slotValues[3] = BindingValue::Reference(entry);
  const FixtureObject onEntry = {.bindings = {0, 1, 0, 3}};
  for (const auto& [action, set] : {std::pair{215, 1}, {216, 0}}) {
    FixtureObject object = onEntry;
    object.action = action;
    Act(object);
    const std::vector<CGameCommand> posted = Taken();
    ASSERT_EQ(posted.size(), 1u) << action;
    EXPECT_EQ(posted[0].rec.code, code::kSetItemStatusBits);
    EXPECT_EQ(posted[0].rec.arg1, static_cast<int32_t>(entry->rec.id));
    EXPECT_EQ(posted[0].rec.arg2, static_cast<int32_t>(item_status::kUnderWay));
    EXPECT_EQ(posted[0].rec.arg3, set);
  }
  FixtureObject done = onEntry;
  done.action = 217;
  Act(done);
  const std::vector<CGameCommand> marked = Taken();
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].rec.code, code::kMarkItemResearched);
  EXPECT_EQ(marked[0].rec.arg1, static_cast<int32_t>(entry->rec.id));

  // No entry bound: nothing.
  h.ui.slotValues[3] = BindingValue::Number(0);
  for (const int32_t action : {215, 216, 217}) {
    FixtureObject object = onEntry;
    object.action = action;
    Act(object);
  }
  EXPECT_TRUE(Taken().empty());

  // Another page queues the slot's item as a unit type.
  h.ui.orderPage = 0;
  int unitType = 0;
  for (size_t t = 1; t < h.world.unitTypes.size() && unitType == 0; ++t)
    if (!h.world.unitTypes[t].name.empty() &&
        local->FindItemEntry(h.world, false, static_cast<int>(t), item_kind::kUnitType) == nullptr)
      unitType = static_cast<int>(t);
  ASSERT_NE(unitType, 0);
  h.ui.slotValues[4] = BindingValue::Number(unitType);
  Act({.action = 222, .bindings = {0, 0, 0, 4}});
  const std::vector<CGameCommand> asType = Taken();
  ASSERT_FALSE(asType.empty());
  EXPECT_EQ(asType.back().rec.arg1, item_kind::kUnitType);
  EXPECT_EQ(asType.back().rec.arg2, unitType);

  // A prerequisite of a technology becomes the chosen technology; none leaves the choice.
  int withPrerequisite = 0;
  for (size_t t = 1; t < h.world.techs.size() && withPrerequisite == 0; ++t)
    if (local->GetItemPrerequisite(h.world, item_kind::kTechnology, static_cast<int>(t), 0) > 0)
      withPrerequisite = static_cast<int>(t);
  ASSERT_NE(withPrerequisite, 0);
  h.ui.selectedTechnology = -1;
  Act({.action = 420, .value = 0});  // bound number = obUdef = 0: technology 0 has none
  EXPECT_EQ(h.ui.selectedTechnology, -1);
  h.ui.slotValues[5] = BindingValue::Number(withPrerequisite);
  Act({.action = 420, .bindings = {0, 1, 0, 5}, .value = 0});
  EXPECT_EQ(h.ui.selectedTechnology, local->GetItemPrerequisite(h.world, item_kind::kTechnology, withPrerequisite, 0));
}

// Building on the selected hex: kind 6 posts seven commands, 6 first; the capital and byte 43 of
// the hex; a unit placed at full strength. Without a selected hex nothing is posted.
TEST_F(ResearchActions, TheSelectedHexTakesItsCommands) {
  SelectHex(0, 0);
  for (const int32_t action : {727, 654, 978, 857}) Act({.action = action});
  EXPECT_TRUE(Taken().empty());

  SelectHex(12, 9);
  const uint32_t hex = h.ui.SelectedHex();
  ASSERT_EQ(hex, PackHexPosition(12, 9));
  h.ui.selectedPlacedKind = 6;
  Act({.action = 727});
  std::vector<int32_t> kinds;
  for (const CGameCommand& command : Taken()) {
    EXPECT_EQ(command.rec.code, code::kHexBuild);
    EXPECT_EQ(command.rec.arg0, hex);
    EXPECT_EQ(command.rec.arg2, 1) << "value 0 builds";
    kinds.push_back(command.rec.arg1);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{6, 0, 1, 2, 3, 4, 5}));

  Act({.action = 654});
  Act({.action = 978, .value = 1});
  h.ui.slotValues[2] = BindingValue::Number(17);
  Act({.action = 857, .bindings = {0, 0, 0, 2}});
  const std::vector<CGameCommand> posted = Taken();
  EXPECT_EQ(Codes(posted), (std::vector<uint32_t>{code::kSetCapital, code::kHexByte43, code::kPlaceUnit}));
  for (const CGameCommand& command : posted) EXPECT_EQ(command.rec.arg0, hex);
  EXPECT_EQ(posted[1].rec.arg1, 0) << "obUdef 1 switches off";
  EXPECT_EQ(posted[2].rec.arg1, 17);
  EXPECT_EQ(posted[2].Arg2AsFloat(), 1.0f);
}

// A unit type bought: a map type is placed at its branch's base hex, one command per unit, a reserve
// type ordered in one command; no type, or a count of 0, orders nothing.
TEST_F(ResearchActions, BuyingUnitsPlacesThemAtTheBase) {
  int mapType = 0;
  for (size_t t = 1; t < h.world.unitTypes.size() && mapType == 0; ++t) {
    const UnitType& type = h.world.unitTypes[t];
    if (!type.name.empty() && type.group != 0 && (type.typeFlags2 & 0x2) == 0 && BranchOfType(type) == 0)
      mapType = static_cast<int>(t);
  }
  ASSERT_NE(mapType, 0);
  h.ui.slotValues[8] = BindingValue::Number(mapType);
  Act({.action = 442, .bindings = {0, 0, 0, 8}, .value = 2});
  const std::vector<CGameCommand> posted = Taken();
  ASSERT_EQ(Codes(posted), (std::vector<uint32_t>{code::kCreateUnit, code::kCreateUnit}));
  EXPECT_EQ(posted[0].rec.arg1, mapType);
  EXPECT_NE(posted[0].rec.arg0, kNoPosition);
  EXPECT_GT(posted[0].Arg2AsFloat(), 0.0f);

  // The same type bought into the reserve: one command for the count, ready at once with 0x80000,
  // with the player's build options (word 2's bits 20 and 21).
  UnitType& type = h.world.unitTypes[static_cast<size_t>(mapType)];
  type.typeFlags2 |= 0x2;
  type.typeFlags |= 0x80000;
  Options().flagWords[2] = (Options().flagWords[2] & ~(1u << 20)) | 1u << 21;
  Act({.action = 442, .bindings = {0, 0, 0, 8}, .value = 3});
  const std::vector<CGameCommand> reserve = Taken();
  ASSERT_EQ(Codes(reserve), std::vector<uint32_t>{code::kCreateUnitRecord});
  EXPECT_EQ(reserve[0].rec.arg1, mapType);
  EXPECT_EQ(reserve[0].rec.arg2, 3);
  EXPECT_EQ(reserve[0].rec.arg3, 0x2 | 0x4);

  Act({.action = 442, .bindings = {0, 0, 0, 8}, .value = 0});
  h.ui.slotValues[8] = BindingValue::Number(0);
  Act({.action = 442, .bindings = {0, 0, 0, 8}, .value = 2});
  EXPECT_TRUE(Taken().empty());
}

// The game-file popup: a quick save alone writes "SAVE-<scenario>-<tick>"; in a network game it is
// a command that every machine carries out and nothing is written at once. A picked name is saved
// and the popup closes; the load of that name brings the saved game back.
TEST_F(ResearchActions, TheGameFilePopupSavesAndLoads) {
  TempFolder saves;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  h.world.SetPort(&port);
  h.Write({.name = "GAMEFILE", .objects = {{.name = "X"}}});

  Act({.action = 588, .value = 1});
  const std::string quick =
      std::string("SAVE-") + h.world.gameState.scenarioName + "-" + std::to_string(LoadCurrentTick(h.world));
  EXPECT_TRUE(std::filesystem::exists(saves.path() / (quick + ".SAV"))) << quick;

  h.world.Net().multiplayer = true;
  Act({.action = 588, .value = 1});
  h.world.Net().multiplayer = false;
  const std::vector<CGameCommand> posted = Taken();
  ASSERT_EQ(Codes(posted), std::vector<uint32_t>{code::kSaveMultiplayerGame});
  EXPECT_EQ(posted[0].rec.arg1, 0);

  h.ui.chosenGameName.clear();
  h.OpenPopup("GAMEFILE");
  Act({.action = 588});
  Act({.action = 589});
  EXPECT_TRUE(h.IsOpen("GAMEFILE")) << "no name picked: nothing saved or loaded";

  h.ui.chosenGameName = "Keep";
  Act({.action = 588});
  EXPECT_TRUE(std::filesystem::exists(saves.path() / "Keep.SAV"));
  EXPECT_FALSE(h.IsOpen("GAMEFILE"));

  const float saved = local->State(true).budgetRates[0];
  {
    std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    local->State(true).budgetRates[0] = saved + 0.25f;
  }
  h.OpenPopup("GAMEFILE");
  h.world.Net().multiplayer = true;
  Act({.action = 589});
  h.world.Net().multiplayer = false;
  EXPECT_TRUE(h.IsOpen("GAMEFILE")) << "a network game is not loaded by one machine alone";
  EXPECT_EQ(local->State(true).budgetRates[0], saved + 0.25f);
  Act({.action = 589});
  EXPECT_FALSE(h.IsOpen("GAMEFILE"));
  ASSERT_NE(h.world.localRegion, nullptr);
  EXPECT_EQ(h.world.localRegion->State(true).budgetRates[0], saved) << "the saved game is back";
  h.world.SetPort(nullptr);
}

}  // namespace research_save_actions_test
