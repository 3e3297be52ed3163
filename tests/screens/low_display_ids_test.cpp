// The display ids 0 to 165 against the binding world: each row sets the world up, refreshes one
// object and checks its text, its checked and visible bits or its slide bar; then a readiness level
// changed by a command shows on the next refresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "mapview/map_editor_brush.h"
#include "screens/object_action.h"
#include "screens/posted_commands.h"
#include "screens/value_format.h"
#include "world/command_codes.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/region_state.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace low_display_ids_test {

using namespace binding_world;

// What a row's set-up changes: the fixture's world, controller and GUI manager.
struct Scene {
  // References into the fixture, so whatever a row's set-up changes is what the refresh sees.
  CWorld& world;
  CGameInterface& ui;
  CGuiManager& gui;
  BindingWorldParts& parts;
  // Stays at the local hex even when a set-up moves the controller's selection elsewhere.
  HexCell& Selected() { return *world.map.Cell(kLocalHex); }
  // The hex's word in the map's separate value table, not a field of the cell; ids 108 and 119
  // read it.
  uint32_t& SelectedEntry() { return *world.map.ValueEntry(kLocalHex); }
  CRegion& Local() { return *world.localRegion; }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
};

// Starts with the local hex selected and the enemy hex hovered, so an object that reads the wrong
// one of the two shows a different value.
class LowDisplayIds : public BindingFixture {
 protected:
  LowDisplayIds() {
    ui.selectedHexCell = world.map.Cell(kLocalHex);
    ui.hoveredHexCell = world.map.Cell(kEnemyHex);
    // Numbered texts let a test tell which entry was chosen. Status texts count from 0, but
    // readiness texts from 1: entry 4 reads "level 5".
    for (size_t i = 0; i < LocalTexts().ugstatus.size(); ++i) LocalTexts().ugstatus[i] = "status " + std::to_string(i);
    for (size_t i = 0; i < LocalTexts().defcons.size(); ++i) LocalTexts().defcons[i] = "level " + std::to_string(i + 1);
  }
  // The members it refers to belong to the base class and therefore exist before it is built.
  Scene scene{world, ui, gui, parts};
  HexCell& Selected() { return scene.Selected(); }
  CRegion& Local() { return scene.Local(); }
};

// One case of the table. An expectation left empty is not checked, so a row names just the
// properties its display id drives. The set-up runs before the object is made and refreshed.
struct Row {
  const char* name;
  int32_t id;
  uint16_t type;
  std::array<uint8_t, 4> bytes;
  int32_t value;
  std::function<void(Scene&)> setUp;
  std::optional<std::string> text;  // a text object's text (format 14 for numbers)
  std::optional<bool> checked;
  std::optional<bool> visible;
  std::optional<float> position;  // a slide bar's position (0..1)
};

// Binding bytes: the local region, the bound value from "obUdef", the selected hex, slot 0; and the
// same with the hovered unit bound (value code 8).
constexpr std::array<uint8_t, 4> kPlain = {0, 0, 0, 0};
constexpr std::array<uint8_t, 4> kHovered = {0, 8, 0, 0};
constexpr uint16_t kText = gui_type::kString, kBox = gui_type::kBox, kBar = gui_type::kSlideBar;

// Expected texts pass through the program's own formatter, so a row tests the value and not the
// way numbers are written.
std::string Number(float value) { return NumberTextWithSuffix(value, 2, ""); }
void Nothing(Scene&) {}
// Writes the working copy directly, without a command.
void SetDefcon(Scene& f, int32_t level) { f.Local().working.defcon = level; }

// Trailing members left out are empty expectations. Some values worth tracing: level 120 shows
// 0.5, a scale of 240, so 255 would pass 1 and is capped. Id 108 drops the two low bits and shifts
// by 8: 0x0003 gives 0, 0x0106 gives 0x104 << 8 = 66560. Id 119 reads two bits per resource from
// bit 16 up, so resource 2 sits at bit 20 and a full 3 gives 1.0; resource 8 is past the word and
// gives 0.
const Row kRows[] = {
    {"PlaceNameCutAt47", 26, kText, kPlain, 0,
     [](Scene& f) { f.world.SetHexPlaceName(kLocalHex, std::string(60, 'n').c_str()); }, std::string(47, 'n')},
    {"Position", 44, kText, kPlain, 0, Nothing, std::string("   1,    1")},
    {"TheatreAreaPick", 65, kText, kPlain, 1, [](Scene& f) { f.Selected().theatreArea = 17; }, std::string("17")},
    {"OverlayOwnership", 81, kBox, kPlain, 0, [](Scene&) { Options().flagWords[1] |= 0x400; }, {}, true},
    {"OverlayBordersOff", 83, kBox, kPlain, 0, [](Scene&) { Options().flagWords[1] &= ~0x40u; }, {}, false},
    {"Version", 93, kText, kPlain, 0, Nothing, std::string("7.3.7")},
    {"LevelCapped", 107, kBar, kPlain, 0, [](Scene& f) { f.Selected().level = 255; }, {}, {}, {}, 1.0f},
    {"ValueLowBitsOnly", 108, kText, kPlain, 0, [](Scene& f) { f.SelectedEntry() = 0x0003; }, Number(0)},
    {"ValueShifted", 108, kText, kPlain, 0, [](Scene& f) { f.SelectedEntry() = 0x0106; }, Number(0x104 << 8)},
    {"Owner", 109, kText, kPlain, 0, Nothing, std::string("1")},
    {"Level", 111, kText, kPlain, 0, [](Scene& f) { f.Selected().level = 120; }, Number(0.5f)},
    {"CoverageRatio", 112, kText, kPlain, 0, [](Scene& f) { f.Selected().coverage = 100; }, Number(0.4f)},
    {"TerrainFlag", 117, kBox, kPlain, 0, [](Scene& f) { f.Selected().terrain = 0x10; }, {}, {}, true},
    {"ResourceLevel", 119, kBar, kPlain, 2, [](Scene& f) { f.SelectedEntry() = 0x3u << (16 + 4); }, {}, {}, {}, 1.0f},
    {"ResourceLevelBeyondEight",
     119,
     kBar,
     kPlain,
     8,
     [](Scene& f) { f.SelectedEntry() = 0xFFFF0000u; },
     {},
     {},
     {},
     0.0f},
    {"SecondRegionPick", 133, kText, kPlain, 0, Nothing, std::string("2")},
    {"UnitStrength",
     123,
     kText,
     kHovered,
     0,
     [](Scene& f) { f.ui.hoveredUnit = f.parts.enemyUnit; },
     Number(10.0f),
     {},
     true},
    {"NoUnitNoStrength", 123, kText, kPlain, 0, Nothing, {}, {}, false},
    {"DefconChoice", 139, kBox, kPlain, 3, [](Scene& f) { SetDefcon(f, 3); }, {}, true},
    {"DefconCountedDown", 140, kText, kPlain, 0, [](Scene& f) { SetDefcon(f, 4); }, std::string("1")},
    {"DefconEffectAtTwo", 142, kText, kPlain, 0, [](Scene& f) { SetDefcon(f, 2); }, Number(0.0f)},
    {"DefconEffectUnderGovernment3", 142, kText, kPlain, 0,
     [](Scene& f) {
       // Level 5 gives 0.15 here, where level 2 in the row above gives zero.
       SetDefcon(f, 5);
       f.Local().govType = 3;
     },
     Number(0.15f)},
    {"SecondDefconEffect", 143, kText, kPlain, 0,
     [](Scene& f) {
       // 4 * 0.05 = 0.2, halved to 0.1.
       SetDefcon(f, 4);
       f.Local().govType = 3;
     },
     Number(4 * 0.05f * 0.5f)},
    {"ArmyAndReserve", 162, kText, kPlain, 0,
     [](Scene& f) {
       // The text is the sum of the two figures: 1500 + 250 = 1750.
       f.Local().popTotalArmy = 1500.0f;
       f.Local().popMinReserve = 250.0f;
     },
     Number(1750.0f)},
    {"UnitsInService", 165, kText, kPlain, 2, [](Scene& f) { f.Local().unitsInServiceSecond[2] = 42; },
     std::string("42")},
    {"AtWarWithBoundValue", 53, kBox, kPlain, 2, [](Scene& f) { f.Local().working.warSet.Add(2); }, {}, {}, true},
    {"NotAtWar", 53, kBox, kPlain, 3, Nothing, {}, {}, false},
    {"PlayerNotAtWarWithRegion",
     138,
     kBox,
     {1, 0, 0, 0},
     0,
     [](Scene& f) {
       // With a first binding byte of 1 the region comes from the focus instead of the local
       // region. Region 2 is in the war set, so the object hides.
       f.ui.focusRegion = 2;
       f.Local().working.warSet.Add(2);
     },
     {},
     {},
     false},
    {"InactiveRegion",
     152,
     kBox,
     {1, 0, 0, 0},
     0,
     [](Scene& f) {
       // The row after this one keeps the same focus but leaves the region active, and expects the
       // object hidden.
       f.ui.focusRegion = 3;
       f.Region(3).status = region_status::kEliminated;
     },
     {},
     {},
     true},
    {"ActiveRegion", 152, kBox, {1, 0, 0, 0}, 0, [](Scene& f) { f.ui.focusRegion = 3; }, {}, {}, false},
    {"TypeNameWithoutListing", 33, kText, kPlain, kTankType, Nothing, std::string("--")},
    {"TypeNameListed", 33, kText, kPlain, kTankType, [](Scene& f) { f.world.unitTypes[kTankType].listingWord = 1; },
     std::string("Tank")},
    {"PlacedKindTaken",
     88,
     kBox,
     {0, 0, 0, 0},
     kHexCentrePosition,
     [](Scene& f) { f.ui.selectedHexCell = f.world.map.Cell(kEnemyHex); },
     {},
     false,
     true},
    {"PlacedKindFree",
     88,
     kBox,
     {0, 0, 0, 0},
     2,
     [](Scene& f) {
       // The enemy hex has a structure at its centre, so the row above finds that position taken.
       // Position 2 is free there: the object hides, and it is checked because the picked value
       // equals its own.
       f.ui.selectedHexCell = f.world.map.Cell(kEnemyHex);
       f.ui.selectedValue = BindingValue::Number(2);
     },
     {},
     true,
     false},
    {"PlacingOnTheMap",
     56,
     kBox,
     kPlain,
     0,
     [](Scene& f) { f.gui.pointerModes.placementUnitType = kStructureType; },
     {},
     true},
    {"WorldImagery", 15, kBox, kPlain, 0, [](Scene& f) { f.world.header.mapFlags |= 0x1; }, {}, true},
    {"InterfaceSwitchWithoutASetting",
     15,
     kBox,
     kPlain,
     1,
     [](Scene& f) { f.world.header.mapFlags |= 0x1; },
     {},
     false},
    {"CampaignOnly", 58, kBox, kPlain, 0, [](Scene& f) { f.ui.scenarioKind = 1; }, {}, {}, true},
    {"MilitaryCostScalePerYear", 147, kText, kPlain, 0,
     [](Scene& f) {
       // 730 / 365 = 2: the stored scale is divided by the display multiplier.
       f.Local().working.militaryCostScale = 730.0f;
       f.ui.displayMultiplier = 365.0f;
     },
     Number(2.0f)},
    {"EditorKindSlotClamped",
     57,
     kBox,
     kPlain,
     9,
     [](Scene& f) { f.gui.mapEditor.pickedUnit = f.parts.structure; },
     {},
     true},
};

// GoogleTest finds this by argument-dependent lookup and prints a row's name in place of its raw
// bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A new fixture is built for each row, so changes to the world do not reach the next one.
class LowDisplayIdTable : public LowDisplayIds, public ::testing::WithParamInterface<Row> {};

// Runs one row: set-up, object, refresh, then the expectations that are filled in.
TEST_P(LowDisplayIdTable, ShowsItsValue) {
  const Row& row = GetParam();
  // The options outlive the fixture, and the overlay rows change this word. It is put back right
  // after the refresh, ahead of the checks.
  const uint32_t overlays = Options().flagWords[1];
  row.setUp(scene);
  Cobjects& object = Add(row.type, row.bytes, row.value, row.id);
  // Format and length apply to text objects alone. A length of 80 leaves room for the longest
  // text, so the place name's cut at 47 comes from the display id.
  if (auto* text = dynamic_cast<Cobstring*>(&object)) {
    text->dataFormat = display_format::kTwoDecimals;
    text->text.length = 80;
  }
  panel->RefreshObjectContent(&object);
  Options().flagWords[1] = overlays;
  if (row.text) {
    // The casts here and for the position rely on the row's type: a text is expected only of
    // string objects, a position only of slide bars.
    EXPECT_EQ(static_cast<Cobstring&>(object).GetText(), *row.text);
  }
  if (row.checked) {
    EXPECT_EQ((object.state & object_state::kOn) != 0, *row.checked);
  }
  if (row.visible) {
    EXPECT_EQ((object.state & object_state::kHidden) == 0, *row.visible);
  }
  if (row.position) {
    EXPECT_FLOAT_EQ(static_cast<Cobslidebar&>(object).GetFloatValue(), *row.position);
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Band, LowDisplayIdTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The editor's pickers keep what the hex holds; the list of the hovered hex's structures names them.
TEST_F(LowDisplayIds, HexPickersAndStructureListsFollowTheHexes) {
  // Refreshing 131 and 132 does more than show a number: it copies the selected hex's owner and
  // occupancy into the map editor.
  Cobjects& owner = Add(kText, kPlain, 0, 131);
  Cobjects& occupancy = Add(kText, kPlain, 0, 132);
  Selected().occupancy = 0x21;
  panel->RefreshObjectContent(&owner);
  panel->RefreshObjectContent(&occupancy);
  EXPECT_EQ(gui.mapEditor.ownerValue, 1u);
  EXPECT_EQ(gui.mapEditor.byte6Value, 0x21u);

  auto& hovered = static_cast<Coblistbox&>(Add(gui_type::kListBox, kPlain, 0, 24));
  hovered.BuildParts(100, 40);
  panel->RefreshObjectContent(&hovered);
  ASSERT_EQ(hovered.RowCount(), 1);
  // The row is bound to the structure itself, not to a number.
  EXPECT_EQ(hovered.FirstRow()->BoundValue(), BindingValue::Reference(parts.structure));

  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  // Cells are numbered row by row, so the remainder by the width is the column and the quotient
  // the row; at a width of 10, cell 23 would be column 3, row 2.
  world.gameState.viewCentreColumn = kEnemyHex % world.map.Width();
  world.gameState.viewCentreRow = kEnemyHex / world.map.Width();
  auto& selected = static_cast<Coblistbox&>(Add(gui_type::kListBox, kPlain, 0, 25));
  selected.BuildParts(100, 40);
  panel->RefreshObjectContent(&selected);
  // Filling list 25 also records in the editor which type stands at each position of the selected
  // hex, here the structure at the centre.
  EXPECT_EQ(gui.mapEditor.placedTypes[kHexCentrePosition], kStructureType);
}

// Screens made in code under the names the panels hang in: 157 picks the resource panel by the
// screen's width, 158 the view choice's panel, 52 the relation panel (none toward the region
// itself), 137 the score page's header.
TEST_F(LowDisplayIds, PanelsHangTheScreenTheirValueChooses) {
  // Keeps the screens alive until the test ends, since the panels look them up by name and hang
  // their objects.
  std::vector<std::unique_ptr<CHap>> made;
  for (const char* name :
       {"GAM_P3_RES1", "GAM_P3_RES2", "GAM_P3_RES3", "MMAP", "GAM_P3_MAIL", "STA2_5A", "STA2_5C", "POP_SCO_H2"}) {
    auto& screen = made.emplace_back(std::make_unique<CHap>(screens, name));
    auto* root = new Cobjects();
    root->rect = {0, 0, 50, 20};
    root->owner.hap = screen.get();
    screen->SetRoot(root);
  }
  // Hangs a fresh box for each question and names the screen that owns its first child, or "none"
  // when the refresh hung nothing.
  const auto hung = [&](int32_t display, int32_t value = 0, std::array<uint8_t, 4> bytes = kPlain) -> std::string {
    Cobjects& object = Add(kBox, bytes, value, display);
    panel->RefreshObjectContent(&object);
    Cobjects* child = object.FirstChild();
    return child != nullptr && child->Owner() != nullptr ? child->Owner()->name : std::string("none");
  };
  // The two widths sit on either side of the limit: 1280 takes the second resource panel, 1279
  // still the first.
  out.clientWidth = 1280;
  EXPECT_EQ(hung(157), "GAM_P3_RES2");
  out.clientWidth = 1279;
  EXPECT_EQ(hung(157), "GAM_P3_RES1");
  EXPECT_EQ(hung(158), "MMAP");
  // Entry 1 holds the view choice; its value 0 gave the map screen just before.
  ui.panelValues[1] = 1;
  EXPECT_EQ(hung(158), "GAM_P3_MAIL");
  EXPECT_EQ(hung(52, 1), "none") << "the region toward itself";
  // The same display id now finds region 2 at war with the local region and picks that relation's
  // panel.
  Local().working.warSet.Add(2);
  EXPECT_EQ(hung(52, 2), "STA2_5A");
  EXPECT_EQ(hung(52, 3), "none") << "neither at war nor allied: \"STA2_5B\", which the list does not have";
  ui.scorePage = 1;
  EXPECT_EQ(hung(137), "POP_SCO_H2");
}

// 225, 606 to 608: a choice shows what its action stored (the list page; the open group of the
// technology categories, of the unit classes by the order page's sub-page, of the platform types).
TEST_F(LowDisplayIds, ChoicesShowWhatTheirActionsStored) {
  // The stored values differ, so reading a wrong entry fails: 225 reads entry 0 (2), 606 entry 3
  // (5) and 608 entry 4 (3).
  ui.panelValues = {2, 0, 0, 5, 3, 0};
  ui.orderPageValues = {7, 8, 9, 10};
  // 607 reads the order page value at this index: entry 2 of 7, 8, 9, 10 is 9.
  ui.orderSubPage = 2;
  const struct { int32_t id, value; } cases[] = {{225, 2}, {606, 5}, {607, 9}, {608, 3}};
  for (const auto& c : cases) {
    Cobjects& choice = Add(kBox, kPlain, 0, c.id);
    choice.flags |= object_flags::kGroup;
    // Radios 0 to 11 cover the values expected below; the group's value is that of the radio
    // switched on.
    for (int32_t entry = 0; entry < 12; ++entry) {
      Cobjects* radio = choice.AddChild(new Cobjects());
      radio->flags = object_flags::kRadio;
      radio->udef = entry;
      radio->owner.hap = panel.get();
    }
    panel->RefreshObjectContent(&choice);
    EXPECT_EQ(choice.GetValue(), c.value) << c.id;
  }
  // A sub-page past the four that keep a group shows none.
  ui.orderSubPage = 4;
  Cobjects& classes = Add(kBox, kPlain, 0, 607);
  // Starts from 6, so the 0 expected afterwards shows that the refresh cleared the choice.
  classes.SetValue(6, false);
  panel->RefreshObjectContent(&classes);
  EXPECT_EQ(classes.GetValue(), 0);
}

// The controller's switches show what their own check boxes set: 198 and 304 checked, 194 and 305
// shown while on; 2350 flips its own and shows it.
TEST_F(LowDisplayIds, TheInterfaceSwitchesShowWhatTheirCheckBoxesSet) {
  // Runs an action as its check box would. The box's state is set first because the action reads
  // it, and the context is resolved before the body is called.
  const auto act = [&](int32_t action, bool checked) {
    Cobjects& box = Add(kBox, kPlain, 0, 0);
    box.action = action;
    if (checked) box.state |= object_state::kOn;
    ActionContext context{ui, world, *panel, box};
    ResolveActionContext(context);
    FindActionBody(action)(context);
  };
  // A new object per question, so its state comes from this refresh and not from an earlier one.
  const auto refreshed = [&](int32_t display) -> Cobjects& {
    Cobjects& object = Add(kBox, kPlain, 0, display);
    panel->RefreshObjectContent(&object);
    return object;
  };
  const auto on = [&](int32_t display) { return (refreshed(display).state & object_state::kOn) != 0; };
  const auto shown = [&](int32_t display) { return (refreshed(display).state & object_state::kHidden) == 0; };
  // The second pass shows that the switches can be cleared as well as set.
  for (const bool checked : {true, false}) {
    SCOPED_TRACE(checked);
    act(198, checked);
    // Set opposite to 198, so that an object following the wrong switch is noticed.
    act(304, !checked);
    EXPECT_EQ(on(198), checked);
    EXPECT_EQ(shown(194), checked);
    EXPECT_EQ(on(304), !checked);
    EXPECT_EQ(shown(305), !checked);
    // This action ignores the box and flips its switch: on after the first pass, off after the
    // second, which happens to match the loop's value.
    act(2350, false);
    EXPECT_EQ(on(2350), checked) << "flipped once, then back";
  }
}

// 126: a unit free to act shows the first status; a held one the status its order masks and flags
// and its hex's coverage choose.
TEST_F(LowDisplayIds, UnitStatusFollowsItsOrders) {
  // The object's value code 8 binds the hovered unit, so this assignment decides whose status is
  // shown.
  ui.hoveredUnit = parts.enemyUnit;
  auto& status = static_cast<Cobstring&>(Add(kText, kHovered, 0, 126));
  status.text.length = 60;
  const auto shown = [&] {
    panel->RefreshObjectContent(&status);
    return status.GetText();
  };
  const auto& texts = LocalTexts().ugstatus;
  // A reference into the unit's working orders: each change below counts at the next refresh.
  UnitOrders& orders = parts.enemyUnit->rec.workingOrders;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 0));
  orders.word[15] = 0x1;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 1)) << "held, on a hex without coverage";
  // Held with the top bit of word 12 set and no coverage gives status 6; once the hex has
  // coverage, the same orders give 2.
  orders.word[15] = 0x3;
  orders.word[12] = 0x80000000u;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 6));
  world.map.Cell(kLocalHex)->coverage = 5;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 2));
  // The top bit together with the one below it gives 5; further down, 0x20000000 alone gives 3.
  orders.word[12] = 0xC0000000u;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 5));
  orders.word[12] = 0x20000000u;
  EXPECT_EQ(shown(), LocalizedEntry(texts, 3));
  EXPECT_EQ(status.state & object_state::kHidden, 0u);
}

// 146 opens the military department only while the focus is the player's own region.
TEST_F(LowDisplayIds, TheMilitaryDepartmentOpensOnlyForThePlayersRegion) {
  // Refreshing this object has a side effect: it writes the controller's department, which is what
  // the test reads.
  Cobjects& link = Add(kBox, kPlain, 0, 146);
  ui.department = 0;
  // Region 2 is not the player's own, so the department must keep the 0 set above.
  ui.focusRegion = 2;
  panel->RefreshObjectContent(&link);
  EXPECT_EQ(ui.department, 0);
  ui.focusRegion = 1;
  panel->RefreshObjectContent(&link);
  EXPECT_EQ(ui.department, 4);
}

// A readiness level posted as a command (applied to the working copy at once) shows on the next refresh, in its number
// and its text.
TEST_F(LowDisplayIds, ChangedReadinessShowsOnTheNextRefresh) {
  auto& number = static_cast<Cobstring&>(Add(kText, kPlain, 0, 140));
  auto& text = static_cast<Cobstring&>(Add(kText, kPlain, 0, 141));
  number.text.length = text.text.length = 40;
  // A starting level written directly: the number shows 5 - 5 = 0.
  Local().working.defcon = 5;
  panel->RefreshContent();
  EXPECT_EQ(number.GetText(), "0");
  EXPECT_EQ(text.GetText(), "level 5");
  // Nothing advances the game between the post and the refresh, so the new level has to be in the
  // working copy already: 5 - 3 = 2.
  ASSERT_TRUE(PostLocalCommand(world, command_code::kSetDefcon, {.a1 = 3}));
  panel->RefreshContent();
  EXPECT_EQ(number.GetText(), "2");
  EXPECT_EQ(text.GetText(), "level 3");
}

}  // namespace low_display_ids_test
