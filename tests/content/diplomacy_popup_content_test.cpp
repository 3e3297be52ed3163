// The content's diplomacy popup over the sample world: its tension gauge shows how tense the nation
// dealt with is toward the player's, as a level on its bar.
#include <gtest/gtest.h>

#include "gui/hap_files.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"
#include "shell_support/sample_content_screens.h"
#include "world/region.h"

namespace diplomacy_popup_content_test {

TEST(DiplomacyPopupContent, TheTensionGaugeShowsTheNationsTensionTowardThePlayer) {
  SampleContentScreens rig;
  ASSERT_TRUE(rig.ok);
  constexpr int kOther = 3;
  CRegion& local = *rig.world.localRegion;
  CRegion& other = *rig.world.PlayerRegion(kOther);
  other.opinion[local.regionNumber] = 0;
  other.regard[local.regionNumber] = 0;
  other.sphere = local.sphere;
  other.govType = local.govType;
  rig.ui.focusRegion = kOther;
  CHap* popup = FindHap(rig.screens, "POP_DIP");
  ASSERT_NE(popup, nullptr);
  auto* gauge = dynamic_cast<Cobslidebar*>(popup->root->FindByName("Tension", kUnlimitedDepth));
  ASSERT_NE(gauge, nullptr);

  for (const float tension : {0.5f, 0.25f}) {
    other.tension[local.regionNumber] = tension;
    popup->RefreshContent();
    EXPECT_EQ(gauge->state & object_state::kHidden, 0u);
    EXPECT_NEAR(gauge->position, 0.4f * tension, 1e-5f) << "four tenths of the tension on a scale of 1";
  }
}

}  // namespace diplomacy_popup_content_test
