// A game saved while a removed unit's record waits for the reclaim point: the file holds no trace of
// it, the links that named it read back as none, and freeing it changes nothing the machines compare.
#include <gtest/gtest.h>

#include <vector>

#include "sim/saved_game_load.h"
#include "support/sample_world.h"
#include "units/unit_removal.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace unit_removal_save_test {

using namespace sample_world;

TEST(UnitRemovalSave, ADeadRecordAwaitingReclaimIsNeitherSavedNorCompared) {
  CWorld world;
  BuildSampleWorld(world);
  CUnitList& enemy = *world.FindUnitById(kEnemyId);
  enemy.rec.stackNext = 0;  // the sample links the carrier there only to store a link; it goes alone
  const size_t before = world.UnitCount();
  ASSERT_EQ(RemoveUnitFromGame(world, enemy, false), 1);
  ASSERT_EQ(world.UnitCount(), before) << "pending reclaim";

  std::vector<uint8_t> file;
  ASSERT_EQ(BuildSavedGame(world, file), kResultOk);
  CWorld loaded;
  loaded.Reset();
  ASSERT_EQ(LoadSavedGameImage(loaded, file, {}, false), kResultOk);
  EXPECT_EQ(loaded.UnitCount(), before - 1);
  EXPECT_EQ(loaded.FindUnitById(kEnemyId), nullptr);
  const CUnitList* carrier = loaded.FindUnitById(kCarrierId);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->rec.targetUnit, 0u) << "the carrier's target was the dead unit";

  const WorldDigest pending = BuildWorldDigest(world);
  EXPECT_EQ(world.ReclaimDeadUnits(), 1u);
  EXPECT_EQ(world.UnitCount(), before - 1);
  EXPECT_EQ(BuildWorldDigest(world).bytes, pending.bytes);
}

}  // namespace unit_removal_save_test
