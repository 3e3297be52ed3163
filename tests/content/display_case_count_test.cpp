// The display ids that the screens of content/ bind and that the content refresh has no case for.
// The screen builder refreshes its own panels by field, not by display id, and the objects that
// the state refresh lays out inside their parents (or fits to the screen's text) take no content
// case: neither is counted. The test prints the count and the ids; every one must have its case.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "gui/gui_manager.h"
#include "gui/hap_builder.h"
#include "gui/hap_files.h"
#include "gui/object_placement.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/display_call.h"

namespace display_case_count_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;
constexpr int32_t kFitToOpenText = 6;  // the tooltip's text, sized by the state refresh

bool LeftToTheStateRefresh(int32_t id) { return IsPlacementId(id) || id == kFitToOpenText; }

TEST(DisplayCaseCount, EveryDisplayIdTheContentBindsHasItsCase) {
  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  CGuiManager gui;
  screens.host = &gui;
  gui.screens = &screens;

  std::set<int32_t> bound;
  for (const auto& entry : fs::directory_iterator(kContent / "HAPS")) {
    if (entry.path().extension() != ".HAPX") continue;
    const std::string name = entry.path().stem().string();
    if (name == CHbuilder::kScreenName) continue;
    CHap* screen = FindHap(screens, name);
    ASSERT_NE(screen, nullptr) << name;
    ASSERT_NE(screen->root, nullptr) << name;
    ForEachStoredObject(*screen->root, [&](Cobjects& object) {
      if (object.data >= 0 && object.data <= kLastDisplayId && !LeftToTheStateRefresh(object.data))
        bound.insert(object.data);
    });
  }

  std::set<int32_t> missing;
  for (const int32_t id : bound)
    if (FindDisplayCase(id) == nullptr) missing.insert(id);
  std::string ids;
  for (const int32_t id : missing) ids += " " + std::to_string(id);
  std::printf("display ids bound by the content: %zu; without a case: %zu:%s\n", bound.size(), missing.size(),
              ids.c_str());
  EXPECT_TRUE(missing.empty()) << "display ids without a case:" << ids;
}

}  // namespace display_case_count_test
