// The bar of the regions at a sphere band or above (2098): regions without a parent only.
#include <gtest/gtest.h>

#include <climits>

#include "binding_fixture.h"
#include "gui/ob_slide_bar.h"
#include "world/region.h"

namespace level_histogram_display_test {

class LevelHistogram : public BindingFixture {
 protected:
  LevelHistogram() {
    // Regions 2 and 4 have parents and are not counted; 1 is at band 4, 3 at band 2.
    world.PlayerRegion(1)->sphere = 0.7f;
    world.PlayerRegion(3)->sphere = 0.0f;
    world.PlayerRegion(2)->sphere = 0.7f;
  }
  Cobslidebar& Bar(int32_t from) {
    auto& bar = static_cast<Cobslidebar&>(Add(gui_type::kSlideBar, {}, from, 2098));
    panel->RefreshObjectContent(&bar);
    return bar;
  }
};

TEST_F(LevelHistogram, TheShareAtABandOrAboveOfTheRegionsWithoutAParent) {
  struct Case {
    int32_t from;
    float share;
    int32_t style;
  };
  const Case cases[] = {{0, 1.0f, 105}, {3, 0.5f, 108},  {4, 0.5f, 109},
                        {5, 0.0f, 110}, {-2, 1.0f, 103}, {INT_MAX, 0.0f, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from);
    const Cobslidebar& bar = Bar(c.from);
    EXPECT_EQ(bar.iMax, 2);
    EXPECT_FLOAT_EQ(bar.position, c.share);
    EXPECT_FLOAT_EQ(bar.tabSize, c.share);
    EXPECT_EQ(bar.style, c.style);
  }
}

}  // namespace level_histogram_display_test
