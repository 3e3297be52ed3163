// The units, regions and interface screens' display cases, one row per case against the binding
// fixture's world: the tip of the day, the interface settings, the unit and unit-type panels, the
// region panels and the controller's own values. Each row starts from a fresh world.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "regions/dip_offer.h"
#include "regions/region_values.h"
#include "screens/interface_options.h"
#include "screens/tip_of_day.h"
#include "screens/value_format.h"
#include "shell_support/screen_harness.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/game_data_records.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace units_regions_interface_display_test {

using namespace binding_world;

constexpr uint8_t kLocal = 7;       // region code: the local player's region
constexpr uint8_t kPlacedType = 4;  // value code: the selected unit type
constexpr uint8_t kHovered = 8;     // value code: the unit under the pointer
constexpr uint8_t kRowSlot = 5;     // the slot byte of a unit row
// Indexes into the tips the fixture sets up. Rows 0 and 3 there stay without the present mark.
constexpr int kPlainTip = 1;
constexpr int kDepartmentTip = 2;  // about department 4, sub-department 1, with a picture
constexpr int kOptics = 2;         // a technology in play that nobody knows

// Words of every list the rows read: "<list><index>".
template <size_t N>
void Name(std::array<std::string, N>& list, const char* key) {
  // Puts the index into the word, so an expected text such as "department4" proves both the list
  // and the entry that were read.
  for (size_t i = 0; i < N; ++i) list[i] = key + std::to_string(i);
}

// Declared ahead because of a circle: Row holds a Setup, a Setup takes a Displays, and Displays is
// a test over Row.
class Displays;
using Setup = void (*)(Displays&);

// A field left unset is not checked, so a row names just what it is about. The rows use designated
// initialisers, which must follow the order of these fields; put a new field where the rows can
// still keep that order.
struct Expect {
  std::optional<std::string> text;
  std::optional<bool> visible;
  std::optional<bool> checked;
  std::optional<bool> dimmed;
  std::optional<int> frame;
  std::optional<std::string> tooltip;
  std::optional<float> position;  // a slide bar's
  std::optional<int32_t> left;    // the object's left edge
};

// One case: an object is built from type, bytes, value and display, and after setup and one
// refresh it is compared with expect. A null setup means the fixture's world as it stands.
struct Row {
  // Also becomes part of the test's name, with anything but letters and digits replaced.
  const char* what;
  int32_t display;
  uint16_t type;
  // The object's binding codes. In the rows byte 0 is the region code, byte 1 the value code and
  // byte 3 the slot; byte 2 stays 0.
  std::array<uint8_t, 4> bytes;
  // What it means depends on the display: an index into a list, a technology, a region, a product
  // row or a plain number.
  int32_t value;
  // A plain function pointer, so a setup cannot capture anything; whatever it changes it reaches
  // through the Displays it is given.
  Setup setup;
  Expect expect;
};

// Builds a fresh world for each row and fills the global texts, tips and options with recognisable
// values. The setups are free functions, which is why parts, ui and world are made public here.
class Displays : public BindingFixture, public ::testing::WithParamInterface<Row> {
 public:
  // The saved copies are taken in the initialiser list, before the body overwrites the globals.
  // Assigning them in the body after the first Name call would save the test words instead.
  Displays() : savedTexts_(LocalTexts()), savedOptions_(Options()) {
    LocalizedTexts& t = LocalTexts();
    Name(t.levelword, "level");
    Name(t.localwords, "word");
    Name(t.productsl, "product");
    Name(t.unitinit, "initiative");
    Name(t.mildesignfav, "design");
    Name(t.milstats, "stat");
    Name(t.departments, "department");
    Name(t.stasubdept, "statistics");
    Name(t.publicopinion, "opinion");
    Name(t.defcons, "defcon");
    Name(t.produnitss, "units");
    Name(t.buildmilbranch, "branch");
    Name(t.defdesigns, "designs");
    Name(t.deffab, "fab");
    Name(t.defres, "res");
    Name(t.politic, "leaning");

    // Replaces the tips for the whole process. Just two rows get the present mark: one plain, and
    // one that also has a picture and a department.
    std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
    tips.assign(4, TipOfDayRow{});
    tips[kPlainTip].values[kTipPresentColumn] = 1;
    tips[kPlainTip].text = "Press Esc to pause.";
    TipOfDayRow& linked = tips[kDepartmentTip];
    linked.values[kTipPresentColumn] = 1;
    // Entries 1 and 2 come back as the picture's two bitmap styles, and entry 3 as its frame,
    // which the row "tip picture" expects to be 2.
    linked.values[1] = 7;
    linked.values[2] = 8;
    linked.values[3] = 2;
    linked.values[kTipDepartmentColumn] = 4;
    linked.values[kTipSubDepartmentColumn] = 1;
    linked.text = "The rankings compare the nations.";
    // Maps a scenario's stored name to the name shown. One entry is enough: the row for another
    // name expects that name unchanged.
    UiTables().fileTexts = {{"EUR39", "Europe 1939"}};

    // Four technologies, so that both kOptics and number 3, used later as its prerequisite, are
    // valid indexes.
    world.techs.assign(4, TechRecord{});
    world.techs[kOptics].category = 1;
    world.techs[kOptics].name = "Optics";
    world.economy = std::make_unique<WorldEconomyTable>();
    // Entry 2 belongs with the tank's class index 2 set below; change both together.
    world.economy->battStrDefault[2] = 16.0f;
    UnitType& tank = Tank();
    tank.classIndex = 2;
    tank.baseValue = 10.0f;
    tank.weight = 3.0f;
    // These two fill the value codes the rows use: kPlacedType leads to the tank type and kHovered
    // to the enemy unit.
    ui.selectedPlacedType = &tank;
    ui.hoveredUnit = parts.enemyUnit;
    // Makes the hovered unit stand at full strength by default. Setups that raise this figure to
    // 20 or 40 put the unit below full without touching its strength.
    parts.enemyUnit->rec.fullStrength = 10.0f;
  }
  // Puts back what lives outside the fixture. The world and its regions, units and types go with
  // the fixture and need no restoring.
  ~Displays() override {
    LocalTexts() = savedTexts_;
    Options() = savedOptions_;
    UiTables().tipsOfDay = savedTables_.tipsOfDay;
    UiTables().fileTexts = savedTables_.fileTexts;
  }

  // The type's row in the world, so a change here affects every unit of that type, the hovered one
  // included.
  UnitType& Tank() { return world.unitTypes[kTankType]; }
  // Requires a local region; the pointer is not checked.
  CRegion& Local() { return *world.localRegion; }

  // Adds the row's object to the panel and refreshes it once. The text length and number format
  // have to be in place before the refresh, as that is when the text is made.
  Cobjects& Refreshed(const Row& row) {
    Cobjects& object = Add(row.type, row.bytes, row.value, row.display);
    // The cast holds for string objects alone; word lists, pictures and bars are of other classes
    // and keep their defaults.
    if (row.type == gui_type::kString) {
      auto& text = static_cast<Cobstring&>(object);
      text.text.length = 60;
      text.dataFormat = display_format::kTwoDecimals;
    }
    panel->RefreshObjectContent(&object);
    return object;
  }

  using BindingFixture::parts;
  using BindingFixture::ui;
  using BindingFixture::world;

 private:
  LocalizedTexts savedTexts_;
  GameOptions savedOptions_;
  // Copies of the two interface tables the constructor replaces. The initialiser at the end of the
  // member runs before the constructor's body, so it still sees the old tables.
  struct Tables {
    std::vector<TipOfDayRow> tipsOfDay;
    std::vector<TextPair> fileTexts;
  } savedTables_{UiTables().tipsOfDay, UiTables().fileTexts};
};

// Formats an expected number with two decimals, as kTwoDecimals does for the fields, so values can
// be compared as text without a tolerance.
std::string Decimals(float value) { return NumberTextWithSuffix(value, 2, ""); }

// Runs the setup first, then a single refresh, then whichever checks the row asks for. The casts
// below trust the row's type, so an expectation has to fit the kind of object it names.
TEST_P(Displays, ShowWhatTheirRowSays) {
  const Row& row = GetParam();
  if (row.setup != nullptr) row.setup(*this);
  Cobjects& object = Refreshed(row);
  const Expect& e = row.expect;
  if (e.text) {
    // A word list keeps its words in a member, while a string object is asked through GetText. A
    // text expectation on any other type would be a wrong cast.
    const std::string shown = row.type == gui_type::kWordList ? static_cast<Cobwordlist&>(object).text
                                                              : static_cast<Cobstring&>(object).GetText();
    EXPECT_EQ(shown, *e.text);
  }
  if (e.visible) {
    // The state holds a hidden bit, so visible is its opposite. Checked and dimmed below read
    // their bits directly.
    EXPECT_EQ((object.state & object_state::kHidden) == 0, *e.visible);
  }
  if (e.checked) {
    EXPECT_EQ((object.state & object_state::kOn) != 0, *e.checked);
  }
  if (e.dimmed) {
    EXPECT_EQ((object.state & object_state::kDimmed) != 0, *e.dimmed);
  }
  // For picture rows only, because currentFrame belongs to the bitmap class.
  if (e.frame) {
    EXPECT_EQ(static_cast<Cobddbitmap&>(object).currentFrame, *e.frame);
  }
  if (e.tooltip) {
    EXPECT_EQ(object.toolTips[0], *e.tooltip);
  }
  if (e.left) {
    EXPECT_EQ(object.rect[0], *e.left);
  }
  // For slide bars only. Compared with a float tolerance, as the position is the result of a
  // division.
  if (e.position) {
    EXPECT_FLOAT_EQ(static_cast<Cobslidebar&>(object).position, *e.position);
  }
}

void PlainTip(Displays&) { Options().nextTipOfDay = kPlainTip; }
void DepartmentTip(Displays&) { Options().nextTipOfDay = kDepartmentTip; }
// Four levels, picked by a row's value from 0 to 3. The slider row takes number 3, so its position
// is 12 / 50 = 0.24.
void Levels(Displays&) { Options().showLevels = {0, 40, 100, 12}; }
// With 0 turns the field shows a word, entry 21 of the local words, in place of a number.
void NoAutosave(Displays&) { Options().autosaveTurns = 0; }
void NoHoveredUnit(Displays& d) { d.ui.hoveredUnit = nullptr; }
// Any order type other than 0 is meant to count as an order; the rows that leave the word alone
// expect the display to be hidden.
void HoveredUnitOrdered(Displays& d) { d.parts.enemyUnit->rec.workingOrders.word[2] = 3; }
// The bar is strength over full strength. The unit has 10, so 10 / 40 gives the expected 0.25.
void QuarterStrength(Displays& d) { d.parts.enemyUnit->rec.fullStrength = 40.0f; }
// Marks slot 5 as having a selected row. Without it the row displays are expected to be dimmed.
void RowSelected(Displays& d) { d.ui.slotHasRow[kRowSlot] = 1; }
// Needs both changes: the selected slot keeps the row from being dimmed, and a full strength of 20
// against 10 makes the display visible.
void RowSelectedBelowFull(Displays& d) {
  RowSelected(d);
  d.parts.enemyUnit->rec.fullStrength = 20.0f;
}
void TankProduces(Displays& d) { d.Tank().productMask = 0x4; }
// Fills the first requirement and leaves the second empty, so the row bound to requirement 1
// expects to be hidden.
void TankNeedsOptics(Displays& d) { d.Tank().requiredTechs[0] = kOptics; }
// Adds region 1, the local player's, to those who know the technology. The requirement has to be
// set as well, or the display would be hidden instead of unchecked.
void LocalKnowsOptics(Displays& d) {
  TankNeedsOptics(d);
  d.world.techs[kOptics].knownBy.Add(1);
}
// Changes the category so that the display bound to value 1 shows, which stays hidden for the tank
// as the fixture leaves it.
void TankUnderWater(Displays& d) { d.Tank().category = 3; }
// Entry 0 feeds display 1639 and entry 1, set by the next function, feeds 1640. The range from -1
// to 1 spreads over the opinion words: -1 gives word 0, 0 gives word 2 and 1 gives word 4.
void OpinionHigh(Displays& d) { d.world.techs[kOptics].values36[0] = 1.0f; }
void OpinionLow(Displays& d) { d.world.techs[kOptics].values36[1] = -1.0f; }
// Technology 3 is put in play but known to nobody, so making it a prerequisite keeps kOptics from
// being started.
void OpticsNeedsUnknown(Displays& d) {
  d.world.techs[3].category = 1;
  d.world.techs[kOptics].prerequisites[0] = 3;
}
// 0x4 is bit 2, so the row asking for option 2 is checked and the one asking for option 3 is not.
void FirstDepartmentOption(Displays& d) { d.Local().working.settingRows[0].options = 0x4; }
// One enemy is enough to swap the conditions: those for peace then show word 20 and those for war
// show their names.
void AtWar(Displays& d) { d.Local().working.warSet.Add(2); }
// Sets the top bit in the policy row toward region 2. Display 1656 reads that bit, so the row for
// region 3 stays unchecked, as does 1657, which reads bit 19.
void WarOnIncidentsTowardTwo(Displays& d) { d.Local().working.policyRows[2].mask = 0x80000000u; }
void SelectLocalHex(Displays& d) { d.ui.selectedHexCell = d.world.map.Cell(kLocalHex); }
void SelectEnemyHex(Displays& d) { d.ui.selectedHexCell = d.world.map.Cell(kEnemyHex); }
// The cell number is row times map width plus column: 1 x 8 + 1 = 9, the cell of the local hex.
// For its own region the display goes by the working values.
void LocalCapitalHere(Displays& d) {
  SelectLocalHex(d);
  d.Local().working.capitalX = 1;  // cell 9 of the 8-column map
  d.Local().working.capitalY = 1;
}
// Sets the confirmed capital and leaves the working one alone. The row expects nothing to show,
// which proves that the local region is judged by its working values.
void LocalCapitalConfirmedOnly(Displays& d) {
  SelectLocalHex(d);
  d.Local().confirmed.capitalX = 1;
  d.Local().confirmed.capitalY = 1;
}
// Another region is judged by its confirmed values. Column 4, row 2 gives 2 x 8 + 4 = 20, the cell
// of the enemy hex.
void EnemyCapitalHere(Displays& d) {
  SelectEnemyHex(d);
  CRegion& enemy = *d.world.playerSlots[2];
  enemy.confirmed.capitalX = 4;  // cell 20
  enemy.confirmed.capitalY = 2;
}
// The link holds the carrier's stored identity, not its id. One row expects a shift of 22 to the
// right from it (5 becomes 27), another a status picture with frame 2.
void HoveredUnitCarried(Displays& d) { d.parts.enemyUnit->rec.carrier = d.parts.orphanUnit->rec.storedIdentity; }
// Needs all three: a structure type with flag 0x20, placement mode on, and that type as the one
// being placed.
void PlacingBareStructure(Displays& d) {
  d.world.unitTypes[kStructureType].typeFlags = 0x20;
  d.ui.Gui().pointerModes.placementMode = 1;
  d.ui.Gui().pointerModes.placementUnitType = kStructureType;
}
// Product row 2 makes 2.0 a day of product 1 (its column 34) and falls short of its output.
void ProductRowShort(Displays& d) {
  // With kDayAnnual cleared the flow is shown for a year: 2.0 a day x 365 = 730, the number the
  // rows expect.
  uint32_t& word = Options().flagWords[interface_option::kWord];
  word &= ~interface_option::kDayAnnual;
  // The selected product decides which column of the row is read, so it has to agree with word 34
  // below.
  d.ui.selectedProduct = 1;
  d.Local().productRows[2].word[34] = 2.0f;
  // Flag 0x2 makes the three fields of this row appear checked. Row 3 has no flag and shows its
  // words unchecked.
  d.Local().productRows[2].flags = 0x2;
}
// No unit may be hovered and the enemy hex must be selected, so that the picture describes the
// structure there. The row then expects frame 1.
void StructureHeld(Displays& d) {
  NoHoveredUnit(d);
  SelectEnemyHex(d);
  d.parts.structure->rec.workingOrders.word[15] = 0x1;  // set aside
  d.parts.structure->rec.workingOrders.word[12] = 1u << 29;
}
// Builds on StructureHeld but assigns word 12 anew, which drops bit 29 and leaves bit 31. Together
// with flag 0x2 in word 15 and a covered cell the expected frame changes from 1 to 0.
void StructureWaitingOnCoveredHex(Displays& d) {
  StructureHeld(d);
  d.parts.structure->rec.workingOrders.word[12] = 1u << 31;
  d.parts.structure->rec.workingOrders.word[15] = 0x2 | 0x1;
  d.world.map.Cell(kEnemyHex)->coverage = 5;
}
void StructureInOrder(Displays& d) {
  NoHoveredUnit(d);
  SelectEnemyHex(d);
}
// The unit is otherwise in order; a strength of 0.5, below 1, is what brings up frame 3.
void StructureWorn(Displays& d) {
  StructureInOrder(d);
  d.parts.structure->rec.strength = 0.5f;
}
// The hovered unit has to go because it hides the intelligence marks, as the row "intelligence
// mark under a hovered unit" shows.
void NoIntelligence(Displays& d) {
  NoHoveredUnit(d);
  d.Local().intelligenceUnits = 0;
}
void Intelligence(Displays& d) {
  NoHoveredUnit(d);
  d.Local().intelligenceUnits = 3;
}
// The field counts in millions: 2.5 is shown as 2500000.
void Population(Displays& d) { d.Local().refPopulation = 2.5f; }
// The same flag drives two displays in opposite ways: it shows 1748 and unchecks 1791.
void OptionFlag(Displays& d) { d.ui.optionFlags = 0x8; }
void PlacingMarked(Displays& d) { d.ui.Gui().pointerModes.placementUnitType = 21904; }
// Counted from 0, so 2 is the third branch; it picks frame 2 and entry 2 of the branch's word
// lists.
void ThirdBranch(Displays& d) { d.ui.branchFilter = 2; }
void LeaningLeft(Displays& d) { d.Local().politic = -0.5f; }
// 0.4 itself still counts as the centre, and 0.41 in the next function is already the right. The
// pair fixes on which side the limit falls.
void LeaningCentre(Displays& d) { d.Local().politic = 0.4f; }
void LeaningRight(Displays& d) { d.Local().politic = 0.41f; }
// Bounded to 256 characters and always terminated. The name goes through "%s", so a percent sign
// in it would not be read as a format.
void Scenario(const char* name, Displays& d) { std::snprintf(d.world.gameState.scenarioName, 256, "%s", name); }
void KnownScenario(Displays& d) { Scenario("EUR39", d); }
void OtherScenario(Displays& d) { Scenario("Pacific", d); }

constexpr uint16_t kText = gui_type::kString;
constexpr uint16_t kWords = gui_type::kWordList;
constexpr uint16_t kPicture = gui_type::kDdBitmap;
constexpr uint16_t kBar = gui_type::kSlideBar;

// The table the parameterised test runs over. Empty braces for the bytes mean four zeros, that is
// no binding codes, and the number after them is the bound value. Rows with the same display come
// in pairs or groups that differ in one setup or value, so a failure points at the condition.
// Place a new row anywhere in its section, but the later rows' test names then change, since they
// begin with the row's index.
const Row kRows[] = {
    // The tip of the day.
    {"tip text", 1432, kWords, {}, 0, PlainTip, {.text = "Press Esc to pause."}},
    {"tip picture hidden without one", 1433, kPicture, {}, 0, PlainTip, {.visible = false}},
    {"tip picture", 1433, kPicture, {}, 0, DepartmentTip, {.visible = true, .frame = 2}},
    {"department picture", 1434, kPicture, {}, 0, DepartmentTip, {.visible = true, .frame = 4}},
    {"department name", 1435, kText, {}, 0, DepartmentTip, {.text = "department4", .visible = true}},
    {"no department", 1435, kText, {}, 0, PlainTip, {.visible = false}},
    {"sub-department picture", 1436, kPicture, {}, 0, DepartmentTip, {.visible = true, .frame = 1}},
    {"sub-department name", 1437, kText, {}, 0, DepartmentTip, {.text = "statistics1"}},
    {"show me", 1438, kText, {}, 0, DepartmentTip, {.visible = true}},
    {"no show me", 1438, kText, {}, 0, PlainTip, {.visible = false}},
    // The interface's settings and words.
    {"level 0", 1250, kText, {}, 0, Levels, {.text = "level4"}},
    {"level 40", 1250, kText, {}, 1, Levels, {.text = "level3"}},
    {"level 100", 1250, kText, {}, 2, Levels, {.text = "level3"}},
    {"level 12", 1250, kText, {}, 3, Levels, {.text = "level1"}},
    {"level slider", 1253, kBar, {}, 3, Levels, {.position = 12.0f / 50.0f}},
    {"autosave days", 1262, kText, {}, 0, nullptr, {.text = "7"}},
    {"no autosave", 1262, kText, {}, 0, NoAutosave, {.text = "word21"}},
    {"product name", 1271, kText, {}, 2, nullptr, {.text = "product2"}},
    {"initiative", 1293, kText, {}, 1, nullptr, {.text = "initiative1"}},
    {"design preference", 1766, kText, {}, 2, nullptr, {.text = "design2"}},
    {"statistic tooltip", 1883, kText, {}, 5, nullptr, {.tooltip = "stat5"}},
    // The unit and unit-type panels.
    {"a unit", 1361, kText, {0, kHovered, 0, 0}, 0, nullptr, {.dimmed = false}},
    {"no unit", 1361, kText, {0, kHovered, 0, 0}, 0, NoHoveredUnit, {.dimmed = true}},
    {"hovered unit", 1854, kText, {}, 0, nullptr, {.visible = true}},
    {"nothing hovered", 1854, kText, {}, 0, NoHoveredUnit, {.visible = false}},
    {"hovered unit without order", 1856, kText, {}, 0, nullptr, {.visible = false}},
    {"hovered unit with order", 1856, kText, {}, 0, HoveredUnitOrdered, {.visible = true}},
    {"strength bar", 1307, kBar, {0, kHovered, 0, 0}, 0, QuarterStrength, {.position = 0.25f}},
    {"row outside the selection",
     1738,
     kText,
     {0, kHovered, 0, kRowSlot},
     0,
     HoveredUnitOrdered,
     {.visible = true, .dimmed = true}},
    {"row order", 1738, kText, {0, kHovered, 0, kRowSlot}, 0, RowSelected, {.visible = false, .dimmed = false}},
    {"row below full strength",
     1739,
     kText,
     {0, kHovered, 0, kRowSlot},
     0,
     RowSelectedBelowFull,
     {.visible = true, .dimmed = false}},
    {"row at full strength", 1739, kText, {0, kHovered, 0, kRowSlot}, 0, RowSelected, {.visible = false}},
    {"row mark", 1740, kText, {0, kHovered, 0, kRowSlot}, 0, RowSelected, {.visible = true, .dimmed = false}},
    {"type without products", 1877, kText, {0, kHovered, 0, 0}, 0, nullptr, {.visible = false}},
    {"type with products", 1877, kText, {0, kHovered, 0, 0}, 0, TankProduces, {.visible = true}},
    {"no required technology", 1758, kText, {kLocal, kPlacedType, 0, 0}, 0, nullptr, {.visible = false}},
    {"required technology lacking",
     1758,
     kText,
     {kLocal, kPlacedType, 0, 0},
     0,
     TankNeedsOptics,
     {.text = "Optics", .visible = true, .checked = true}},
    {"required technology known",
     1758,
     kText,
     {kLocal, kPlacedType, 0, 0},
     0,
     LocalKnowsOptics,
     {.visible = true, .checked = false}},
    {"second required technology", 1758, kText, {kLocal, kPlacedType, 0, 0}, 1, TankNeedsOptics, {.visible = false}},
    {"land type, other branches", 1767, kText, {0, kPlacedType, 0, 0}, 1, nullptr, {.visible = false}},
    {"land type, land", 1767, kText, {0, kPlacedType, 0, 0}, 0, nullptr, {.visible = true}},
    {"under-water type", 1767, kText, {0, kPlacedType, 0, 0}, 1, TankUnderWater, {.visible = true}},
    {"no unit, no worth", 1230, kText, {0, kHovered, 0, 0}, 0, NoHoveredUnit, {.visible = false}},
    {"no hex, no worth", 1233, kText, {}, 0, nullptr, {.text = Decimals(0.0f)}},
    {"a free unit's row", 1625, kText, {0, kHovered, 0, 0}, 5, nullptr, {.left = 5}},
    {"a carried unit's row", 1625, kText, {0, kHovered, 0, 0}, 5, HoveredUnitCarried, {.left = 27}},
    {"no own list", 1291, kText, {}, 0, nullptr, {.dimmed = true}},
    {"hex units while placing a bare structure",
     1298,
     gui_type::kListBox,
     {},
     0,
     PlacingBareStructure,
     {.visible = false}},
    {"held structure", 1524, kPicture, {}, 6, StructureHeld, {.visible = true, .frame = 1}},
    {"structure waiting on a covered hex",
     1524,
     kPicture,
     {},
     6,
     StructureWaitingOnCoveredHex,
     {.visible = true, .frame = 0}},
    {"structure in order", 1524, kPicture, {}, 6, StructureInOrder, {.visible = false}},
    {"structure worn below one element", 1524, kPicture, {}, 6, StructureWorn, {.visible = true, .frame = 3}},
    {"no structure at that side", 1524, kPicture, {}, 2, StructureHeld, {.visible = false}},
    {"the hovered unit's status",
     1524,
     kPicture,
     {0, kHovered, 0, 0},
     6,
     HoveredUnitCarried,
     {.visible = true, .frame = 2}},
    // The region panels.
    {"no intelligence", 1380, kText, {kLocal, 0, 0, 0}, 0, NoIntelligence, {.visible = true}},
    {"intelligence in service", 1380, kText, {kLocal, 0, 0, 0}, 0, Intelligence, {.visible = false}},
    {"intelligence mark 2", 1380, kText, {kLocal, 0, 0, 0}, 2, NoIntelligence, {.visible = false}},
    {"intelligence mark 1", 1380, kText, {kLocal, 0, 0, 0}, 1, Intelligence, {.visible = true}},
    {"intelligence mark under a hovered unit", 1380, kText, {kLocal, 0, 0, 0}, 1, nullptr, {.visible = false}},
    {"the local capital as set", 1817, kText, {kLocal, 0, 0, 0}, 0, LocalCapitalHere, {.visible = true}},
    {"the local capital not yet set", 1817, kText, {kLocal, 0, 0, 0}, 0, LocalCapitalConfirmedOnly, {.visible = false}},
    {"another hex", 1817, kText, {kLocal, 0, 0, 0}, 0, SelectEnemyHex, {.visible = false}},
    {"another region's capital", 1817, kText, {3, 0, 0, 0}, 0, EnemyCapitalHere, {.visible = true}},
    {"the bound region itself", 1308, kText, {kLocal, 0, 0, 0}, 1, nullptr, {.visible = false}},
    {"another region", 1308, kText, {kLocal, 0, 0, 0}, 2, nullptr, {.visible = true}},
    {"population", 1742, kText, {kLocal, 0, 0, 0}, 0, Population, {.text = Decimals(2500000.0f)}},
    {"opinion of 1.0", 1639, kText, {kLocal, 0, 0, 0}, kOptics, OpinionHigh, {.text = "opinion4"}},
    {"opinion of -1.0", 1640, kText, {kLocal, 0, 0, 0}, kOptics, OpinionLow, {.text = "opinion0"}},
    {"opinion of 0.0", 1639, kText, {kLocal, 0, 0, 0}, kOptics, nullptr, {.text = "opinion2"}},
    {"technology startable", 1661, kText, {kLocal, 0, 0, 0}, kOptics, nullptr, {.visible = false}},
    {"technology not startable", 1661, kText, {kLocal, 0, 0, 0}, kOptics, OpticsNeedsUnknown, {.visible = true}},
    {"department option set", 1749, kText, {kLocal, 0, 0, 0}, 2, FirstDepartmentOption, {.checked = true}},
    {"department option clear", 1749, kText, {kLocal, 0, 0, 0}, 3, FirstDepartmentOption, {.checked = false}},
    {"defence condition at peace", 1330, kText, {kLocal, 0, 0, 0}, 3, nullptr, {.text = "defcon3"}},
    {"war condition at peace", 1330, kText, {kLocal, 0, 0, 0}, 4, nullptr, {.text = "word20"}},
    {"war condition at war", 1330, kText, {kLocal, 0, 0, 0}, 4, AtWar, {.text = "defcon4"}},
    {"peace condition at war", 1330, kText, {kLocal, 0, 0, 0}, 1, AtWar, {.text = "word20"}},
    {"war on incidents", 1656, kText, {kLocal, 0, 0, 0}, 2, WarOnIncidentsTowardTwo, {.checked = true}},
    {"war on incidents elsewhere", 1656, kText, {kLocal, 0, 0, 0}, 3, WarOnIncidentsTowardTwo, {.checked = false}},
    {"policy bit 19", 1657, kText, {kLocal, 0, 0, 0}, 2, WarOnIncidentsTowardTwo, {.checked = false}},
    {"policy row outside the table", 1656, kText, {kLocal, 0, 0, 0}, 256, nullptr, {.checked = false}},
    {"product flow per year", 1868, kText, {kLocal, 0, 0, 0}, 2, ProductRowShort, {.text = Decimals(730.0f)}},
    {"product flow, short",
     1870,
     kText,
     {kLocal, 0, 0, 0},
     2,
     ProductRowShort,
     {.text = Decimals(730.0f), .checked = true}},
    {"product name, short", 1869, kText, {kLocal, 0, 0, 0}, 2, ProductRowShort, {.text = "product2", .checked = true}},
    {"product units", 1871, kText, {kLocal, 0, 0, 0}, 3, ProductRowShort, {.text = "units3", .checked = false}},
    {"product row outside the table", 1870, kText, {kLocal, 0, 0, 0}, 12, ProductRowShort, {.checked = false}},
    // The controller's own values.
    {"option flag shows", 1748, kText, {}, 0, OptionFlag, {.visible = true}},
    {"option flag clear hides", 1748, kText, {}, 0, nullptr, {.visible = false}},
    {"option flag set unchecks", 1791, kText, {}, 0, OptionFlag, {.checked = false}},
    {"option flag clear checks", 1791, kText, {}, 0, nullptr, {.checked = true}},
    {"placing the marked type", 1684, kText, {}, 0, PlacingMarked, {.checked = true}},
    {"placing nothing", 1684, kText, {}, 0, nullptr, {.checked = false}},
    {"branch picture", 1776, kPicture, {}, 0, ThirdBranch, {.frame = 2, .tooltip = "branch2"}},
    {"branch designs", 1847, kText, {}, 0, ThirdBranch, {.text = "designs2"}},
    {"branch fabrication", 1848, kText, {}, 0, ThirdBranch, {.text = "fab2"}},
    {"branch research", 1849, kText, {}, 0, ThirdBranch, {.text = "res2"}},
    {"leaning left", 1461, kPicture, {kLocal, 0, 0, 0}, 0, LeaningLeft, {.frame = 0, .tooltip = "leaning0"}},
    {"leaning at the limit is the centre",
     1461,
     kPicture,
     {kLocal, 0, 0, 0},
     0,
     LeaningCentre,
     {.frame = 1, .tooltip = "leaning1"}},
    {"leaning right", 1461, kPicture, {kLocal, 0, 0, 0}, 0, LeaningRight, {.frame = 2, .tooltip = "leaning2"}},
    {"leaning word", 1878, kText, {kLocal, 0, 0, 0}, 0, LeaningLeft, {.text = "leaning0"}},
    {"scenario display name", 1507, kText, {}, 0, KnownScenario, {.text = "Europe 1939"}},
    {"scenario without one", 1507, kText, {}, 0, OtherScenario, {.text = "Pacific"}},
};

// Creates one test per row. The last argument makes the readable names.
INSTANTIATE_TEST_SUITE_P(UnitsRegionsInterface, Displays, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // The index keeps names unique even if two rows share a description.
                           // The first row becomes "0_tip_text".
                           std::string name = std::to_string(info.index) + "_" + info.param.what;
                           for (char& c : name) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // matters because isalnum is undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The values of the bound type are those of the type's own value functions for the region shown,
// the weighted ones by its category; the unit's weight is its total weight with what it carries.
class PanelDisplays : public BindingFixture {
 protected:
  // Restores the options alone. A test that changes the texts or the tips has to put those back
  // itself.
  ~PanelDisplays() override { Options() = savedOptions_; }

 private:
  // Copied while the fixture is being built, before a test body can change the options.
  GameOptions savedOptions_ = Options();
};

// Compares the fields with the value functions instead of with fixed numbers, so the test checks
// which function a display uses and with which region and weight.
TEST_F(PanelDisplays, FollowTheTypesValueFunctions) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->battStrDefault[2] = 16.0f;
  UnitType& tank = world.unitTypes[kTankType];
  tank.classIndex = 2;
  tank.baseValue = 10.0f;
  tank.weight = 3.0f;
  tank.category = 1;
  // Adds a new field on each call, so no text is left over from an earlier one. With value code 0
  // the value is the type's number; with kHovered it is not needed and is given as 0.
  const auto shown = [&](int32_t display, uint8_t valueCode, int32_t value) {
    auto& field = static_cast<Cobstring&>(Add(gui_type::kString, {0, valueCode, 0, 0}, value, display));
    field.text.length = 40;
    field.dataFormat = display_format::kTwoDecimals;
    panel->RefreshObjectContent(&field);
    return field.GetText();
  };
  ui.hoveredUnit = parts.enemyUnit;
  // Asks the panel which region it shows, so that the expected values are worked out for the same
  // one.
  const int region = Resolve(Add(gui_type::kString, {0, 0, 0, 0}, kTankType)).shownRegion;
  const float weight = UnitCategoryWeight(1);
  // Fixes the weight at 2. With a weight of 1 the weighted fields would look the same as the plain
  // ones and the checks on 1874 and 1875 would prove little.
  EXPECT_EQ(weight, 2.0f);
  EXPECT_EQ(shown(1759, 0, kTankType), Decimals(tank.ValueWithScale(world, 0.0f, false, region)));
  EXPECT_EQ(shown(1760, 0, kTankType), Decimals(ScaledBaseValue(world, tank, 0.0f)));
  EXPECT_EQ(shown(1874, 0, kTankType), Decimals(tank.ValueWithScale(world, 0.0f, false, region) * weight));
  EXPECT_EQ(shown(1875, 0, kTankType), Decimals(ScaledBaseValue(world, tank, 0.0f) * weight));
  EXPECT_EQ(shown(1774, kHovered, 0), Decimals(TotalWeight(world, *parts.enemyUnit, true, true, true)));
  // Rules out that the check above passed merely because both sides were 0.
  EXPECT_NE(shown(1774, kHovered, 0), Decimals(0.0f));
}

// A unit's worth: its type's value against kind 0 per base value, at the map's scale over 40, times the
// relation rate and its strength, over a year; the hex sums its placed units.
TEST_F(PanelDisplays, UnitsAreWorthTheirTypesValueAtTheMapsScale) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->battStrDefault[0] = 1.0f;
  world.economy->wmRelRate = 1.5f;
  world.header.scale = 4.0f;
  // Gives the tank and the structure the same figures, so that one formula serves for the hovered
  // unit and for the hex.
  for (int number : {kTankType, kStructureType}) {
    world.unitTypes[number].baseValue = 10.0f;
    world.unitTypes[number].statWords[0] = 20;
  }
  ui.hoveredUnit = parts.enemyUnit;
  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  const auto shown = [&](int32_t display, uint8_t valueCode) {
    auto& field = static_cast<Cobstring&>(Add(gui_type::kString, {0, valueCode, 0, 0}, 0, display));
    field.text.length = 40;
    field.dataFormat = display_format::kTwoDecimals;
    panel->RefreshObjectContent(&field);
    return field.GetText();
  };
  // The formula spelled out with the numbers set above: base value 10, scale 4 over 40, rate 1.5
  // and strength 10. A type value of 20 gives 20 / 10 x 0.1 x 1.5 x 10 = 3.
  const auto worth = [&](int type, int owner) {
    return UnitTypeValueAgainst(world, world.unitTypes[type], 0, 1.0f, owner) / 10.0f * 4.0f / 40.0f * 1.5f * 10.0f;
  };
  // If the value were 0 the comparisons below would hold whatever the displays did.
  ASSERT_GT(worth(kTankType, 2), 0.0f);
  for (const bool yearly : {false, true}) {
    uint32_t& word = Options().flagWords[interface_option::kWord];
    // Sets or clears the one bit and keeps the rest of the option word.
    word = yearly ? word | interface_option::kDayAnnual : word & ~interface_option::kDayAnnual;
    // Shown before the multiplier is read on the next line, so that a refresh has already run
    // under the option just set.
    const std::string unitWorth = shown(1230, kHovered);
    const float perYear = 365.0f / ui.displayMultiplier;
    EXPECT_EQ(unitWorth, Decimals(worth(kTankType, 2) * perYear));
    EXPECT_EQ(shown(1233, 0), Decimals(worth(kStructureType, 2) * perYear)) << "the structure, placed on the hex";
  }
  // Flag 0x40 takes the structure out of the sum. It is the one unit counted on the hex, so the
  // result drops to 0.
  world.unitTypes[kStructureType].typeFlags = 0x40;
  EXPECT_EQ(shown(1233, 0), Decimals(0.0f)) << "a type that stands for nothing on its own";
}

// The tip picture is centred across its parent and as high as its bitmap style; the sub-department
// picture takes the department's style.
TEST_F(PanelDisplays, TipPicturesTakeTheirStylesAndPlace) {
  // Saved by hand because the fixture does not look after the tips.
  const std::vector<TipOfDayRow> savedTips = UiTables().tipsOfDay;
  UiTables().tipsOfDay.assign(3, TipOfDayRow{});
  TipOfDayRow& tip = UiTables().tipsOfDay[kDepartmentTip];
  tip.values[1] = 7;
  tip.values[2] = 8;
  tip.values[kTipDepartmentColumn] = 4;
  Options().nextTipOfDay = kDepartmentTip;

  auto& picture = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {}, 0, 1433));
  panel->RefreshObjectContent(&picture);
  // Both styles come from the tip, entries 1 and 2, and replace whatever the new picture had.
  EXPECT_EQ(picture.bitmapStyles, (std::array<int32_t, 2>{7, 8}));
  // With a root 400 wide and a picture 100 wide the left edge is 150. The next check shows that
  // the picture was moved and not stretched.
  EXPECT_EQ(picture.rect[0], (400 - 100) / 2) << "centred across the 400 wide root";
  EXPECT_EQ(picture.rect[2] - picture.rect[0], 100);

  auto& sub = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {}, 0, 1436));
  panel->RefreshObjectContent(&sub);
  // The style is the department's number plus 34, so department 4 gives 38.
  EXPECT_EQ(sub.bitmapStyles[0], 4 + 34);

  UiTables().tipsOfDay = savedTips;
}

// The tip window's "Next" moves the options' tip on; the words show the new tip at the next refresh.
TEST(TipOfTheDay, NextShowsTheFollowingTipAtTheNextRefresh) {
  ScreenHarness h;
  const GameOptions savedOptions = Options();
  const std::vector<TipOfDayRow> savedTips = UiTables().tipsOfDay;
  std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
  tips.assign(4, TipOfDayRow{});
  // Rows 1 and 2 are marked present, so moving on from tip 1 leads straight to tip 2.
  for (int i : {1, 2}) {
    tips[static_cast<size_t>(i)].values[kTipPresentColumn] = 1;
    tips[static_cast<size_t>(i)].text = "tip " + std::to_string(i);
  }
  Options().nextTipOfDay = 1;
  // The screen has to be written before it is opened. "Next" carries action 830 with value 1, and
  // "Words" shows the tip through display 1432.
  h.Write({.name = "T_TIP",
           .objects = {{.name = "Words", .type = gui_type::kWordList, .display = 1432},
                       {.name = "Next", .action = 830, .value = 1}}});
  CHap& screen = h.Open("T_TIP");
  auto& words = static_cast<Cobwordlist&>(h.Object("T_TIP", "Words"));
  screen.RefreshObjectContent(&words);
  EXPECT_EQ(words.text, "tip 1");
  // Changes the option and nothing on the screen that is checked here; the words follow when they
  // are refreshed on the next line.
  h.Activate("T_TIP", "Next");
  screen.RefreshObjectContent(&words);
  EXPECT_EQ(words.text, "tip 2");

  Options() = savedOptions;
  UiTables().tipsOfDay = savedTips;
}

// The loan editor's frequency choice (1136) changes the payment being prepared; its picture (1491)
// shows the new frequency at the next refresh, and a screen opened for no payment keeps its frame.
TEST(PreparedPaymentFrequency, ShowsTheFrequencyChosenAtTheNextRefresh) {
  ScreenHarness h;
  const LocalizedTexts savedTexts = LocalTexts();
  Name(LocalTexts().payfrequency, "every");
  CDipOffer* draft = h.ui.DraftOfferFor(0);
  // Two payments are prepared so that number 1, for which the screen is opened, exists. The offer
  // takes over both loans.
  draft->offered.trades.push_back(std::make_unique<CLoans>());
  draft->offered.trades.push_back(std::make_unique<CLoans>());
  h.ui.lastOpenParam = BindingValue::Number(1);
  h.Write({.name = "T_LOAN",
           .objects = {{.name = "G", .action = 1136, .flags = object_flags::kGroup},
                       {.name = "Frequency", .type = gui_type::kDdBitmap, .flags = 0, .display = 1491}}});
  CHap& screen = h.Open("T_LOAN", BindingValue::Number(1));
  auto& picture = static_cast<Cobddbitmap&>(h.Object("T_LOAN", "Frequency"));
  Cobjects& group = h.Object("T_LOAN", "G");
  // Two different values in turn show that the picture follows each change. The last one, 1, is
  // also the frame expected to remain at the end.
  for (const int32_t frequency : {3, 1}) {
    group.groupValue = frequency;
    // Setting groupValue alone does not run the group's action; this call does, and the action
    // stores the frequency in the payment.
    h.ChangeSelection("T_LOAN", "G");
    screen.RefreshObjectContent(&picture);
    EXPECT_EQ(picture.currentFrame, frequency);
    EXPECT_EQ(picture.toolTips[0], "every" + std::to_string(frequency));
  }
  // Points the open screen at a payment that does not exist. The refresh has to leave the picture
  // alone and not read past the two trades.
  screen.openParam = BindingValue::Number(5);
  screen.RefreshObjectContent(&picture);
  EXPECT_EQ(picture.currentFrame, 1) << "no payment 5: the frame stays";
  LocalTexts() = savedTexts;
}

}  // namespace units_regions_interface_display_test

namespace units_regions_interface_display_test {

// A page opens inside its object: the operations page by the bound value (the last from 3 on,
// hidden below 0), the unit popup's page by "obUdef", in its missile form for a missile type.
TEST_F(PanelDisplays, PagesOpenInsideTheirObjects) {
  // Held through pointers because the roots keep the address of their screen, which must not move
  // when the vector grows.
  std::vector<std::unique_ptr<CHap>> pages;
  // Makes an empty page under the given name and returns its root, so that a case can recognise
  // the page by that address. The root is handed over to the screen and is not deleted here.
  const auto page = [&](const char* name) {
    auto& screen = *pages.emplace_back(std::make_unique<CHap>(screens, name));
    auto* root = new Cobjects();
    root->owner.hap = &screen;
    screen.SetRoot(root);
    return root;
  };
  // Just two pages exist in this test. Value 7 lies beyond the last operations page and must still
  // lead to this one.
  Cobjects* lastOperations = page("OPS2_3B4");
  Cobjects* missilePage = page("POP_MIS2");
  struct Case {
    int32_t display;
    int32_t value;
    int32_t udef;
    bool missile;
    // Null means that no page is expected inside the object.
    Cobjects* opened;
    bool visible;
  };
  // In the last case the type is no missile, so the missile page must not open. The ordinary page
  // was not made here, so the object stays visible and empty.
  for (const Case c : {Case{1579, 7, 0, false, lastOperations, true}, Case{1579, -1, 0, false, nullptr, false},
                       Case{1750, 0, 1, true, missilePage, true}, Case{1750, 0, 1, false, nullptr, true}}) {
    SCOPED_TRACE(std::to_string(c.display) + "/" + std::to_string(c.value));
    // Flag 0x2 makes the type a missile, the one difference between the last two cases.
    world.unitTypes[kTankType].typeFlags = c.missile ? 0x2 : 0;
    ui.selectedPlacedType = &world.unitTypes[kTankType];
    const uint8_t valueCode = c.display == 1750 ? kPlacedType : 0;
    Cobjects& host = Add(gui_type::kBox, {0, valueCode, 0, 0}, c.value, c.display);
    if (c.display == 1750) host.udef = c.udef;  // with value code 0 "obUdef" is the bound number
    panel->RefreshObjectContent(&host);
    EXPECT_EQ((host.state & object_state::kHidden) == 0, c.visible);
    // A page opens by its root becoming the first child of the object.
    EXPECT_EQ(host.FirstChild(), c.opened);
  }
}

}  // namespace units_regions_interface_display_test
