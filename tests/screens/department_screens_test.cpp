// The content's department screens in a game of the sample world: opening a department hangs its
// screen in the game frame's "DEPTHOST" and the page of its remembered sub-department in the
// screen's "PAGEHOST", each in place of the one before; the frame's department tabs and a
// department's page tabs switch them; every screen refreshes with the game behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace department_screens_test {

// The departments the frame's tabs open, with the number of pages each has.
struct Department {
  int index;
  int pages;
};
constexpr Department kDepartments[] = {{0, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {6, 2}};
// The sample's rocket battery: an expendable type, which serves the platforms its class bits name.
constexpr int32_t kSampleRocketType = 140;

class DepartmentScreens : public testing::Test {
 protected:
  DepartmentScreens() {
    h.screens.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
    CHap* root = OpenHap(h.screens, "GAM_ROOT", BindingValue::Number(0), h.gui.menuScreenParent,
                         BindingValue::Number(kKeepRootValue), 0);
    if (root == nullptr) throw std::runtime_error("no game frame");
    h.gui.gameRoot = root->root;
    host = root->root->FindByName("DEPTHOST", kUnlimitedDepth);
  }

  // The screen hanging in a host: the owner of its one child's tree.
  static CHap* Shown(Cobjects* host) {
    return host != nullptr && host->FirstChild() != nullptr ? host->FirstChild()->Owner() : nullptr;
  }
  CHap* ShownPage() {
    CHap* department = Shown(host);
    return department != nullptr ? Shown(department->root->FindByName("PAGEHOST", kUnlimitedDepth)) : nullptr;
  }
  static void TurnOn(Cobjects& tab) { tab.SetState(tab.state | object_state::kOn, true); }
  // The values of the rows the page's list shows after a refresh, headings (marked in "sysUse")
  // left out.
  std::vector<int32_t> Listed(const char* name) {
    ShownPage()->RefreshContent();
    const auto& list = dynamic_cast<const Coblistbox&>(h.Object(ShownPage()->name, name));
    std::vector<int32_t> values;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (row->sysUse == 0) values.push_back(row->BoundValue().NumberOr(0));
    return values;
  }
  void PickOnPage(const char* list, int32_t value) { h.PickRow(ShownPage()->name, list, BindingValue::Number(value)); }
  void ClickOnPage(const char* name) { h.Click(ShownPage()->name, name); }
  // The row of `value` picked in the page's list and the button clicked: the last command posted
  // adds the item of that kind to the region's research.
  void ExpectPickResearched(const char* list, int32_t value, const char* button, int kind) {
    PickOnPage(list, value);
    h.sink.TakeCommands();
    ClickOnPage(button);
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().rec.code, command_code::kAddResearchItem);
    EXPECT_EQ(posted.back().rec.arg1, kind);
    EXPECT_EQ(posted.back().rec.arg2, value);
  }

  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  ScreenHarness h;
  Cobjects* host = nullptr;
};

TEST_F(DepartmentScreens, EachDepartmentShowsItsScreenAndEveryPage) {
  ASSERT_NE(host, nullptr);
  for (const Department& d : kDepartments) {
    for (int page = 0; page < d.pages; ++page) {
      SCOPED_TRACE(testing::Message() << "department " << d.index << " page " << page);
      h.ui.OpenDepartment(d.index, page, 0);
      ASSERT_NE(Shown(host), nullptr);
      EXPECT_EQ(Shown(host)->name, CGameInterface::DepartmentScreenName(d.index));
      ASSERT_NE(ShownPage(), nullptr);
      EXPECT_EQ(ShownPage()->name, CGameInterface::DepartmentPageName(d.index, page));
      EXPECT_EQ(host->ChildCount(), 1) << "the screen before still hangs there";
      const Cobjects* tab = Shown(host)->root->FindByName(("Tab" + std::to_string(page)).c_str(), kUnlimitedDepth);
      ASSERT_NE(tab, nullptr);
      EXPECT_NE(tab->state & object_state::kOn, 0u) << "the page's tab is not lit";
      // The page and its department refresh on the sample game.
      Shown(host)->RefreshContent();
      ShownPage()->RefreshContent();
    }
  }
}

// The frame's tabs: a tab turned on opens its department with the page it showed last; a page tab
// of the department shows that page and is remembered.
TEST_F(DepartmentScreens, TheTabsSwitchDepartmentsAndPages) {
  ASSERT_NE(host, nullptr);
  h.ui.subDepartment[3] = 2;
  Cobjects* trade = h.gui.gameRoot->FindByName("Trade", kUnlimitedDepth);
  ASSERT_NE(trade, nullptr);
  TurnOn(*trade);
  EXPECT_EQ(h.ui.department, 3);
  ASSERT_NE(ShownPage(), nullptr);
  EXPECT_EQ(ShownPage()->name, "TRE2_2");

  Cobjects* loans = Shown(host)->root->FindByName("Tab3", kUnlimitedDepth);
  ASSERT_NE(loans, nullptr);
  TurnOn(*loans);
  EXPECT_EQ(h.ui.subDepartment[3], 3);
  EXPECT_EQ(ShownPage()->name, "TRE2_3");

  Cobjects* land = h.gui.gameRoot->FindByName("Land", kUnlimitedDepth);
  TurnOn(*land);
  EXPECT_EQ(h.ui.department, 0);
  EXPECT_EQ(Shown(host)->name, "LAN1");
  TurnOn(*trade);
  EXPECT_EQ(ShownPage()->name, "TRE2_3") << "the page shown last comes back";
  trade->SetState(trade->state & ~object_state::kOn, true);
  TurnOn(*trade);
  EXPECT_EQ(Shown(host), nullptr) << "the tab of the department showing closes it";
  EXPECT_EQ(h.ui.department, 3);
  trade->SetState(trade->state & ~object_state::kOn, true);
  TurnOn(*trade);
  EXPECT_EQ(Shown(host)->name, "TRE1") << "and opens it again";
}

// A research picked by clicks: the technologies page lists those research can start on, and the one
// picked is added to the region's research as a technology, with nothing else chosen first: the
// page's refresh chooses technologies (the order page starts at 0, which queues unit types).
TEST_F(DepartmentScreens, ATechnologyPickedIsResearched) {
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(h.ui.orderPage, 0u);
  h.ui.OpenDepartment(2, 1, 0);
  const std::vector<int32_t> techs = Listed("Techs");
  ASSERT_FALSE(techs.empty()) << "no technology to research in the sample";
  const int32_t tech = techs[0];
  ASSERT_FALSE(h.world.localRegion->HasTech(h.world, tech));
  ExpectPickResearched("Techs", tech, "Research", item_kind::kTechnology);
}

// A unit bought by clicks: each branch picked on the designs page lists its types that can be built
// now, and "Build one" buys one of whichever type is picked.
TEST_F(DepartmentScreens, TheBranchPickedListsItsBuildableTypesAndEachIsBought) {
  ASSERT_NE(host, nullptr);
  // The region's facilities, among them the bases new units stand at, listed as a session's start
  // lists them.
  RebuildUnitSchedules(h.world);
  h.ui.OpenDepartment(2, 2, 0);
  const char* const kBranches[] = {"Army", "Air force", "Navy"};
  for (int branch = 0; branch < 3; ++branch) {
    SCOPED_TRACE(kBranches[branch]);
    ClickOnPage(kBranches[branch]);
    EXPECT_EQ(h.ui.branchFilter, branch);
    const std::vector<int32_t> types = Listed("Buildable");
    EXPECT_FALSE(types.empty()) << "the sample's region can build nothing of this branch";
    for (int32_t type : types) {
      EXPECT_EQ(BranchOfType(h.world.unitTypes[static_cast<size_t>(type)]), branch) << type;
      PickOnPage("Buildable", type);
      h.sink.TakeCommands();
      ClickOnPage("Build");
      const std::vector<CGameCommand> posted = h.sink.TakeCommands();
      ASSERT_FALSE(posted.empty()) << "nothing bought of type " << type;
      EXPECT_EQ(posted[0].rec.arg1, type);
    }
  }
}

// The strategic branch picked on the designs page lists its types by platform in the places of the
// other branches' lists, which hide: the sample's rocket battery, a multi-group type (its mask, which
// names no platform in the sample, made platform 4's) that the region has yet to develop, under that
// platform's header, and developed by "Develop" when it is picked there.
TEST_F(DepartmentScreens, TheStrategicBranchListsItsTypesByPlatform) {
  ASSERT_NE(host, nullptr);
  h.world.unitTypes[kSampleRocketType].classBits = 0x10;
  ASSERT_FALSE(h.world.localRegion->IsUnitTypeAvailable(h.world, kSampleRocketType));
  h.ui.OpenDepartment(2, 2, 0);
  ClickOnPage("Strategic");
  EXPECT_EQ(h.ui.branchFilter, 3);
  auto& designs = dynamic_cast<Coblistbox&>(h.Object(ShownPage()->name, "DesignsByPlatform"));
  designs.SetExtraByte(5);  // platform 4 open
  EXPECT_EQ(Listed("DesignsByPlatform"), (std::vector<int32_t>{kSampleRocketType}));
  for (const char* name : {"Buildable", "Designs", "BuildableByPlatform", "DesignsByPlatform"}) {
    const bool strategic = std::string(name).ends_with("ByPlatform");
    EXPECT_EQ((h.Object(ShownPage()->name, name).state & object_state::kHidden) == 0, strategic) << name;
  }
  std::vector<int16_t> headers;
  for (const Cobjects* row = designs.FirstRow(); row != nullptr; row = row->NextSibling())
    if (row->sysUse != 0) headers.push_back(row->sysUse);
  EXPECT_EQ(headers, (std::vector<int16_t>{5}));
  ExpectPickResearched("DesignsByPlatform", kSampleRocketType, "Develop", item_kind::kUnitType);
}

// A unit of each branch bought by clicks on the designs page is built at the region's base of the
// branch (the barracks, the dockyard on the capital's shore, the airstrip; a centre such as the
// harbour is no base a purchase takes) and, after the days its building takes, is finished there:
// a base needs a place for the unit, and a unit bought where there is none is never built.
TEST_F(DepartmentScreens, AUnitOfEachBranchBoughtByClicksIsFinishedAtItsBase) {
  ASSERT_NE(host, nullptr);
  struct Purchase {
    const char* branch;
    int32_t type;
    uint16_t base;  // the structure the unit is built at
  };
  constexpr Purchase kPurchases[] = {{"Navy", 210, 21040}, {"Army", 20, 21020}, {"Air force", 110, 21030}};
  constexpr int kMostBuildingDays = 60;
  const ScopedGameFloatMode floatMode;
  RebuildUnitSchedules(h.world);
  const int local = h.world.localRegion->regionNumber;
  ManualClockMachine machine;
  ClockSettings settings;
  settings.pacing = false;
  GameClock clock(h.world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  h.ui.OpenDepartment(2, 2, 0);
  for (const Purchase& purchase : kPurchases) {
    SCOPED_TRACE(purchase.branch);
    ClickOnPage(purchase.branch);
    const std::vector<int32_t> listed = Listed("Buildable");
    ASSERT_NE(std::find(listed.begin(), listed.end(), purchase.type), listed.end()) << "not listed to build";
    PickOnPage("Buildable", purchase.type);
    h.sink.TakeCommands();
    ClickOnPage("Build");
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.code, command_code::kCreateUnit);
    EXPECT_EQ(posted[0].rec.arg1, purchase.type);
    const uint32_t hex = posted[0].rec.arg0;
    const std::optional<uint32_t> cell = h.world.map.CellIndexOf(hex);
    ASSERT_TRUE(cell);
    bool atBase = false;
    h.world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      atBase = atBase || (unit.rec.typeNumber == purchase.base && unit.rec.owner == local);
      return true;
    });
    EXPECT_TRUE(atBase) << "not built at the region's base of its branch";

    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
    // The unit made there, in the reserve and pending while it is built.
    constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;
    uint32_t id = 0;
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (unit.rec.owner == local && unit.rec.typeNumber == purchase.type && unit.Position() == hex &&
          unit.rec.confirmedOrders.word[order_word::kDeployment] == kBuilding)
        id = unit.rec.id;
      return id == 0;
    });
    ASSERT_NE(id, 0u) << "no unit being built at its base";
    auto building = [&] {
      const CUnitList* unit = h.world.FindUnitById(id);
      return unit != nullptr &&
             (unit->rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0;
    };
    int days = 1;
    while (building() && days < kMostBuildingDays) {
      ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
      ++days;
    }
    const CUnitList* unit = h.world.FindUnitById(id);
    ASSERT_NE(unit, nullptr) << "the unit was lost";
    EXPECT_FALSE(building()) << "still building after " << days << " days";
    EXPECT_GT(days, 2) << "built over days";
    EXPECT_TRUE(unit->IsLive());
    EXPECT_EQ(unit->Position(), hex) << "the finished unit left its base";
    // Finished, it waits in the reserve there, or stands on the hex when the player's build options
    // deploy it when ready.
    const uint32_t deployment = unit->rec.confirmedOrders.word[order_word::kDeployment];
    EXPECT_TRUE(deployment == order_word15::kReserve || deployment == 0) << deployment;
  }
}

// The game-file popup by clicks: a name typed and "Save" write the game under it and close the
// popup; the save picked in its list and "Load" bring that game back.
TEST_F(DepartmentScreens, TheGameFilePopupSavesAndLoadsByClicks) {
  TempFolder saves;
  RecordingGameShellPort port;
  port.saveFolder = saves.path().string() + "/";
  h.world.SetPort(&port);
  CRegion* local = h.world.localRegion;
  ASSERT_NE(local, nullptr);
  const float saved = local->State(true).budgetRates[0];

  h.OpenPopup("GAMEFILE");
  h.Edit("GAMEFILE", "Name", "Harbour");
  h.ChangeSelection("GAMEFILE", "Name");  // as each key typed tells the popup
  h.Click("GAMEFILE", "Save");
  EXPECT_TRUE(std::filesystem::exists(saves.path() / "Harbour.SAV"));
  EXPECT_FALSE(h.IsOpen("GAMEFILE")) << "the popup stayed open after the save";

  {
    std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    local->State(true).budgetRates[0] = saved + 0.25f;
  }
  h.ui.chosenGameName.clear();
  CHap& popup = h.OpenPopup("GAMEFILE");
  popup.RefreshContent();
  auto& games = dynamic_cast<Coblistbox&>(h.Object("GAMEFILE", "Games"));
  ASSERT_NE(games.FirstRow(), nullptr) << "the save is not listed";
  h.PickRow("GAMEFILE", "Games", games.FirstRow()->BoundValue());
  h.Click("GAMEFILE", "Load");
  EXPECT_FALSE(h.IsOpen("GAMEFILE"));
  ASSERT_NE(h.world.localRegion, nullptr);
  EXPECT_EQ(h.world.localRegion->State(true).budgetRates[0], saved) << "the saved game is not back";
  h.world.SetPort(nullptr);
}

// A quiet opening (the frame's start) makes the department current and shows nothing.
TEST_F(DepartmentScreens, AQuietOpeningShowsNoScreen) {
  ASSERT_NE(host, nullptr);
  h.ui.OpenDepartment(4, -1, 1);
  EXPECT_EQ(h.ui.department, 4);
  EXPECT_EQ(Shown(host), nullptr);
  h.ui.OpenDepartment(4, -1, 0);
  ASSERT_NE(Shown(host), nullptr);
  EXPECT_EQ(Shown(host)->name, "STA1");
}

// The cabinet opens over the page, in the department screen's "GAM_B3", and the page's tab goes out
// while it shows.
TEST_F(DepartmentScreens, TheCabinetOpensOverThePageAndPutsItsTabOut) {
  ASSERT_NE(host, nullptr);
  h.ui.OpenDepartment(2, 1, 0);
  CHap* department = Shown(host);
  ASSERT_NE(department, nullptr);
  Cobjects* tab = department->root->FindByName("Tab1", kUnlimitedDepth);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->state & object_state::kOn, 0u);

  Cobjects* cabinet = department->root->FindByName("Cabinet", kUnlimitedDepth);
  ASSERT_NE(cabinet, nullptr);
  department->OnObjectAction(cabinet);
  EXPECT_EQ(h.ui.cabinetOpen, 1);
  EXPECT_EQ(Shown(department->root->FindByName("GAM_B3", kUnlimitedDepth)), h.Find("CAB3"));
  EXPECT_NE(h.Find("CAB3"), nullptr);
  EXPECT_EQ(tab->state & object_state::kOn, 0u) << "the page's tab is still lit under the cabinet";
}

}  // namespace department_screens_test
