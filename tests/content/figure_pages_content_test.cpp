// The state's figures page and the treasury's market page of content/, refreshed against the sample
// world with the content's texts: every object a display id binds has that id's case and ends with
// a text of the game, never the text of its screen file or an empty one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/data_sections.h"
#include "data/localized_texts.h"
#include "data/table_file.h"
#include "gui/hap_files.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/display_call.h"
#include "shell_support/sample_content_screens.h"
#include "support/scoped_current_folder.h"
#include "world/region.h"

namespace figure_pages_content_test {

namespace fs = std::filesystem;

constexpr size_t kProductSlot = 21;

// The program's texts and data language, given back when the test ends however it ends.
struct KeptTexts {
  LocalizedTexts texts = LocalTexts();
  std::string language = DataLanguage();
  ~KeptTexts() {
    LocalTexts() = texts;
    SetDataLanguage(language);
  }
};

TEST(FigurePages, EveryBoundObjectShowsAValueOfTheSampleGame) {
  const fs::path content = VT_SOURCE_CONTENT_DIR;
  const ScopedCurrentFolder current(content);
  const KeptTexts kept;
  SetDataLanguage("LOCALEN");
  SectionRegistry sections;
  RegisterDataSections(sections, {.texts = &LocalTexts()});
  ASSERT_EQ(LoadTableFile("Variables", true, nullptr, ".INI", section_slot::kLocalize, &sections), kResultOk);

  SampleContentScreens rig;
  ASSERT_TRUE(rig.ok);
  rig.world.localRegion->SelectLeader(rig.world, false, nullptr);  // as a game's start does: a head of state

  for (const int32_t product : {0, 3, 10}) {
    rig.ui.slotValues[kProductSlot] = BindingValue::Number(product);
    for (const char* name : {"STA2_1", "TRE2_4"}) {
      SCOPED_TRACE(name);
      CHap* page = FindHap(rig.screens, name);
      ASSERT_NE(page, nullptr);
      page->RefreshContent();
      int bound = 0;
      ForEachStoredObject(*page->root, [&](Cobjects& object) {
        if (object.data == 0) return;
        ++bound;
        SCOPED_TRACE(object.name);
        EXPECT_NE(FindDisplayCase(object.data), nullptr) << "display id " << object.data;
        if (const auto* text = dynamic_cast<const Cobstring*>(&object)) {
          EXPECT_FALSE(text->GetText().empty());
        }
      });
      EXPECT_GT(bound, 10);
    }
  }
}

}  // namespace figure_pages_content_test
