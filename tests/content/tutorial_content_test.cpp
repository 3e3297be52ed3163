// The project's own tutorial, as the program reads it: the menu's tutorial list names its chapters;
// every click a step waits for is one an object of the game's frame answers; the tutorial's game
// loads from "Cache\\", played as Calvessa, before the tutorial's closing date.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/section_registry.h"
#include "data/table_file.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/tutorial_start.h"
#include "screens/game_interface.h"
#include "screens/tutorial.h"
#include "sim/saved_game_load.h"
#include "support/scoped_current_folder.h"
#include "world/region.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace tutorial_content_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;

// The section registry writes into UiTables(), which outlives the fixture, so the tables are
// emptied before each test and put back afterwards: no chapters, and kTutorialTextCount blank text
// rows. Without this a later test in the same process would find this one's chapters and texts.
class TutorialContent : public testing::Test {
 protected:
  TutorialContent() {
    RegisterInterfaceSections(sections_, {.tables = &UiTables()});
    UiTables().tutorial.Clear();
  }
  ~TutorialContent() override {
    UiTables().tutorial.Clear();
    UiTables().tutorialTexts.assign(kTutorialTextCount, TutorialTextRow{});
  }
  ResultCode LoadTutorials() { return LoadTableFile("Tutorials", false, "Tutorials\\", ".INI", 0, &sections_); }

  ScopedCurrentFolder current_{kContent};

 private:
  SectionRegistry sections_;
};

// Every object of the subtree with an action, as (action, value).
void CollectClicks(Cobjects& object, std::set<std::pair<int32_t, int32_t>>& clicks) {
  // Action 0 means that a click does nothing, so such objects are left out, but their children are
  // still visited. The set folds objects that carry the same pair into one entry.
  if (object.action != 0) clicks.insert({object.action, object.udef});
  for (Cobjects* child = object.FirstChild(); child != nullptr; child = child->NextSibling())
    CollectClicks(*child, clicks);
}

TEST_F(TutorialContent, TheMenuListsTheChaptersWhoseAwaitedClicksTheGameFrameAnswers) {
  // The list and the step checks below both read what this load puts into UiTables().
  ASSERT_EQ(LoadTutorials(), kResultOk);
  Coblistbox list;
  GameInterface().FillTutorialList(list);
  std::vector<std::string> titles;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    titles.push_back(static_cast<Cobstring*>(row)->GetText());
  EXPECT_EQ(titles, (std::vector<std::string>{"The map and the clock", "Your nation"}));

  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  CHap* frame = FindHap(screens, "GAM_ROOT");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->root->FindByName(kTutorialFrameName, -1), nullptr);
  std::set<std::pair<int32_t, int32_t>> clicks;
  CollectClicks(*frame->root, clicks);
  for (int chapter = 1; chapter <= 2; ++chapter) {
    int steps = 0;
    for (const CLListItem* item = UiTables().tutorial.Chapter(chapter)->first; item != nullptr; item = item->next) {
      const auto& step = static_cast<const CTutorial&>(*item);
      // The step is counted inside the trace message, so taking the trace away would leave steps
      // at 0 and fail the check after the loop.
      SCOPED_TRACE(testing::Message() << "chapter " << chapter << " step " << steps++);
      // The cast turns a negative row number into a very large one, so the single upper bound
      // refuses it too before the row is indexed.
      const auto text = static_cast<size_t>(step.values[kTutorialTextColumn]);
      ASSERT_LT(text, UiTables().tutorialTexts.size());
      EXPECT_FALSE(UiTables().tutorialTexts[text].texts[0].empty());
      EXPECT_FALSE(UiTables().tutorialTexts[text].texts[1].empty());
      const int32_t action = step.values[kTutorialActionColumn];
      // A step with action 0 waits for no click. Otherwise action and value must match on the same
      // object: a step waiting for (680, 3) is not answered by an object carrying (680, 4).
      if (action != 0) {
        EXPECT_TRUE(clicks.count({action, step.values[kTutorialValueColumn]})) << action;
      }
    }
    // A chapter without steps would pass the loop unchecked, so each must have at least two.
    EXPECT_GT(steps, 1);
  }
}

TEST_F(TutorialContent, TheTutorialsGameLoadsFromTheCacheBeforeItsClosingDate) {
  CWorld world;
  world.Reset();
  ASSERT_EQ(LoadSavedGame(world, kTutorialGameName, kSavedGameCacheFolder), kResultOk);
  // The comparison is strict: a game saved on the closing day itself fails.
  EXPECT_LT(world.gameState.currentDay, kTutorialClosingDay);
  const CRegion* local = world.PlayerRegion(world.gameState.localSlot);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->regionId, 10) << "Calvessa";
}

}  // namespace tutorial_content_test
