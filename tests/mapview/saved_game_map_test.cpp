// The sample game's save loaded into a fresh world, as the menu's load reads it, draws on the map
// what the game drew when it was saved: every unit's meshes and every capital's star; and the
// minimap shows each hex in the colour the map gives its owner, in the game and in its load.
#include <algorithm>
#include <string>
#include <vector>

#include "map_view_fixture.h"
#include "mapview/map_pass_draws.h"
#include "mapview/minimap_picture.h"
#include "mapview/owner_colours.h"
#include "recording_map_canvas.h"
#include "sim/saved_game_load.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/saved_game.h"

namespace saved_game_map_test {

constexpr uint32_t kShowPlaced = 1u << 21, kShowInTransit = 1u << 22;
constexpr float kStarsAndUnitsZoom = 2.0f;  // both the capitals' stars and the placed units draw
constexpr uint32_t kOverviewHexPixels = 4;

class SavedGameMap : public MapViewFixture {
 protected:
  SavedGameMap() {
    EXPECT_GE(LoadSampleGame(world), 0);
    view.canvas = &canvas;
    gui.mode = CGuiManager::kModeGame;
    Options().flagWords[1] = kShowPlaced | kShowInTransit;
  }

  // The unit pass over every hex of `drawn`.
  std::vector<MapMeshDraw> DrawnUnits(CWorld& drawn) {
    view.world = &drawn;
    view.ResetZoomLimits();
    view.zoom = kStarsAndUnitsZoom;
    view.hexX0 = view.hexY0 = 0;
    view.hexX1 = static_cast<int>(drawn.map.Width());
    view.hexY1 = static_cast<int>(drawn.map.Height());
    canvas.Clear();
    DrawUnits(view, canvas);
    return canvas.meshes;
  }

  // The save of the fixture's game loaded into `loaded`, its local region taken as a game entry
  // takes it.
  void SaveAndLoad(CWorld& loaded) {
    const std::string folder = saves.path().string() + "/";
    ASSERT_EQ(WriteSavedGame(world, "Drawn", folder), kResultOk);
    loaded.Reset();
    ASSERT_EQ(LoadSavedGame(loaded, "Drawn", folder), kResultOk);
    loaded.localRegion = loaded.PlayerRegion(loaded.gameState.localSlot);
  }

  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  TempFolder saves;
  RecordingMapCanvas canvas;
};

size_t CountSkin(const std::vector<MapMeshDraw>& draws, MeshSkin skin) {
  return static_cast<size_t>(
      std::count_if(draws.begin(), draws.end(), [&](const MapMeshDraw& d) { return d.skin == skin; }));
}

TEST_F(SavedGameMap, ALoadedGameDrawsTheUnitsAndCapitalsOfTheGameSaved) {
  const std::vector<MapMeshDraw> saved = DrawnUnits(world);
  ASSERT_GT(CountSkin(saved, MeshSkin::kPicture), 0u) << "the sample's units";
  ASSERT_GT(CountSkin(saved, MeshSkin::kStarRelation), 0u) << "the sample's capitals";

  CWorld loaded;
  SaveAndLoad(loaded);
  const std::vector<MapMeshDraw> drawn = DrawnUnits(loaded);
  ASSERT_EQ(drawn.size(), saved.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].mesh, saved[i].mesh);
    EXPECT_EQ(drawn[i].skin, saved[i].skin);
    EXPECT_EQ(drawn[i].subset, saved[i].subset);
    EXPECT_FLOAT_EQ(drawn[i].x, saved[i].x);
    EXPECT_FLOAT_EQ(drawn[i].y, saved[i].y);
    EXPECT_FLOAT_EQ(drawn[i].scale, saved[i].scale);
    EXPECT_EQ(drawn[i].colour, saved[i].colour);
  }
}

TEST_F(SavedGameMap, TheMinimapShowsEachHexInItsOwnersMapColourInTheGameAndInItsLoad) {
  CWorld loaded;
  SaveAndLoad(loaded);
  ASSERT_NE(world.localRegion, nullptr);
  ASSERT_NE(world.localRegion->regionColor, 0u) << "the sample's regions have colours of their own";
  for (CWorld* shown : {&world, &loaded}) {
    SCOPED_TRACE(shown == &world ? "the game" : "its load");
    const DeviceTexturePtr overview = DrawMapOverview(*shown);
    ASSERT_NE(overview, nullptr);
    const TextureLevel& level = overview->Level(0);
    int owned = 0;
    for (uint32_t row = 0; row < shown->map.Height(); ++row) {
      for (uint32_t column = 0; column < shown->map.Width(); ++column) {
        const uint8_t owner = shown->map.Cell(row * shown->map.Width() + column)->LoadOwner();
        if (owner == 0) continue;
        ++owned;
        const uint32_t y = row * kOverviewHexPixels + ((column & 1) ? kOverviewHexPixels / 2 : 0);
        ASSERT_EQ(level.Pixels()[y * level.width + column * kOverviewHexPixels],
                  OwnerColour(*shown, owner) | 0xFF000000u)
            << "hex " << column << ", " << row;
      }
    }
    EXPECT_GT(owned, 0);
  }
  const RegionState& capital = world.localRegion->confirmed;
  const uint32_t y = static_cast<uint32_t>(capital.capitalY) * kOverviewHexPixels +
                     ((capital.capitalX & 1) ? kOverviewHexPixels / 2 : 0);
  const DeviceTexturePtr overview = DrawMapOverview(loaded);
  const TextureLevel& level = overview->Level(0);
  EXPECT_EQ(level.Pixels()[y * level.width + static_cast<uint32_t>(capital.capitalX) * kOverviewHexPixels],
            world.localRegion->regionColor | 0xFF000000u)
      << "the local region's capital in its \"regioncolor\"";
}

}  // namespace saved_game_map_test
