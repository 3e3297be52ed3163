// The state's figures page and the treasury's market page of content/, refreshed against the sample
// world with the content's texts: every object a display id binds has that id's case and ends with
// a text of the game, never the text of its screen file or an empty one.
#include <gtest/gtest.h>

#include <string>

#include "data/localized_texts.h"
#include "gui/hap_files.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/display_call.h"
#include "shell_support/content_texts_scope.h"
#include "shell_support/sample_content_screens.h"
#include "world/region.h"

namespace figure_pages_content_test {

constexpr size_t kProductSlot = 21;

TEST(FigurePages, EveryBoundObjectShowsAValueOfTheSampleGame) {
  const ContentTextsScope texts;
  ASSERT_TRUE(texts.loaded);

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
