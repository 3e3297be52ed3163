/*
 * Checks that GetPoliticBand puts values below -0.4 in band 0, above 0.4 in band 2, and both
 * limits and a NaN in band 1.
 */
#include "regions/politic_band.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/region.h"

namespace politic_band_test {

TEST(PoliticBand, ThreeBandsSplitAtMinusAndPlus0Point4) {
  const struct {
    float politic;
    int band;
  } cases[] = {{-1.0f, 0}, {-0.41f, 0}, {-0.4f, 1}, {0.0f, 1}, {0.4f, 1}, {0.41f, 2}, {std::nanf(""), 1}};
  CRegion region;
  for (const auto& c : cases) {
    region.politic = c.politic;
    EXPECT_EQ(GetPoliticBand(region), c.band) << c.politic;
  }
}

}  // namespace politic_band_test
