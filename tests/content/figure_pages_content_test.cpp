// The state's figures page and the treasury's market page of content/, refreshed against the sample
// world with the content's texts: every object a display id binds has that id's case and ends with
// a text of the game, never the text of its screen file or an empty one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/data_sections.h"
#include "data/localized_texts.h"
#include "data/table_file.h"
#include "gui/gui_manager.h"
#include "gui/hap_files.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "shell_support/recording_gui_services.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "world/region.h"
#include "world/world.h"

namespace figure_pages_content_test {

namespace fs = std::filesystem;

constexpr size_t kProductSlot = 21;

TEST(FigurePages, EveryBoundObjectShowsAValueOfTheSampleGame) {
  const fs::path content = VT_SOURCE_CONTENT_DIR;
  const ScopedCurrentFolder current(content);
  const std::string language = DataLanguage();
  SetDataLanguage("LOCALEN");
  const LocalizedTexts saved = LocalTexts();
  SectionRegistry sections;
  RegisterDataSections(sections, {.texts = &LocalTexts()});
  ASSERT_EQ(LoadTableFile("Variables", true, nullptr, ".INI", section_slot::kLocalize, &sections), kResultOk);

  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  world.gameState.localSlot = 1;
  world.localRegion = world.PlayerRegion(1);
  ASSERT_NE(world.localRegion, nullptr);
  world.localRegion->SelectLeader(world, false, nullptr);  // as a game's start does: a head of state
  ScreenList screens;
  screens.folder = (content / "HAPS").string() + "/";
  RecordingGuiServices out;
  CGuiManager gui;
  screens.host = &gui;
  gui.screens = &screens;
  gui.services = &out;
  CGameInterface ui(&screens);
  const GameInterfaceScope installed(ui);
  ui.gui = &gui;
  ui.world = &world;

  for (const int32_t product : {0, 3, 10}) {
    ui.slotValues[kProductSlot] = BindingValue::Number(product);
    for (const char* name : {"STA2_1", "TRE2_4"}) {
      SCOPED_TRACE(name);
      CHap* page = FindHap(screens, name);
      ASSERT_NE(page, nullptr);
      page->RefreshContent();
      int bound = 0;
      ForEachStoredObject(*page->root, [&](Cobjects& object) {
        if (object.data == 0) return;
        ++bound;
        SCOPED_TRACE(object.name);
        EXPECT_NE(FindDisplayCase(object.data), nullptr) << "display id " << object.data;
        if (const auto* text = dynamic_cast<const Cobstring*>(&object)) EXPECT_FALSE(text->GetText().empty());
      });
      EXPECT_GT(bound, 10);
    }
  }
  LocalTexts() = saved;
  SetDataLanguage(language);
}

}  // namespace figure_pages_content_test
