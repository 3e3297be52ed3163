// The single-player lobby's attitude choice, as the content builds it: picking an entry stores an
// attitude of its band (left, centre, right) in the session settings, one entry on at a time, and
// the game's set-up gives the player's region that attitude and band. With none picked the region
// keeps its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/gui_object.h"
#include "regions/region_player_settings.h"
#include "shell_support/screen_harness.h"
#include "sim/session_setup.h"
#include "world/region.h"

namespace lobby_attitude_test {

namespace fs = std::filesystem;

TEST(LobbyAttitude, ThePickedBandIsThePlayersRegionsAtTheGamesSetUp) {
  constexpr uint8_t kOwnBand = 4;  // a band no attitude gives: the region's own, kept or not
  constexpr float kOwnAttitude = 0.25f;
  const struct {
    const char* pick;
    int band;
  } cases[] = {{nullptr, kOwnBand}, {"Attitude0", 0}, {"Attitude1", 1}, {"Attitude2", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick != nullptr ? c.pick : "none");
    ScreenHarness h;
    fs::copy_file(fs::path(VT_SOURCE_CONTENT_DIR) / "HAPS" / "LOB_SCN.HAPX", h.folder.path() / "LOB_SCN.HAPX");
    h.Open("LOB_SCN");
    CRegion& local = *h.world.localRegion;
    local.band = kOwnBand;
    local.attitude = kOwnAttitude;
    // A pick after another: the last one counts.
    if (c.pick != nullptr) {
      h.Click("LOB_SCN", c.band == 0 ? "Attitude2" : "Attitude0");
      h.Click("LOB_SCN", c.pick);
    }
    for (int band = 0; band < 3; ++band)
      EXPECT_EQ(Cobjects::IsChecked(&h.Object("LOB_SCN", "Attitude" + std::to_string(band))), band == c.band) << band;
    EXPECT_EQ(h.world.sessionSettings.startAttitude.has_value(), c.pick != nullptr);

    ApplySessionSetUp(h.world);
    EXPECT_EQ(local.band, c.band);
    if (c.pick == nullptr)
      EXPECT_EQ(local.attitude, kOwnAttitude);
    else
      EXPECT_EQ(BandOfAttitude(local.attitude), c.band);
  }
}

}  // namespace lobby_attitude_test
