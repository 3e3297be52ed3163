#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gfx/texture.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/lobby_display_cases.h"
#include "support/recording_game_shell_port.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/region.h"

namespace lobby_display_cases_test {

// The scenario folders and the credits are found from the current folder, as the program's data
// files are (ScopedCurrentFolder).
class LobbyFileLists : public BindingFixture {
 protected:
  LobbyFileLists() {
    port.saveFolder = saves.path().string() + "\\";  // a game path, as the program names it
    world.SetPort(&port);
    header.SetRoot(new Cobjects());
  }
  ~LobbyFileLists() override { world.SetPort(nullptr); }

  Coblistbox& List(int32_t display) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, 0}, 0, display));
    list.flags = 0x200051;
    list.BuildParts(200, 100);
    list.headerScreen = &header;
    return list;
  }
  // Each row as "<value> <shown text> <user text>", headers as "header <value>".
  static std::vector<std::string> Rows(const Coblistbox& list) {
    std::vector<std::string> rows;
    for (Cobjects* row = list.FirstRow(); row; row = row->NextSibling()) {
      const int32_t value = row->BoundValue().NumberOr(-99);
      if (row->sysUse != 0) {
        rows.push_back("header " + std::to_string(value));
        continue;
      }
      rows.push_back(std::to_string(value) + " " + static_cast<Cobstring*>(row)->GetText() + " " +
                     std::string(row->UserText()));
    }
    return rows;
  }
  std::vector<std::string> Refresh(Coblistbox& list) {
    panel->RefreshObjectContent(&list);
    return Rows(list);
  }

  TempFolder saves;
  TempFolder game;
  RecordingGameShellPort port;
  CHap header{screens, "HEADER"};
};

TEST_F(LobbyFileLists, SavedGamesAreSortedByNameWithoutTheirExtension) {
  saves.Write("zeta.SAV", "x");
  saves.Write("Alpha.sav", "x");
  saves.Write("beta.SAV", "x");
  saves.Write("notes.txt", "x");
  saves.Write("folder.SAV/inner.SAV", "x");
  saves.Write("MULTIPLAYER/Duel.SAV", "x");
  Coblistbox& list = List(1523);
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"1 Alpha Alpha.sav", "2 beta beta.SAV", "3 zeta zeta.SAV"}));
  // The refill keeps the row picked.
  list.SelectRowByValue(BindingValue::Number(2), false, false, false, false);
  Refresh(list);
  EXPECT_EQ(list.GetSelectedData(), BindingValue::Number(2));

  // In a multiplayer session only the "Multiplayer\\" folder, whatever its case on the disk.
  world.Net().multiplayer = true;
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"1 Duel Duel.SAV"}));
  world.Net().multiplayer = false;
}

TEST_F(LobbyFileLists, AMissingSaveFolderListsNothing) {
  port.saveFolder = (saves.path() / "gone").string() + "/";
  Coblistbox& list = List(1523);
  EXPECT_TRUE(Refresh(list).empty());
  world.Net().multiplayer = true;
  EXPECT_TRUE(Refresh(list).empty());
  world.Net().multiplayer = false;
}

TEST_F(LobbyFileLists, ScenarioGroupsListTheOpenGroupsFilesAndNeverAHeaderForGroup1) {
  game.Write("Scenario/Marrowsea.Scenario", "x");
  game.Write("Scenario/Archipelago.SCENARIO", "x");
  game.Write("custom/Mine.scenario", "x");
  game.Write("Campaign/First.Scenario", "x");
  const ScopedCurrentFolder inGame(game.path());
  Coblistbox& list = List(1534);

  // The first refresh opens group 1: the scenarios.
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"header 0", "2 Archipelago Archipelago.SCENARIO",
                                                     "3 Marrowsea Marrowsea.Scenario", "header 2"}));
  EXPECT_EQ(ui.scenarioGroup, 0);

  list.SetExtraByte(3);
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"header 0", "header 2", "3 Mine Mine.scenario"}));
  EXPECT_EQ(ui.scenarioGroup, 2);

  // Kind 1: the campaign's folder, no headers.
  ui.scenarioKind = 1;
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"1 First First.Scenario"}));
}

// A folder without scenarios (or none at all) says so on a row that takes no click.
TEST_F(LobbyFileLists, AnEmptyScenarioFolderSaysSoOnARowNobodyCanPick) {
  game.Write("Scenario/notes.txt", "x");
  const ScopedCurrentFolder inGame(game.path());
  Coblistbox& list = List(1534);
  const std::string none = std::string("0 ") + kNoScenarioText + " ";
  EXPECT_EQ(Refresh(list), (std::vector<std::string>{"header 0", none, "header 2"}));
  const Cobjects* row = list.FirstRow()->NextSibling();
  EXPECT_EQ(row->flags & (object_flags::kClickable | object_flags::kActionOnClick), 0u);
  // Kind 3 names "MULTIPLAYER\\", which this tree lacks.
  ui.scenarioKind = 3;
  EXPECT_EQ(Refresh(list), std::vector<std::string>{none});
}

TEST_F(LobbyFileLists, AClientsScenarioRowsCannotBePicked) {
  game.Write("MULTIPLAYER/Duel.Scenario", "x");
  const ScopedCurrentFolder inGame(game.path());
  Coblistbox& list = List(1534);
  ui.scenarioKind = 3;
  world.Net().multiplayer = true;
  for (const bool host : {true, false}) {
    world.Net().isHost = host;
    Refresh(list);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ((list.FirstRow()->flags & object_flags::kClickable) != 0, host);
  }
  world.Net() = NetworkRole{};
}

TEST_F(LobbyFileLists, CreditsOfAMissingFileAreEmpty) {
  const ScopedCurrentFolder inGame(game.path());
  auto& words = static_cast<Cobwordlist&>(Add(gui_type::kWordList, {0, 0, 0, 0}, 0, 1598));
  words.BuildParts(200, 100);
  words.SetText("stale", 0, false);
  panel->RefreshObjectContent(&words);
  EXPECT_EQ(words.text, "");
}

TEST_F(LobbyFileLists, ThePortraitKeepsOneTextureAcrossRefreshes) {
  const ScopedCurrentFolder inGame(game.path());
  auto& first = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {0, 0, 0, 0}, 0, 1571));
  auto& second = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {0, 0, 0, 0}, 0, 1571));
  panel->RefreshObjectContent(&first);
  panel->RefreshObjectContent(&second);
  ASSERT_NE(first.textureOverrides[0], nullptr);
  EXPECT_EQ(first.textureOverrides[0], second.textureOverrides[0]);
  ASSERT_NE(*first.textureOverrides[0], nullptr);
  EXPECT_EQ((*first.textureOverrides[0])->name, "Graphics\\People\\pic20000.png");
}

}  // namespace lobby_display_cases_test

namespace lobby_display_cases_test {

using NationNames = BindingFixture;

// The lobby's nation rows show their region's name, and the chosen nation the focus region's (none
// before a pick).
TEST_F(NationNames, RowsAndTheChosenNationShowTheirRegionsNames) {
  const auto text = [&](int32_t display) {
    auto& label = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, 0, display));
    label.text.length = 40;
    label.SetText("before", false);
    panel->RefreshObjectContent(&label);
    return label.GetText();
  };
  EXPECT_EQ(text(102), world.localRegion->GetName(world));
  ui.focusRegion = 3;
  EXPECT_EQ(text(2413), world.PlayerRegion(3)->GetName(world));
  EXPECT_NE(text(2413), text(102));
  ui.focusRegion = 0;  // nothing picked yet: not the unclaimed lands' name
  EXPECT_EQ(text(2413), "");
}

}  // namespace lobby_display_cases_test
