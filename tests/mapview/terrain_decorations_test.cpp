// The flat decoration pass: which route pieces a hex's slots give (stubs, junctions, colours),
// which variant a hex shows, and the decals and pieces the pass hands the canvas in its two sweeps.
#include "mapview/terrain_decorations.h"

#include <numbers>
#include <vector>

#include "world_pass_fixture.h"

namespace terrain_decorations_test {

// Calls the decoration code at three levels: HexRoadPieces turns a hex's link bytes into route
// pieces, HexDecorationVariant picks which column of the terrain record applies, and the two draw
// passes turn such data into mesh draws on a recording canvas. The first two run on a bare
// HexCell. The pass tests write settings into the terrain record of the fixture's one visible hex,
// draw, and read canvas.meshes in drawing order, so a second draw needs canvas.Clear() first.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint8_t kInUse = 0x80, kRail = 0x40;

// End a goes to bits 0-2, end b to bits 3-5 and the state bits above them, so Slot(1, 4) is 1 |
// 0x20 | 0x80 = 0xA1. Ends must stay within 0-7, or they would spill into the bits above.
uint8_t Slot(int a, int b, uint8_t bits = kInUse) { return static_cast<uint8_t>(a | b << 3 | bits); }

// The flags byte has a nibble for each slot, slot 0's the low one: bit 0 says that end a is
// present, bit 1 end b, and bit 3 that the route is closed. So 0x10 gives slot 1 its end a and
// slot 0 no end.
struct RouteCase {
  const char* name;
  uint8_t slot0, slot1, flags, countdown;
  std::vector<RoadPiece> pieces;
};

TEST(HexRoadPieces, SlotsGiveStubsJunctionsAndColours) {
  const RoadPiece half{false, 3, 0, 0x7FFFFFFFu};
  const auto stub = [](int turn, uint32_t colour = 0x7FFFFFFFu, bool rail = false) {
    return RoadPiece{rail, 3, turn, colour};
  };
  // Two ends of one slot join in a junction or stay two stubs depending on the other slot's high
  // bits, even when that slot has no end present: Slot(0, 0) still carries 0x80 and matches, while
  // a plain 0 does not.
  const std::vector<RouteCase> cases = {
      {"both ends one way: one stub", Slot(2, 2), 0, 0x03, 0, {stub(2)}},
      {"only end B: one stub to b", Slot(1, 4), 0, 0x02, 0, {stub(4)}},
      {"same high bits in both slots: two stubs", Slot(1, 3), Slot(0, 0), 0x03, 0, {stub(1), stub(3)}},
      {"different high bits: the junction piece", Slot(0, 3), 0, 0x03, 0, {{false, 2, 3, half.colour}}},
      {"straight junction", Slot(0, 5), 0, 0x03, 0, {{false, 0, 0, half.colour}}},
      {"shown and open: opaque", Slot(2, 2), 0, 0x03, 1, {stub(2, 0xFFFFFFFFu)}},
      {"closed: reddened and never opaque", Slot(2, 2), 0, 0x0B, 1, {stub(2, 0x7FFF8F8Fu)}},
      {"slot 1 from the high nibble, rail", 0, Slot(5, 0, kInUse | kRail), 0x10, 0, {stub(5, half.colour, true)}},
      {"no end present: nothing", Slot(2, 3), 0, 0x0C, 1, {}},
      {"an end outside the six directions: nothing", Slot(7, 2), 0, 0x03, 1, {}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    HexCell cell{};
    cell.linkSlots[0] = c.slot0;
    cell.linkSlots[1] = c.slot1;
    cell.linkCountdown = c.countdown;
    RoadPiece out[4];
    const int count = HexRoadPieces(cell, c.flags, out);
    ASSERT_EQ(count, static_cast<int>(c.pieces.size()));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(out[i].rail, c.pieces[i].rail) << i;
      EXPECT_EQ(out[i].piece, c.pieces[i].piece) << i;
      EXPECT_EQ(out[i].turn, c.pieces[i].turn) << i;
      EXPECT_EQ(out[i].colour, c.pieces[i].colour) << i;
    }
  }
}

TEST(HexDecorationVariant, StructureOccupiedRouteAndDefault) {
  TerrainTypeRecord terrain{};
  HexCell cell{};
  cell.linkSlots[0] = 5;  // the default variant
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 5);
  cell.occupancy = hex_occupancy::kStructure | 0x1;
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 5) << "variants 13 and 15 absent";
  terrain.groupBytes[1][13] = 2;
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 13);
  EXPECT_EQ(HexDecorationVariant(cell, terrain, false), 5) << "the occupied variant is the game's";
  terrain.groupBytes[4][15] = 9;  // a mesh alone makes the variant present
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 15);
  cell.occupancy = 0;
  // The result falls to 0 and not to the 5 still in linkSlots[0]: with a route end present, that
  // byte is no longer taken as the default variant.
  cell.confirmedLinkFlags = 0x10;  // a route end in slot 1
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 0) << "no route variant";
  terrain.groupBytes[2][14] = 1;
  EXPECT_EQ(HexDecorationVariant(cell, terrain, true), 14);
}

class DecorationPass : public WorldPassFixture {
 protected:
  static constexpr uint8_t kForest = 3;
  DecorationPass() {
    world.terrainTypes.resize(8);
    Cell().terrain = kForest;
    // The address of an int posing as a texture: it may be compared but not dereferenced, which is
    // enough for a canvas that records its draws.
    view.frameResources.hexMask = reinterpret_cast<Texture*>(&maskStandIn);
  }
  TerrainTypeRecord& Forest() { return world.terrainTypes[kForest]; }
  int maskStandIn = 0;
};

TEST_F(DecorationPass, DecalsComeInTheirSweepMaskedFadedAndClamped) {
  Forest().groupBytes[0][0] = 1;  // layer 0: decal 1, default alpha 0.75, default size
  Forest().groupBytes[1][0] = 2;  // layer 1: decal 2 over the neighbours, alpha 2, size 0.5, fixed turn
  Forest().groupValues[1][0] = 2.0f;
  Forest().groupValues[5][0] = 0.5f;
  Forest().groupFlags[1][0] = decoration_flags::kDecalSecondSweep | decoration_flags::kDecalFixedTurn;
  DrawDecorations(view, canvas, 1.0f);
  ASSERT_EQ(canvas.meshes.size(), 2u);
  const MapMeshDraw& first = canvas.meshes[0];
  EXPECT_EQ(first.mesh, kTerrainMeshSlotBase);
  EXPECT_FLOAT_EQ(first.x, 48.0f);  // hex (2, 1): centre (48, 22)
  EXPECT_FLOAT_EQ(first.y, view.mapHeightPx - 22.0f);
  EXPECT_FLOAT_EQ(first.scale, 4.0f);
  // Turns are sixths of a circle counted from pi/6: turn 2 gives pi/6 + 2 * pi/3 = 5 pi/6, and the
  // fixed turn of the second decal is turn 0.
  EXPECT_FLOAT_EQ(first.yaw, 5.0f * kPi / 6.0f) << "the hash of column 2, row 1 picks turn 2";
  // 0.75 * 255 = 191.25, cut to 191 = 0xBF.
  EXPECT_EQ(first.colour, 0xBFFFFFFFu);
  EXPECT_EQ(first.mask, view.frameResources.hexMask);
  EXPECT_NE(first.texture, nullptr);
  const MapMeshDraw& second = canvas.meshes[1];
  EXPECT_EQ(second.colour, 0xFFFFFFFFu) << "alpha times fade above 1 stays opaque";
  EXPECT_EQ(second.mask, nullptr);
  EXPECT_FLOAT_EQ(second.scale, 2.0f);
  EXPECT_FLOAT_EQ(second.yaw, kPi / 6.0f);
  EXPECT_NE(second.texture, first.texture);

  // The references first and second point into canvas.meshes, so they must not be read after this.
  canvas.Clear();
  DrawDecorations(view, canvas, 0.5f);  // zoom 1.2
  ASSERT_EQ(canvas.meshes.size(), 2u);
  EXPECT_EQ(canvas.meshes[0].colour >> 24, 95u) << "half of 0.75";
}

TEST_F(DecorationPass, RoutesComeLastUnmaskedStretchedAndTurned) {
  Forest().groupBytes[0][0] = 1;
  Cell().linkSlots[0] = Slot(1, 1);
  // End a alone is present, so the slot naming direction 1 twice gives one stub with turn 1, whose
  // yaw is pi/6 + pi/3 = pi/2.
  Cell().confirmedLinkFlags = 0x01;
  Cell().linkCountdown = 1;
  DrawDecorations(view, canvas, 1.0f);
  // Variant 0 (there is no route variant): layer 0's decal, layer 1 without one (the flat mesh's own
  // texture), then the stub.
  ASSERT_EQ(canvas.meshes.size(), 3u);
  EXPECT_EQ(canvas.meshes[1].texture, nullptr);
  const MapMeshDraw& road = canvas.meshes[2];
  EXPECT_EQ(road.mesh, kTerrainMeshSlotBase);
  EXPECT_FLOAT_EQ(road.scale, 1.74f);
  EXPECT_FLOAT_EQ(road.scaleY, 1.84f);
  EXPECT_FLOAT_EQ(road.yaw, kPi / 2.0f);
  EXPECT_EQ(road.colour, 0xFFFFFFFFu);
  EXPECT_EQ(road.mask, nullptr);
  EXPECT_NE(road.texture, canvas.meshes[0].texture);
}

TEST_F(DecorationPass, MeshesComeFromTheirSlotsFadedAndTurned) {
  Forest().groupBytes[2][0] = 7;  // layer 0: mesh 7 with texture 9, alpha 0.5, unmasked, fixed turn
  Forest().groupBytes[3][0] = 9;
  Forest().groupValues[2][0] = 0.5f;
  Forest().groupFlags[0][0] = decoration_flags::kMeshUnmasked | decoration_flags::kMeshFixedTurn;
  Forest().groupBytes[4][0] = 200;  // layer 1: a code past the mesh table draws nothing
  // DrawTerrainMeshes is handed no fade and takes it from the zoom: 1.2 stands for one half, hence
  // 0.5 * 0.5 * 255 = 63.75, cut to 63.
  view.zoom = 1.2f;
  DrawTerrainMeshes(view, canvas);
  ASSERT_EQ(canvas.meshes.size(), 1u);
  const MapMeshDraw& mesh = canvas.meshes[0];
  EXPECT_EQ(mesh.mesh, kTerrainMeshSlotBase + 7);
  EXPECT_EQ(mesh.colour >> 24, 63u) << "0.5 at half fade";
  EXPECT_EQ(mesh.mask, nullptr);
  EXPECT_FLOAT_EQ(mesh.yaw, kPi / 6.0f);
  EXPECT_FLOAT_EQ(mesh.scale, 4.0f);
  EXPECT_NE(mesh.texture, nullptr);
  EXPECT_EQ(canvas.meshBlocks, 1);
}

}  // namespace terrain_decorations_test
