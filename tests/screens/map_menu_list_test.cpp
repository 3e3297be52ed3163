// The map's popup menus: the "MENUMAP" entries of the screen's menu that apply to the selected hex,
// by the player's relation to the hex's owner, to it while a facility stands there and to the owners
// of the units seen on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gui/interface_tables.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace map_menu_list_test {

using namespace binding_world;

constexpr uint32_t kSelf = 0x100000, kAllied = 0x200000, kNeutral = 0x400000, kAtWar = 0x800000;
constexpr uint32_t kAnyOwner = kSelf | kAllied | kNeutral | kAtWar;
constexpr uint32_t kOwnRow = 0x1, kNotSelectable = 0x2, kOwnedHex = 0x40000, kPlayersHex = 0x80000;
constexpr uint32_t kFacilityAtWar = 0x8000000, kUnitsAtWar = 0x80000000;
constexpr uint32_t kFreeHex = 40;  // no owner

std::unique_ptr<CHap> RowScreen(ScreenList& screens, const char* name) {
  auto screen = std::make_unique<CHap>(screens, name);
  auto* top = new Cobbox();
  top->rect = {0, 0, 90, 10};
  top->owner.hap = screen.get();
  screen->SetRoot(top);
  return screen;
}

class MapMenuList : public BindingFixture {
 protected:
  MapMenuList() : savedMenu_(UiTables().menuMap) {
    rowScreen = RowScreen(screens, "T_ROW");
    ownRowScreen = RowScreen(screens, "T_OWNROW");
    std::vector<MenuMapRow>& menu = UiTables().menuMap;
    menu.assign(kMenuMapRowCount, {});
    const struct {
      int32_t menu;
      uint32_t flags;
    } entries[] = {
        {1, kSelf},                                 // 0
        {1, kAtWar},                                // 1
        {2, kAnyOwner},                             // 2: another menu
        {1, kAnyOwner},                             // 3
        {1, kUnitsAtWar},                           // 4
        {1, kSelf | kPlayersHex},                   // 5
        {1, kAnyOwner | kOwnedHex},                 // 6
        {1, kFacilityAtWar},                        // 7
        {1, kAnyOwner | kOwnRow | kNotSelectable},  // 8
        {1, 0},                                     // 9: asks for nothing, never shown
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
      menu[i].values[0] = entries[i].menu;
      menu[i].flags = entries[i].flags;
    }
    menu[8].name = "T_OWNROW";
    world.playerSlots[1]->working.warSet.Add(2);
    world.map.Cell(kLocalHex)->occupancy = 0x1;  // the enemy's tank stands there
    parts.structure->rec.category = 6;           // a facility on the enemy's hex
  }
  ~MapMenuList() override { UiTables().menuMap = savedMenu_; }

  // The rows' values for the hex, and which of them can be picked.
  std::vector<int32_t> Rows(const HexCell* hex, std::vector<bool>* selectable = nullptr) {
    ui.selectedHexCell = const_cast<HexCell*>(hex);
    Coblistbox& list = List();
    ui.FillMapMenuList(list, rowScreen.get(), 1);
    std::vector<int32_t> values;
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) {
      values.push_back(row->BoundValue().NumberOr(-1));
      if (selectable) selectable->push_back((row->flags & 0x200001) == 0x200001);
    }
    return values;
  }

  Coblistbox& List(int32_t display = 0) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {}, 0, display));
    list.flags = 0x200051;
    list.rect = {10, 10, 110, 110};
    list.BuildParts(100, 100);
    return list;
  }

  std::unique_ptr<CHap> rowScreen, ownRowScreen;

 private:
  std::vector<MenuMapRow> savedMenu_;
};

TEST_F(MapMenuList, EntriesFollowTheRelationsOfTheSelectedHex) {
  std::vector<bool> selectable;
  EXPECT_EQ(Rows(world.map.Cell(kLocalHex), &selectable), (std::vector<int32_t>{0, 3, 4, 6, 8}));
  EXPECT_EQ(selectable, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(Rows(world.map.Cell(kEnemyHex)), (std::vector<int32_t>{1, 3, 6, 7, 8}));
  EXPECT_EQ(Rows(world.map.Cell(kFreeHex)), (std::vector<int32_t>{3, 8}));
  EXPECT_TRUE(Rows(nullptr).empty());  // no hex selected

  world.playerSlots[1]->status = region_status::kActiveHuman;  // the player's own hex is a player's
  EXPECT_EQ(Rows(world.map.Cell(kLocalHex)), (std::vector<int32_t>{0, 3, 4, 5, 6, 8}));
}

// The listed entries' actions become the popup-menu table's rows, which the menu's relay runs; the
// rows of entries not listed run nothing.
TEST_F(MapMenuList, TheListedEntriesFillThePopupMenuTable) {
  std::vector<MenuMapRow>& menu = UiTables().menuMap;
  menu[3].values[MenuMapRow::kAction] = 2173;
  menu[3].values[MenuMapRow::kActionValue] = 1;
  menu[2].values[MenuMapRow::kAction] = 2173;  // another menu's entry
  ui.popupMenuRows = {{14, 0}};
  Rows(world.map.Cell(kFreeHex));
  ASSERT_EQ(ui.popupMenuRows.size(), menu.size());
  EXPECT_EQ(ui.popupMenuRows[3].action, 2173);
  EXPECT_EQ(ui.popupMenuRows[3].value, 1);
  EXPECT_EQ(ui.popupMenuRows[0].action, 0);
  EXPECT_EQ(ui.popupMenuRows[2].action, 0);
}

TEST_F(MapMenuList, AnEnemyUnitNotSeenUnderFogOfWarOffersNothing) {
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  EXPECT_EQ(Rows(world.map.Cell(kLocalHex)), (std::vector<int32_t>{0, 3, 6, 8}));
  parts.enemyUnit->rec.spotted.Add(1);
  EXPECT_EQ(Rows(world.map.Cell(kLocalHex)), (std::vector<int32_t>{0, 3, 4, 6, 8}));
}

// The menu's list: the screen's open parameter names the menu, the list's own text the row screen.
TEST_F(MapMenuList, TheMenusListShowsTheEntriesOfTheScreensMenu) {
  Coblistbox& list = List(19);
  list.SetUserText("T_ROW");
  panel->openParam = BindingValue::Number(1);
  ui.selectedHexCell = world.map.Cell(kFreeHex);
  panel->RefreshObjectContent(&list);
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.FirstRow()->BoundValue(), BindingValue::Number(3));
  EXPECT_EQ(list.FirstRow()->NextSibling()->BoundValue(), BindingValue::Number(8));
}

}  // namespace map_menu_list_test
