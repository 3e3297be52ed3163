// A unit keeps every route it owns through a save, a finished one and a spent return route too:
// whether a unit has a route steers its orders, so a loaded game that lost one parts from the game
// that never saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "sim/saved_game_load.h"
#include "support/sample_world.h"
#include "units/unit_order_setters.h"
#include "world/saved_game.h"
#include "world/unit_order_bits.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace unit_route_save_test {

using namespace sample_world;

struct RouteCase {
  const char* name;
  int slot;
  uint32_t flags;
};

// The arrival leaves both: a plain route finished at its goal, a return route finished and let go.
constexpr RouteCase kRoutes[] = {
    {"a finished route", 0, path_flags::kReset | path_flags::kFinished},
    {"a spent return route", 1, path_flags::kFinished},
};

TEST(UnitRouteSave, ALoadedUnitKeepsItsSpentRoutesAndConfirmsItsSpeedAsTheGameThatSaved) {
  for (const RouteCase& route : kRoutes) {
    SCOPED_TRACE(route.name);
    CWorld world;
    BuildSampleWorld(world);
    world.unitTypes[3].speed = 40;
    CUnitList& unit = *world.FindUnitById(kCarrierId);
    auto& path = unit.paths[route.slot];
    if (!path) path = std::make_unique<CUnitPath>();
    path->head.start = kHarbourCell;
    path->head.goal = 20;
    path->head.flags = route.flags;

    std::vector<uint8_t> file;
    ASSERT_EQ(BuildSavedGame(world, file), kResultOk);
    CWorld loaded;
    loaded.Reset();
    ASSERT_EQ(LoadSavedGameImage(loaded, file, {}, false), kResultOk);
    CUnitList& twin = *loaded.FindUnitById(kCarrierId);
    ASSERT_NE(twin.paths[route.slot], nullptr);
    EXPECT_TRUE(std::ranges::equal(twin.paths[route.slot]->Bytes(), path->Bytes()));

    // A speed confirmation recomputes the speed of a unit that has a route.
    for (CWorld* game : {&world, &loaded}) {
      CUnitList& carrier = *game->FindUnitById(kCarrierId);
      StoreOrderWord(carrier.rec.confirmedOrders, order_word::kSettings, 0);
      ConfirmSpeed(*game, carrier, true);
    }
    EXPECT_GT(unit.rec.tickSpeed, 0.0f);
    EXPECT_EQ(twin.rec.tickSpeed, unit.rec.tickSpeed);
    EXPECT_EQ(FirstDifference(BuildWorldDigest(world), BuildWorldDigest(loaded)), "");
  }
}

}  // namespace unit_route_save_test
