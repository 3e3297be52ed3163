// The hex overlays of one hex, step by step, as colours handed to the canvas.
#include <cctype>
#include <functional>
#include <string>

#include "world_pass_fixture.h"

namespace hex_overlays_test {

// Bits of the options' flag words. The cases set these in flagWords[1], except kUnitSymbols, which
// goes into flagWords[0]; the zone cases use mapRuntimeFlags instead.
constexpr uint32_t kOwnership = 1u << 10, kResources = 1u << 7, kSupply = 1u << 8, kGroundDefence = 1u << 16;
constexpr uint32_t kLoyalty = 1u << 9, kLineOfSight = 1u << 11, kHighGround = 1u << 12, kWater = 1u << 13;
constexpr uint32_t kCloseCombat = 1u << 17, kGarrisons = 1u << 29, kUnitSymbols = 1u << 26;

// Declared ahead because the two types need each other: a case's setup takes the fixture, and the
// fixture is parameterised by Case.
class HexOverlays;

// One overlay situation: setup changes the world, options or view of the fixture's single visible
// hex, and colours lists the ARGB values expected on the canvas in drawing order. An empty list
// means nothing may be drawn.
struct Case {
  const char* name;
  std::function<void(HexOverlays&)> setup;
  std::vector<uint32_t> colours;
};

// The setups are lambdas outside the class, so the inherited members they touch are redeclared as
// public.
class HexOverlays : public WorldPassFixture, public testing::WithParamInterface<Case> {
 public:  // for the cases' set-up
  using WorldPassFixture::AddUnit;
  using WorldPassFixture::Cell;
  using WorldPassFixture::CellIndex;
  using WorldPassFixture::gui;
  using WorldPassFixture::view;
  using WorldPassFixture::world;
};

// Both parts draw on one canvas without a Clear, so a case need not say whether its hex holds
// units. The first part fills occupied, which the second part reads, so their order is fixed.
TEST_P(HexOverlays, StepDrawsItsColour) {
  GetParam().setup(*this);
  std::vector<VisibleHex> occupied;
  DrawEmptyHexOverlays(view, canvas, occupied);
  DrawOccupiedHexOverlays(view, canvas, occupied);
  EXPECT_EQ(canvas.Colours(), GetParam().colours);
}

// The hexes without units are drawn in the first part, those with units (dead ones too: any unit in
// the hex's chain) only in the second, each once, whatever the chains do in between.
class HexOverlayParts : public WorldPassFixture {};

TEST_F(HexOverlayParts, TheHexesWithUnitsAreLeftToTheSecondPart) {
  Options().flagWords[1] = kOwnership;
  Options().playerColors[3] = 0xFF112233;
  Options().playerColors[4] = 0xFF445566;
  view.hexX0 = kColumn - 1;  // three hexes: (1, 1), (2, 1), (3, 1)
  view.hexX1 = kColumn + 2;
  for (const int column : {kColumn - 1, kColumn}) Cell(column, kRow).owner = 3;
  Cell(kColumn + 1, kRow).owner = 4;
  // A dead unit is enough to move hex (3, 1) into the second part.
  AddUnit(5, unit_flags::kDead, 0, kColumn + 1, kRow);
  std::vector<VisibleHex> occupied;
  DrawEmptyHexOverlays(view, canvas, occupied);
  EXPECT_EQ(canvas.Colours(), (std::vector<uint32_t>{0x7F112233, 0x7F112233}));
  ASSERT_EQ(occupied.size(), 1u);
  EXPECT_EQ(occupied[0].cellIndex, CellIndex(kColumn + 1, kRow));
  // A unit entering another hex between the parts changes nothing of this frame.
  AddUnit(5, 0, 0, kColumn, kRow);
  canvas.Clear();
  DrawOccupiedHexOverlays(view, canvas, occupied);
  EXPECT_EQ(canvas.Colours(), std::vector<uint32_t>{0x7F445566});
}

// Builds the table while the tests are being registered, before a fixture exists. World changes
// therefore sit in setup functions that run later, and the helpers capture their argument by value
// because the inner lambda outlives the helper call.
std::vector<Case> Cases() {
  const auto resource = [](int level) {
    return [level](HexOverlays& t) {
      t.view.overlaySelectors.selectedResource = 2;  // shown even with "ovshowresources:" off
      // Puts the level in bits 18 and 19 of the hex's value entry. Each level adds 84 to the
      // alpha: 0x54, 0xA8, 0xFC.
      t.world.map.ValueEntries()[t.CellIndex()] = static_cast<uint32_t>(level) << (16 + 2);
    };
  };
  // The alpha grows by 100 for each 1.0 of the factor above 1.0: 1.5 gives 50 = 0x32. 5.5 would
  // give 450, but the result stops at 220 = 0xDC.
  const auto defence = [](float value) {
    return [value](HexOverlays& t) {
      Options().flagWords[1] = kGroundDefence;
      t.world.terrainTypes[0].factors76[0] = value;
    };
  };
  // The cell's owner stays 0, so the first player colour is used. Coverage 3 draws nothing, and
  // coverage 4 draws with alpha 4.
  const auto supply = [](uint8_t coverage) {
    return [coverage](HexOverlays& t) {
      Options().flagWords[1] = kSupply;
      Options().playerColors[0] = 0xFF102030;
      t.Cell().coverage = coverage;
    };
  };
  return {
      {"owner alpha 0x80 is masked to 0",
       [](HexOverlays& t) {
         Options().flagWords[1] = kOwnership;
         // Only the low seven bits of the colour's alpha count: 0x80 & 0x7F is 0, and a colour
         // with alpha 0 is not handed to the canvas at all.
         Options().playerColors[3] = 0x80112233;
         t.Cell().owner = 3;
       },
       {}},
      {"owner alpha 0xFF draws as 0x7F",
       [](HexOverlays& t) {
         Options().flagWords[1] = kOwnership;
         Options().playerColors[3] = 0xFF112233;
         t.Cell().owner = 3;
       },
       {0x7F112233}},
      {"resource level 0", resource(0), {}},
      {"resource level 1", resource(1), {0x54FF0000}},
      {"resource level 2", resource(2), {0xA8FF0000}},
      {"resource level 3", resource(3), {0xFCFF0000}},
      {"resources off without a selection",
       [](HexOverlays& t) { t.world.map.ValueEntries()[t.CellIndex()] = 3u << 16; },
       {}},
      {"resources on, no resource: the hex value",
       [](HexOverlays& t) {
         Options().flagWords[1] = kResources;
         // The number fits in the low 16 bits, below the resource levels. 0.25 of 255 is 63.75,
         // rounded to 64 = 0x40.
         t.world.map.ValueEntries()[t.CellIndex()] = 10000;  // value 10000: 10 x 0.025 -> alpha 64
       },
       {0x40FF0000}},
      {"ground defence 1.0", defence(1.0f), {}},
      {"ground defence 1.5", defence(1.5f), {0x32FF0000}},
      {"ground defence 5.5", defence(5.5f), {0xDCFF0000}},
      {"supply 3", supply(3), {}},
      {"supply 4", supply(4), {0x04102030}},
      {"a live unit of the highlighted type",
       [](HexOverlays& t) {
         t.view.overlaySelectors.highlightedUnitType = 5;
         t.AddUnit(5);
       },
       {0x94CC00CC}},
      {"owner colour faded halfway between entries 11 and 10",
       [](HexOverlays& t) {
         Options().flagWords[1] = kOwnership;
         Options().playerColors[3] = 0xFF112233;
         t.Cell().owner = 3;
         // Half of the masked alpha 0x7F is 63.5, which comes out as 64 = 0x40.
         t.view.zoom = 3.25f;
       },
       {0x40112233}},
      {"nothing above entry 10",
       [](HexOverlays& t) {
         Options().flagWords[1] = kOwnership;
         Options().playerColors[3] = 0xFF112233;
         t.Cell().owner = 3;
         t.view.zoom = 4.01f;
       },
       {}},
      {"loyalty",
       [](HexOverlays& t) {
         Options().flagWords[1] = kLoyalty;
         Options().playerColors[4] = 0xFF123456;
         t.Cell().secondRegion = 4;
         // The result is 78 = 0x4E, and the colour is that of secondRegion, not of the owner.
         t.Cell().level = 120;  // half: alpha 28 + 50
       },
       {0x4E123456}},
      {"zone A",
       [](HexOverlays& t) {
         Options().mapRuntimeFlags = 0x20000;
         // 0xC0 & 0x7F leaves 0x40, the same masking as for owner colours.
         Options().playerColors[5] = 0xC0ABCDEF;
         t.Cell().theatre = 5;
       },
       {0x40ABCDEF}},
      {"selected zone, not faded",
       [](HexOverlays& t) {
         t.view.overlaySelectors.selectedZone = 5;
         Options().playerColors[5] = 0xC0ABCDEF;
         t.Cell().theatre = 5;
         // At this zoom the owner colour is halved, but the selected zone keeps its full 0x40. The
         // selection is enough to show it, with no runtime flag set here.
         t.view.zoom = 3.25f;
       },
       {0x40ABCDEF}},
      {"zone B",
       [](HexOverlays& t) {
         Options().mapRuntimeFlags = 0x40000;
         Options().playerColors[6] = 0xFF010203;
         t.Cell().theatreArea = 6;
       },
       {0x7F010203}},
      {"high ground",
       [](HexOverlays& t) {
         Options().flagWords[1] = kHighGround;
         t.Cell().terrain = 0x10;
       },
       {0x7F00FF00}},
      {"close combat",
       [](HexOverlays& t) {
         Options().flagWords[1] = kCloseCombat;
         t.Cell().cellFlags = 0x04;
       },
       {0x7FFF0000}},
      {"water in game",
       [](HexOverlays& t) {
         Options().flagWords[1] = kWater;
         t.Cell().occupancy = 0x20;
       },
       {0x7F000036}},
      {"a garrison of three queued",
       [](HexOverlays& t) {
         Options().flagWords[1] = kGarrisons;
         CUnitList& centre = t.AddUnit(5, unit_flags::kStructure, kHexCentrePosition);
         // Word 10 covers order bytes 40 to 43, and the shift by 24 puts the count 3 into the
         // highest of them.
         centre.rec.workingOrders.word[10] = 3u << 24;  // order byte 43
       },
       {0x50FF0000}},
      {"line of sight",
       [](HexOverlays& t) {
         Options().flagWords[1] = kLineOfSight;
         // The session's fog setting is switched on along with the display option.
         t.world.sessionSettings.optionFlags |= 0x1;  // "fogofwar:"
         // The fog list needs one entry per map cell before a cell index may be used on it.
         t.world.fogOfWarHexes.assign(t.world.map.CellCount(), 0);
         t.world.fogOfWarHexes[t.CellIndex()] = 50;
       },
       {0x46000000}},
      {"unit symbol: a unit with flag bit 0 in green",
       [](HexOverlays& t) {
         Options().flagWords[0] = kUnitSymbols;
         t.AddUnit(5).rec.moveFlags = 1;
       },
       {0xC800FF00}},
      {"unit symbol: another's unit under order kind 0x8000",
       [](HexOverlays& t) {
         Options().flagWords[0] = kUnitSymbols;
         CUnitList& unit = t.AddUnit(5);
         // Makes the unit another region's; moveFlags bit 0, which gave green in the case before,
         // is not set here.
         unit.rec.owner = 2;
         unit.rec.confirmedOrders.word[0] = 0x8000;
       },
       {0xC8FFC800}},
      {"an unnamed city in the editor",
       [](HexOverlays& t) {
         t.gui.mode = CGuiManager::kModeMapEditor;
         t.Cell().cellFlags = 0x40;
       },
       {0xFFFF0000}},
      {"dead and typeless units are ignored",
       [](HexOverlays& t) {
         // Type 5 is highlighted, so a live unit of it would draw 0x94CC00CC; the empty list shows
         // that the dead one is passed over.
         t.view.overlaySelectors.highlightedUnitType = 5;
         t.AddUnit(5, unit_flags::kDead);
         t.AddUnit(0);
       },
       {}},
  };
}

// The test framework accepts only letters, digits and underscores in these names, so other
// characters become underscores: "supply 3" runs as supply_3. Names that differ only in
// punctuation would collide, and duplicates are rejected.
INSTANTIATE_TEST_SUITE_P(OneHex, HexOverlays, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative char values.
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

}  // namespace hex_overlays_test
