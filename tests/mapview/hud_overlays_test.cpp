// The HUD's unit bars: the zoom level that picks a bar screen, the stack summary's listing (the
// first 42 units one by one, the rest folded into the last entry as a running mean; the common owner
// and the worst relation), which units of a hex are listed, and a unit's bar value. Which hexes the
// city labels show over, and which the area and theatre badges stand on; the emblem beside a stack's bars.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "mapview/city_labels.h"
#include "mapview/hex_stack_summary.h"
#include "mapview/hud_badges.h"
#include "mapview/hud_screens.h"
#include "mapview/hud_stack_emblem.h"
#include "world/region.h"
#include "world/theatre_area_position.h"
#include "world/unit_order_bits.h"
#include "world_pass_fixture.h"

namespace hud_overlays_test {

TEST(HudZoomLevel, TheFirstThresholdAtOrAboveTheZoomPicksTheLevelAndNoneLiesPastTheLast) {
  const std::array<std::pair<float, int>, 7> cases = {
      {{0.01f, 0}, {0.06f, 0}, {0.0601f, 1}, {1.19f, 10}, {1.2f, 11}, {9999.9f, 30}, {10000.0f, -1}}};
  for (const auto& [zoom, level] : cases) EXPECT_EQ(HudZoomLevel(zoom), level) << "zoom " << zoom;
}

TEST(HexStackSummary, PastFortyTwoUnitsTheLastEntryIsTheMeanOfTheRest) {
  HexStackSummary summary;
  std::array<CUnitList, 50> units;
  for (int i = 0; i < 50; ++i) summary.Add(&units[static_cast<size_t>(i)], 0.01f * static_cast<float>(i), 1, 0);
  EXPECT_EQ(summary.count, 50);
  EXPECT_EQ(summary.units[41], &units[41]);
  EXPECT_FLOAT_EQ(summary.barValues[40], 0.01f * 40.0f);
  float mean = 0.0f;
  for (int i = 41; i < 50; ++i) mean += 0.01f * static_cast<float>(i) / 9.0f;
  EXPECT_NEAR(summary.barValues[41], mean, 1e-6f) << "the 42nd to the 50th unit";
  EXPECT_EQ(summary.commonOwner, 1);
}

TEST(HexStackSummary, OwnersThatDifferOnceLeaveNoCommonOwnerAndTheWorstRelationStays) {
  HexStackSummary summary;
  CUnitList a, b, c;
  summary.Add(&a, 1.0f, 3, 3);
  summary.Add(&b, 1.0f, 4, 1);
  summary.Add(&c, 1.0f, 3, 0);
  EXPECT_EQ(summary.commonOwner, -1);
  EXPECT_EQ(summary.worstRelation, 3);
}

class StackOnHex : public WorldPassFixture {
 protected:
  static constexpr int kType = 1;
  // A unit ready for battle: readiness and morale 1, no disorder, at `strength` of 100.
  CUnitList& Ready(float strength, uint32_t flags = 0) {
    CUnitList& unit = AddUnit(kType, flags);
    unit.rec.qualityFactors[0] = unit.rec.qualityFactors[2] = 1.0f;
    unit.rec.float152 = 0.1f;
    unit.rec.strength = strength;
    unit.rec.fullStrength = 100.0f;
    return unit;
  }
};

TEST_F(StackOnHex, OnlyLiveUnitsOnTheMapAreListedWithTheirBarValues) {
  Ready(50.0f);
  Ready(100.0f, unit_flags::kDead);
  Ready(100.0f, unit_flags::kStructure);
  Ready(100.0f, unit_flags::kCarried);
  Ready(100.0f).rec.carrier = 7;
  Ready(100.0f).rec.confirmedOrders.word[15] = order_word15::kReserve;
  CUnitList& hungry = Ready(100.0f);
  world.unitTypes[kType].productNeed = 0.0f;
  hungry.rec.stocks[0] = 0.0f;
  HexStackSummary summary;
  BuildHexStackSummary(world, CellIndex(), false, summary);
  ASSERT_EQ(summary.count, 2);
  EXPECT_FLOAT_EQ(summary.barValues[0], 0.5f) << "capped at 1, times half strength";
  EXPECT_FLOAT_EQ(summary.barValues[1], 1.0f);

  // Without products the readiness falls with the share of a fifth of a full load it holds.
  world.unitTypes[kType].productNeed = 1.0f;  // 20 make a fifth of the load at strength 100
  hungry.rec.stocks[0] = 5.0f;
  EXPECT_FLOAT_EQ(UnitBarValue(world, hungry), 1.5f * 0.25f);
}

// In game a hex with a structure is labelled by its city flag alone; otherwise (and in the map
// editor) a city hex needs a placed, live installation the local region may see.
// The unit bar's emblem: the stack's owner when it has one, and the flag of the hex's owner either
// way (0 on land no region holds).
TEST_F(WorldPassFixture, AStacksEmblemIsItsOwnerAndTheFlagOfTheLandItStandsOn) {
  for (const int number : {2, 5}) {
    auto owned = std::make_unique<CRegion>();
    owned->regionNumber = static_cast<uint8_t>(number);
    owned->flagNum = static_cast<int16_t>(100 + number);
    world.playerSlots[static_cast<size_t>(number)] = owned.get();
    world.SetRegionRecord(number, std::move(owned));
  }
  struct Case {
    const char* what;
    uint8_t landOwner;
    std::vector<int> unitOwners;
    StackEmblem emblem;
  };
  const Case cases[] = {
      {"one owner on its own land", 2, {2, 2}, {2, 102}},
      {"one owner on another's land", 5, {2}, {2, 105}},
      {"several owners", 5, {2, 5}, {-1, 105}},
      {"several owners on unowned land", 0, {5, 2}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HudStack stack;
    stack.place.cellIndex = CellIndex();
    Cell().StoreOwner(c.landOwner);
    CUnitList units[2];
    for (size_t i = 0; i < c.unitOwners.size(); ++i) stack.summary.Add(&units[i], 1.0f, c.unitOwners[i], 0);
    const StackEmblem emblem = EmblemOfStack(world, stack);
    EXPECT_EQ(emblem.region, c.emblem.region);
    EXPECT_EQ(emblem.flag, c.emblem.flag);
  }
}

TEST_F(WorldPassFixture, ACityLabelShowsOverACityWithAStructureOrAVisibleInstallation) {
  constexpr int kInstallation = 3, kOther = 4;
  struct Case {
    const char* what;
    bool game, structureBit, city;
    int type;
    uint32_t flags;
    bool shown;
  };
  const Case cases[] = {
      {"game: a structure on a city", true, true, true, 0, 0, true},
      {"game: a structure, no city", true, true, false, kInstallation, unit_flags::kStructure, false},
      {"editor: an installation on a city", false, false, true, kInstallation, unit_flags::kStructure, true},
      {"game: an installation on a city", true, false, true, kInstallation, unit_flags::kStructure, true},
      {"editor: an installation, no city", false, false, false, kInstallation, unit_flags::kStructure, false},
      {"editor: another kind on a city", false, false, true, kOther, unit_flags::kStructure, false},
      {"game: a hidden installation abroad", true, false, true, kInstallation,
       unit_flags::kStructure | unit_flags::kHeldBack, false},
      {"game: a dead installation", true, false, true, kInstallation, unit_flags::kStructure | unit_flags::kDead,
       false},
  };
  for (const Case& c : cases) {
    world.Reset();
    Map(6, 4, false);
    world.unitTypes[kInstallation].hexKindByte = 6;
    if (c.type != 0) AddUnit(c.type, c.flags);
    Cell().occupancy = c.structureBit ? hex_occupancy::kStructure : 0;
    Cell().cellFlags = c.city ? hex_cell_flags::kCity : 0;
    EXPECT_EQ(HexShowsCityLabel(world, CellIndex(), c.game), c.shown) << c.what;
  }
}

// The area badge stands on an area's reference hex, or on its theatre's centre hex when the area has
// none, while the selection's theatre is that theatre and the local region knows the area; the
// theatre's badge stands on its centre hex whatever is selected.
TEST_F(WorldPassFixture, AreaBadgesFollowTheSelectedTheatreAndWhatWeKnowTheatreBadgesStandOnTheirCentre) {
  constexpr int kTheatre = 2, kLocal = 3, kArea = 5, kCentreArea = 7;
  auto owned = std::make_unique<CRegion>();
  CRegion* local = owned.get();
  world.SetRegionRecord(kLocal, std::move(owned));
  local->regionNumber = kLocal;
  world.localRegion = local;
  world.theatres.resize(kTheatreCount);
  world.theatreAreas.resize(kTheatreAreaCount);
  world.theatres[kTheatre].words12[0] = 4;  // the theatre's centre: (4, 2)
  world.theatres[kTheatre].words12[1] = 2;
  const auto place = [&](int column, int row, int area) {
    Cell(column, row).theatre = kTheatre;
    Cell(column, row).theatreArea = static_cast<uint8_t>(area);
  };
  place(kColumn, kRow, kArea);
  place(4, 2, kCentreArea);
  const auto setArea = [&](int area, uint32_t reference, uint8_t known) {
    TheatreAreaRecord& record = world.theatreAreas[kTheatre * kAreasPerTheatre + area];
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + kAreaPositionOffset, &reference, sizeof reference);
    record.regionFlags[kLocal] = known;
  };
  struct Case {
    const char* what;
    int column, row;
    uint32_t reference;
    uint8_t known;
    int selected;  // the selection's theatre
    bool area, theatre;
  };
  constexpr int inTheatre = kTheatre, elsewhere = kTheatre + 1;
  const Case cases[] = {
      {"the area's hex, held", kColumn, kRow, Packed(kColumn, kRow), 0x80, inTheatre, true, false},
      {"the area's hex, known", kColumn, kRow, Packed(kColumn, kRow), 0x40, inTheatre, true, false},
      {"not known", kColumn, kRow, Packed(kColumn, kRow), 0x3F, inTheatre, false, false},
      {"another theatre selected", kColumn, kRow, Packed(kColumn, kRow), 0x80, elsewhere, false, false},
      {"the area's hex is another", kColumn, kRow, Packed(1, 1), 0x80, inTheatre, false, false},
      {"the centre, its area without a hex", 4, 2, 0, 0x80, inTheatre, true, true},
      {"the centre, its area's hex another", 4, 2, Packed(1, 1), 0x80, inTheatre, false, true},
      {"the centre, another theatre selected", 4, 2, 0, 0x80, elsewhere, false, true},
  };
  for (const Case& c : cases) {
    setArea(Cell(c.column, c.row).theatreArea, c.reference, c.known);
    const HexBadges badges = BadgesOfHex(world, CellIndex(c.column, c.row), Packed(c.column, c.row), c.selected);
    EXPECT_EQ(badges.area, c.area) << c.what;
    EXPECT_EQ(badges.theatre, c.theatre) << c.what;
  }
  world.localRegion = nullptr;
}

}  // namespace hud_overlays_test
