// The unit pass's draw list on the recording canvas: which units of a hex draw, where, how large,
// turned how, in what colour and with which mesh; the capital star; the zoom thresholds.
#include <cmath>
#include <memory>
#include <vector>

#include "../support/sample_world.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "screens/game_interface.h"
#include "world/world_digest.h"
#include "world_pass_fixture.h"

namespace unit_meshes_test {

// Runs DrawUnits over the fixture's one visible hex and checks the meshes it records. The fixture
// links unit type to picture to mesh, so a unit that draws yields one part, and flagWords[1]
// decides whether placed units, units in transit or both take part. Skins tell a unit's part from
// its owner's mark. Tests that draw again clear the canvas first unless the draw before left it
// empty. The last test leaves drawing aside: it runs the pointer's placement check over a sample
// world and compares digests taken before and after.
constexpr uint32_t kShowPlaced = 1u << 21, kShowInTransit = 1u << 22;
constexpr int kType = 5, kAloneType = 6, kPicture = 4, kMesh = 7;

class UnitMeshes : public WorldPassFixture {
 protected:
  UnitMeshes() {
    Options().flagWords[1] = kShowPlaced;
    world.pictures.resize(kPictureCount);
    PictureRecord& picture = world.pictures[kPicture];
    picture.bytes0[0] = 0x80;  // part 0 present, kind 0
    picture.bytes8[0] = 15;    // every subset
    picture.words16[0] = kMesh;
    picture.scale = 1.0f;
    for (const int type : {kType, kAloneType}) {
      world.unitTypes[type].listingWord = kPicture;
      world.unitTypes[type].classIndex = 7;  // class scale 1.0
    }
    world.unitTypes[kAloneType].typeFlags2 = 0x8000000;
  }
  // The kStructure flag is what makes a unit count as placed; one added without it is treated as
  // in transit. The slot is an edge position 0-5 or kHexCentrePosition.
  CUnitList& Placed(int type, uint8_t slot) { return AddUnit(type, unit_flags::kStructure, slot); }
  // The draws of one skin: the units' parts (pictures) or their owners' marks (colour).
  std::vector<MapMeshDraw> Drawn(MeshSkin skin) const {
    // Copies, in drawing order, so a test may go on using them after canvas.Clear().
    std::vector<MapMeshDraw> drawn;
    for (const MapMeshDraw& draw : canvas.meshes)
      if (draw.skin == skin) drawn.push_back(draw);
    return drawn;
  }
  std::vector<MapMeshDraw> Parts() const { return Drawn(MeshSkin::kPicture); }
  // A region in player slot `number` with its map colour.
  void AddRegion(int number, uint32_t colour) {
    auto owned = std::make_unique<CRegion>();
    // Taken before the move below: owned is empty once the region has been handed to the world.
    CRegion* region = owned.get();
    world.SetRegionRecord(number, std::move(owned));
    region->regionNumber = static_cast<uint8_t>(number);
    region->regionColor = colour;
    world.playerSlots[static_cast<size_t>(number)] = region;
  }
};

TEST_F(UnitMeshes, EightEdgeUnitsDrawSevenThenTheCentre) {
  Placed(kType, kHexCentrePosition);  // first in the chain: the walk stops at the seventh edge unit
  // Slots 0-5, then 0 and 1 again: the seventh unit doubles up on slot 0 and the eighth is the one
  // left out.
  for (uint8_t i = 0; i < 8; ++i) Placed(kType, static_cast<uint8_t>(i % 6));
  DrawUnits(view, canvas);
  const std::vector<MapMeshDraw> parts = Parts();
  ASSERT_EQ(parts.size(), 8u) << "seven edge units and the centre";
  const MapMeshDraw& first = parts[0];
  EXPECT_EQ(first.mesh, kMesh);
  EXPECT_EQ(first.subset, -1);
  EXPECT_EQ(first.skin, MeshSkin::kPicture);
  EXPECT_FLOAT_EQ(first.x, 18.0f * kColumn + 6.0f) << "slot 0";
  // Slot 0 lies 22 + 7.337 - 11 = 18.337 down the map; the canvas counts y upwards, hence the
  // subtraction from the map's height.
  EXPECT_FLOAT_EQ(first.y, view.mapHeightPx - (22.0f * kRow + 7.337f - 11.0f));
  EXPECT_FLOAT_EQ(first.scale, 1.0f);
  EXPECT_FLOAT_EQ(first.height, 0.0f);
  EXPECT_EQ(first.colour, 0xFFFFFFFFu);
  const MapMeshDraw& centre = parts.back();
  EXPECT_FLOAT_EQ(centre.x, 18.0f * kColumn + 12.0f);
  EXPECT_FLOAT_EQ(centre.scale, 0.65f);
  // A smaller height lies nearer the viewer, so the centre unit is drawn over the edge units at 0.
  EXPECT_FLOAT_EQ(centre.height, -0.1f);
  EXPECT_EQ(canvas.meshBlocks, 1);
}

TEST_F(UnitMeshes, ADrawAloneTypeHidesTheOthers) {
  // The draw-alone unit is added between the two others, so this covers units before it in the
  // chain as well as after it.
  Placed(kType, 0);
  Placed(kAloneType, 1);
  Placed(kType, kHexCentrePosition);
  DrawUnits(view, canvas);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_FLOAT_EQ(Parts()[0].x, 18.0f * kColumn + 12.0f) << "slot 1";
}

TEST_F(UnitMeshes, ColourYawAndIgnoredUnits) {
  CUnitList& reserve = Placed(kType, 2);
  reserve.rec.confirmedOrders.word[15] = 1;  // held in reserve: faint
  reserve.rec.facing = 1.0f;
  AddUnit(kType, unit_flags::kStructure | unit_flags::kDead, 3);
  AddUnit(0, unit_flags::kStructure, 4);
  AddUnit(kType, unit_flags::kStructure | unit_flags::kHeldBack, 5);  // hidden on a hex not the viewer's
  DrawUnits(view, canvas);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_EQ(Parts()[0].colour, 0x4FFFFFFFu);
  EXPECT_FLOAT_EQ(Parts()[0].yaw, 1.0f);
  canvas.Clear();
  world.unitTypes[kType].typeFlags |= 1;  // a fixed model turns to its edge
  DrawUnits(view, canvas);
  // Slot 2 gives 5 pi/6 = 2.618; the facing of 1.0 set above no longer counts.
  EXPECT_FLOAT_EQ(Parts()[0].yaw, 2.618f);
}

TEST_F(UnitMeshes, ZoomThresholdsAndMeshNumbersOutOfRange) {
  Placed(kType, 0);
  const float limit = Options().zoomValues[8];
  view.zoom = limit;
  DrawUnits(view, canvas);
  ASSERT_EQ(Parts().size(), 1u) << "placed units still draw at the limit";
  EXPECT_EQ(AlphaOf(Parts()[0].colour), 0) << "faded out between entries 9 and 8";
  canvas.Clear();
  view.zoom = limit + 0.01f;
  DrawUnits(view, canvas);
  EXPECT_TRUE(canvas.meshes.empty());
  // Back to a zoom at which units draw, so that the mesh number alone explains the empty canvas.
  // The check of the overlay switches below puts the mesh number back for the same reason.
  view.zoom = 1.0f;
  world.pictures[kPicture].words16[0] = 1280;
  DrawUnits(view, canvas);
  EXPECT_TRUE(canvas.meshes.empty()) << "mesh numbers from 1,280 draw nothing";
  Options().flagWords[1] = 0;
  world.pictures[kPicture].words16[0] = kMesh;
  DrawUnits(view, canvas);
  EXPECT_TRUE(canvas.meshes.empty()) << "both unit overlays off";
}

TEST_F(UnitMeshes, UnitsInTransitFaceBackAndScaleUp) {
  Options().flagWords[1] = kShowInTransit;
  CUnitList& unit = AddUnit(kType);
  unit.rec.facing = 0.5f;
  AddUnit(kType).rec.carrier = 1;  // carried: not drawn
  DrawUnits(view, canvas);
  ASSERT_EQ(Parts().size(), 1u);
  // Half a circle from the facing: 0.5 - pi is about -2.64.
  EXPECT_FLOAT_EQ(Parts()[0].yaw, 0.5f - 3.14159265f);
  EXPECT_FLOAT_EQ(Parts()[0].scale, 30.0f);
  EXPECT_FLOAT_EQ(Parts()[0].height, -0.1f);
}

// Each unit drawn, placed or in transit, stands on a disc in its owner's map colour, under it and as
// faint as it; a unit whose picture draws nothing has none.
TEST_F(UnitMeshes, EachUnitDrawnCarriesItsOwnersMark) {
  AddRegion(2, 0xFF2E6FB8u);
  AddRegion(5, 0xFFC06A28u);
  Options().flagWords[1] = kShowPlaced | kShowInTransit;
  CUnitList& placed = Placed(kType, 0);
  // The owner is a player slot, the index under which AddRegion filed the region whose colour the
  // mark takes.
  placed.rec.owner = 2;
  placed.rec.confirmedOrders.word[15] = 1;  // held in reserve: faint
  AddUnit(kType).rec.owner = 5;
  DrawUnits(view, canvas);
  const std::vector<MapMeshDraw> parts = Parts();
  const std::vector<MapMeshDraw> marks = Drawn(MeshSkin::kColour);
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_EQ(marks.size(), 2u);
  // The mark keeps the region's RGB and takes the unit's alpha: 0x4F in front of 2E6FB8.
  EXPECT_EQ(marks[0].colour, 0x4F2E6FB8u) << "the placed unit's owner, as faint as the unit";
  EXPECT_EQ(marks[1].colour, 0xFFC06A28u) << "the travelling unit's owner";
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(marks[i].mesh, kFlatMeshNumber);
    EXPECT_FLOAT_EQ(marks[i].x, parts[i].x);
    EXPECT_FLOAT_EQ(marks[i].y, parts[i].y);
    EXPECT_GT(marks[i].height, parts[i].height) << "under the unit";
  }
  EXPECT_EQ(canvas.meshes[0].skin, MeshSkin::kColour) << "each mark comes before its unit's parts";
  canvas.Clear();
  GameInterface().selectedHexCell = &Cell();
  DrawUnits(view, canvas);
  // Reset before the next draw, or the last check would find no mark merely because the hex is
  // selected.
  GameInterface().selectedHexCell = nullptr;
  EXPECT_EQ(Parts().size(), 2u);
  EXPECT_TRUE(Drawn(MeshSkin::kColour).empty()) << "the selected hex's ring, drawn under the units, stays in sight";
  canvas.Clear();
  world.pictures[kPicture].words16[0] = 1280;
  DrawUnits(view, canvas);
  EXPECT_TRUE(canvas.meshes.empty()) << "no part, no mark";
}

TEST_F(UnitMeshes, ACapitalShowsItsStarFadingIn) {
  auto owned = std::make_unique<CRegion>();
  CRegion* region = owned.get();
  // The record number, 1, is separate from the player slot, 3, which the cell's owner,
  // regionNumber and the index into playerSlots all use.
  world.SetRegionRecord(1, std::move(owned));
  region->regionNumber = 3;
  region->confirmed.capitalX = kColumn;
  region->confirmed.capitalY = kRow;
  world.playerSlots[3] = region;
  Cell().owner = 3;
  const float limit = Options().zoomValues[8];
  view.zoom = limit * 0.5f;
  DrawUnits(view, canvas);
  EXPECT_TRUE(canvas.meshes.empty()) << "at half the limit no symbol";
  view.zoom = limit;
  DrawUnits(view, canvas);
  ASSERT_EQ(canvas.meshes.size(), 2u);
  EXPECT_EQ(canvas.meshes[0].mesh, kFlatMeshNumber);
  EXPECT_EQ(canvas.meshes[0].skin, MeshSkin::kStarRelation);
  EXPECT_EQ(canvas.meshes[0].colour, 0xFFFFFFFFu) << "sphere 0: white";
  EXPECT_EQ(canvas.meshes[1].skin, MeshSkin::kNone);
  EXPECT_EQ(canvas.meshes[1].colour, 0xFFFFFF00u) << "no viewer: neutral";
  EXPECT_FLOAT_EQ(canvas.meshes[0].scale, 8.0f * std::sqrt(limit));
  canvas.Clear();
  view.zoom = limit * 0.75f;
  DrawUnits(view, canvas);
  ASSERT_EQ(canvas.meshes.size(), 2u);
  // The fade runs from half the limit to the limit: (0.75 - 0.5) / 0.5 = 0.5, and 0.5 * 255 =
  // 127.5 rounds to 128.
  EXPECT_EQ(AlphaOf(canvas.meshes[1].colour), 128);
  canvas.Clear();
  // For a region with a parent, the pair of star draws gives way to one symbol in a plain colour.
  region->parentRegion = 7;
  view.zoom = limit;
  DrawUnits(view, canvas);
  ASSERT_EQ(canvas.meshes.size(), 1u);
  EXPECT_EQ(canvas.meshes[0].skin, MeshSkin::kColour);
}

TEST(PointerPlacement, TheCheckEveryFrameLeavesTheWorldAlone) {
  CWorld world;
  BuildSampleWorld(world);
  const uint64_t before = BuildWorldDigest(world).Hash();
  CGuiManager gui;
  CMapView& view = gui.mapView;
  view.world = &world;
  gui.pointerModes.placementMode = 1;
  for (const int type : {0, 1, 2, 3, 10, 20, 65000}) {
    gui.pointerModes.placementUnitType = type;
    for (uint32_t cell = 0; cell < world.map.CellCount(); cell += 5) {
      GameInterface().hoveredHexCell = world.map.Cell(cell);
      // The colour is thrown away: what counts is that working it out changes nothing the digest
      // covers.
      PointerHighlightColour(view);
    }
  }
  // The hovered cell points into this test's own world, which is destroyed when the test returns.
  GameInterface().hoveredHexCell = nullptr;
  EXPECT_EQ(BuildWorldDigest(world).Hash(), before);
}

}  // namespace unit_meshes_test
