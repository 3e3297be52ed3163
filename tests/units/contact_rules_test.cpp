// Who counts as an enemy of a unit at a place and who knows of a unit: the relations of the two
// owners, the regions holding the two hexes and their controlling regions, act-for partners, and
// guarded ground without passage.
#include "units/contact_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/movement_world.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace contact_rules_test {

using namespace movement_world;

// These numbers are used as slot numbers and as hex owners. Region ids are a separate series, 100
// higher for the two regions added here, so region 4 has id 104.
constexpr int kA = 1, kB = 2, kHolder = 3, kParent = 4;
// The first two are bits of a region's sharingFlags, while the exemption is a bit in the flags of
// a single unit.
constexpr uint32_t kGuardsTerritory = 0x8;
constexpr uint32_t kPassageRules = 0x20;
constexpr uint32_t kExemptFromTrespass = 0x400000;
const uint32_t kActorHex = Hex(2, 2);
const uint32_t kCandidateHex = Hex(3, 2);

// The movement world with regions 3 and 4 added (ids 103 and 104), every hex held by region 1 (A),
// and a unit of region 2 (B) on the candidate's hex.
struct ContactWorld {
  ContactWorld() {
    Build(world);
    for (int number : {kHolder, kParent}) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      region->regionId = static_cast<uint16_t>(100 + number);
      // The world takes over the record, and the slot keeps what SetRegionRecord returns, so the
      // local pointer is empty afterwards.
      world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = kParent;
    candidate = &AddInfantry(world, 0x02800001, kB, kCandidateHex);
  }

  // Dereferences without a check, so the number must belong to a region that exists, here 1 to 4.
  CRegion& R(int number) { return *world.PlayerRegion(number); }
  // Each region keeps its own set of enemies, so a war is entered on both sides. A one-sided entry
  // would make the result depend on whose record the rule reads.
  void War(int x, int y) {
    R(x).confirmed.warSet.Add(y);
    R(y).confirmed.warSet.Add(x);
  }
  void Ally(int x, int y) {
    R(x).confirmed.alliedSet.Add(y);
    R(y).confirmed.alliedSet.Add(x);
  }
  // Changes the holder of one hex and leaves all relations alone. Owner 0 makes the hex unowned
  // land.
  void Hold(uint32_t hex, int owner) { world.map.CellAt(hex)->owner = static_cast<uint8_t>(owner); }

  CWorld world;
  CUnitList* candidate = nullptr;
};

// Inheriting the world gives each test its own copy through the fixture, while the table test can
// still build a separate ContactWorld for every row.
class ContactRules : public ::testing::Test, public ContactWorld {};

struct HostilityCase {
  const char* name;
  // Receives a newly built world, so a row states just its difference from neutral owners with
  // both hexes held by A.
  std::function<void(ContactWorld&)> setUp;
  bool enemy;
};

TEST_F(ContactRules, ContactHostilityFollowsTheOwnersTheHexHoldersAndGuardedGround) {
  const HostilityCase cases[] = {
      {"neutral owners on the actor's ground, unguarded", [](ContactWorld&) {}, false},
      {"at war", [](ContactWorld& t) { t.War(kA, kB); }, true},
      {"allied and neither at war", [](ContactWorld& t) { t.Ally(kA, kB); }, false},
      {"the actor's hex held by an ally at war with B",
       [](ContactWorld& t) {
         // A and B stay neutral in this row. The hostility has to come from the holder of the
         // actor's hex, and it counts because that holder is A's ally.
         t.Hold(kActorHex, kHolder);
         t.Ally(kA, kHolder);
         t.War(kHolder, kB);
       },
       true},
      {"the actor's hex held by a neutral at war with B",
       [](ContactWorld& t) {
         t.Hold(kActorHex, kHolder);
         // The same war as in the row above without the alliance, which shows that holding the hex
         // is not enough to pass a war on to A.
         t.War(kHolder, kB);
       },
       false},
      {"the actor's hex held by an act-for partner at war with B",
       [](ContactWorld& t) {
         t.Hold(kActorHex, kHolder);
         // Entered in A's record alone and without an alliance, so the act-for relation by itself
         // is enough to carry the holder's war over to A.
         t.R(kA).confirmed.treatySets[10].Add(kHolder);
         t.War(kHolder, kB);
       },
       true},
      {"the actor's hex held by a region whose allied parent is at war with B",
       [](ContactWorld& t) {
         t.Hold(kActorHex, kHolder);
         // parentRegion takes a region id, 104, not the slot number 4. The holder has no relations
         // of its own here, so both the alliance and the war must be found through its parent.
         t.R(kHolder).parentRegion = 100 + kParent;
         t.Ally(kA, kParent);
         t.War(kParent, kB);
       },
       true},
      {"the candidate's hex held by B's ally, at war with A",
       [](ContactWorld& t) {
         // The mirror of the actor's side: the holder is now tied to the candidate's owner B, and
         // the war that counts is the one with A.
         t.Hold(kCandidateHex, kHolder);
         t.Ally(kB, kHolder);
         t.War(kA, kHolder);
       },
       true},
      {"the candidate's hex held by a neutral of B at war with A",
       [](ContactWorld& t) {
         t.Hold(kCandidateHex, kHolder);
         t.War(kA, kHolder);
       },
       false},
      {"A guards its ground and B has no passage",
       [](ContactWorld& t) { t.R(kA).confirmed.sharingFlags = kGuardsTerritory; }, true},
      {"guarded ground, B's unit of branch 3",
       [](ContactWorld& t) {
         // The ground is guarded as in the row before, which gives an enemy. The branch is the one
         // thing that differs and turns the answer round.
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.candidate->rec.branch = 3;
       },
       false},
      {"guarded ground, the unit exempt",
       [](ContactWorld& t) {
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.candidate->rec.flags |= kExemptFromTrespass;
       },
       false},
      {"guarded ground, B's passage rules let it into A's ground",
       [](ContactWorld& t) {
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.R(kB).confirmed.sharingFlags = kPassageRules;
         // Passage is granted in B's record, not A's: the passage flag is on and the set names A,
         // the holder of the ground.
         t.R(kB).confirmed.sharingSet13.Add(kA);
       },
       false},
      {"guarded ground, passage there excluded",
       [](ContactWorld& t) {
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.R(kB).confirmed.sharingFlags = kPassageRules;
         t.R(kB).confirmed.sharingSet13.Add(kA);
         // The grant is the same as in the previous row, but an entry for A in markerSet cancels
         // it, so the unit is an enemy again.
         t.R(kB).confirmed.markerSet.Add(kA);
       },
       true},
      {"guarded ground of an ally of A",
       [](ContactWorld& t) {
         // The guarding flag stands in A's record although region 3 holds the candidate's hex, so
         // A's guard reaches over the ground of its ally.
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.Hold(kCandidateHex, kHolder);
         t.Ally(kA, kHolder);
       },
       true},
      {"A guards, the candidate on B's own ground",
       [](ContactWorld& t) {
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.Hold(kCandidateHex, kB);
       },
       false},
      {"A guards, the candidate on unowned land",
       [](ContactWorld& t) {
         t.R(kA).confirmed.sharingFlags = kGuardsTerritory;
         t.Hold(kCandidateHex, 0);
       },
       false},
  };
  for (const HostilityCase& c : cases) {
    // Built anew for every row, because wars, holders and flags set by one row would otherwise
    // decide the next.
    ContactWorld t;
    c.setUp(t);
    EXPECT_EQ(IsContactEnemy(t.world, kA, kB, kActorHex, kCandidateHex, *t.candidate), c.enemy) << c.name;
    // Here the actor and its hex are fixed once and the candidate's owner and hex must come from
    // the unit itself. The answer has to match the direct call.
    HexContactEnemies onHex(t.world, kA, kActorHex);
    EXPECT_EQ(onHex.Test(*t.candidate), c.enemy) << c.name << ", tested for its hex";
  }
  // Nobody is an enemy of itself, and units of no region are none.
  War(kA, kB);
  // The war is declared first so that neutrality cannot explain the result. The owner is passed
  // separately from the unit, which still belongs to B.
  EXPECT_FALSE(IsContactEnemy(world, kA, kA, kActorHex, kCandidateHex, *candidate));
  EXPECT_FALSE(IsContactEnemy(world, kA, 0, kActorHex, kCandidateHex, *candidate));
}

// The hex's test keeps what the owner decides, never what the unit itself decides: on guarded ground
// two units of one owner differ by their branch and exemption, and a unit off the first candidate's
// hex is judged by its own hex.
TEST_F(ContactRules, TheHexTestKeepsOnlyTheOwnersPartForTheOtherUnitsOfTheStack) {
  // There is no war in this test, so guarded ground alone decides and differences between single
  // units can show.
  R(kA).confirmed.sharingFlags = kGuardsTerritory;
  CUnitList& exempt = AddInfantry(world, 0x02800002, kB, kCandidateHex);
  exempt.rec.flags |= kExemptFromTrespass;
  CUnitList& branch3 = AddInfantry(world, 0x02800003, kB, kCandidateHex);
  branch3.rec.branch = 3;
  CUnitList& own = AddInfantry(world, 0x01800004, kA, kCandidateHex);
  const uint32_t elsewhere = Hex(4, 2);
  // Without this the hex would still be A's guarded ground and the unit on it an enemy like the
  // first candidate.
  Hold(elsewhere, kB);
  CUnitList& onItsOwnGround = AddInfantry(world, 0x02800005, kB, elsewhere);
  HexContactEnemies onHex(world, kA, kActorHex);
  // The candidate comes first and again last, so its answer must survive units that differ in
  // exemption, branch, owner and hex. Each expected value is worked out afresh by the direct call.
  for (CUnitList* unit : {candidate, &exempt, &branch3, &own, &onItsOwnGround, candidate})
    EXPECT_EQ(onHex.Test(*unit), IsContactEnemy(world, kA, unit->rec.owner, kActorHex, unit->Position(), *unit))
        << std::hex << unit->rec.id;
  // Fixed answers, since the loop above would also pass if both ways of asking were wrong in the
  // same manner.
  EXPECT_TRUE(onHex.Test(*candidate));
  EXPECT_FALSE(onHex.Test(exempt));
  EXPECT_FALSE(onHex.Test(onItsOwnGround));
}

TEST_F(ContactRules, RegionHostilityIsTheWarPartSeenFromTheActorsHex) {
  EXPECT_FALSE(IsEnemyRegion(world, kA, kB, kActorHex));
  R(kA).confirmed.sharingFlags = kGuardsTerritory;
  EXPECT_FALSE(IsEnemyRegion(world, kA, kB, kActorHex)) << "guarded ground is no war";
  Hold(kActorHex, kHolder);
  Ally(kA, kHolder);
  // A itself is still at peace with B. The war belongs to its ally, which now holds the actor's
  // hex.
  War(kHolder, kB);
  EXPECT_TRUE(IsEnemyRegion(world, kA, kB, kActorHex)) << "through the allied holder of the actor's hex";
  // Same relations, other hex: the candidate's hex is still held by A, so the ally's war is not
  // seen from there.
  EXPECT_FALSE(IsEnemyRegion(world, kA, kB, kCandidateHex)) << "not from A's own ground";
  War(kA, kB);
  // A's own war with B counts from any holder's ground, so the hex that gave no enemy a moment ago
  // now gives one.
  EXPECT_TRUE(IsEnemyRegion(world, kA, kB, kCandidateHex));
  EXPECT_FALSE(IsEnemyRegion(world, kA, kA, kCandidateHex));
  EXPECT_FALSE(IsEnemyRegion(world, kA, 0, kCandidateHex));
}

TEST_F(ContactRules, WithLimitedSightingAUnitIsKnownToItsOwnerItsSpottersAndTheirSightPartners) {
  EXPECT_TRUE(UnitKnownTo(world, kA, *candidate)) << "without limited sighting every unit is known";
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  EXPECT_FALSE(UnitKnownTo(world, kA, *candidate));
  EXPECT_TRUE(UnitKnownTo(world, kB, *candidate));
  candidate->rec.spotted.Add(kA);
  EXPECT_TRUE(UnitKnownTo(world, kA, *candidate));
  // Removes the sighting so that the next answer can rest on the sharing alone.
  candidate->rec.spotted.Clear();
  R(kA).confirmed.sharingSet30.Add(kB);
  EXPECT_TRUE(UnitKnownTo(world, kA, *candidate)) << "A shares sight with the owner";
  R(kA).confirmed.sharingSet30.Clear();
  R(kA).confirmed.sharingSet30.Add(kHolder);
  candidate->rec.spotted.Add(kHolder);
  EXPECT_TRUE(UnitKnownTo(world, kA, *candidate)) << "a sight partner of A spotted it";
  // The set moves from the confirmed to the working block while region 3 stays among the spotters,
  // so the block it stands in is the one difference from the check before.
  R(kA).working.sharingSet30 = R(kA).confirmed.sharingSet30;
  R(kA).confirmed.sharingSet30.Clear();
  EXPECT_FALSE(UnitKnownTo(world, kA, *candidate)) << "only the confirmed sharing counts";
}

}  // namespace contact_rules_test
