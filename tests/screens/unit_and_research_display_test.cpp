// The display ids of the unit-type, unit, research, cabinet and panel-marker panels against a small
// world: each row binds one object and checks its text (in the value formats), visibility, check,
// picture frame or tooltip; a research level posted as a command shows on the next refresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "binding_fixture.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "screens/interface_options.h"
#include "screens/posted_commands.h"
#include "screens/unit_screen_display_cases.h"
#include "screens/value_format.h"
#include "world/command_codes.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace unit_and_research_display_test {

using namespace binding_world;
namespace code = command_code;

// Value codes of the rows: the object's own value, the selected unit type, the selected value, the
// hovered unit.
constexpr uint8_t kOwnValue = 0;
constexpr uint8_t kSelectedType = 4;
constexpr uint8_t kSelectedValue = 6;
constexpr uint8_t kHoveredUnit = 8;
// Entry 0 is left blank by the fixture, so the usable technologies are 1 to 3.
constexpr int kTechs = 4;
// It must differ from 0 and 1, which mean false and true in visible and checked, and from every
// frame number a row expects.
constexpr int kMissing = -1;  // the row does not check this output

// Puts the list's key and the index in each text, so a wrong list and a wrong index both show in a
// failure: Entry("milclass", 2) is "milclass 2".
std::string Entry(const char* list, int i) { return std::string(list) + " " + std::to_string(i); }

// One display id with its binding and the outputs expected of it. Fields left at their defaults
// are not compared, so a row states only what its id is meant to set.
struct Row {
  int32_t display;
  uint16_t type;
  uint8_t valueCode;
  int32_t udef;
  std::string text;  // "" with checkText false: not checked
  bool checkText = false;
  int visible = kMissing;
  int checked = kMissing;
  int frame = kMissing;
  std::string toolTip;
};

// What the common tail writes for a value in a display format.
std::string Formatted(int32_t integer, float real, int32_t format = display_format::kTwoDecimals) {
  // The expected text goes through the formatter itself, with the same length and format that
  // Refresh gives its objects. The rows therefore test which value an id picks, not how numbers
  // are spelled.
  Cobstring scratch;
  scratch.text.length = 60;
  scratch.dataFormat = format;
  FormatValueWithUnit(scratch, integer, real, nullptr, false);
  return scratch.GetText();
}
std::string Number(float value) { return Formatted(kNoInteger, value); }
std::string Integer(int32_t value) { return Formatted(value, kNoFloat); }

// Sets checkText, so an empty expected text would be compared too rather than skipped.
Row Text(int32_t display, uint8_t code, int32_t udef, std::string text) {
  return {display, gui_type::kString, code, udef, std::move(text), true};
}
Row Shown(int32_t display, uint8_t code, int32_t udef, bool visible) {
  return {display, gui_type::kString, code, udef, "", false, visible ? 1 : 0};
}
Row Checked(int32_t display, uint8_t code, int32_t udef, bool checked) {
  return {display, gui_type::kString, code, udef, "", false, kMissing, checked ? 1 : 0};
}
// Expects a visible picture unless told otherwise. With kMissing as the frame and 0 as visible, a
// row checks only that the picture is hidden.
Row Picture(int32_t display, uint8_t code, int32_t udef, int frame, std::string toolTip = {}, int visible = 1) {
  return {display, gui_type::kDdBitmap, code, udef, "", false, visible, kMissing, frame, std::move(toolTip)};
}

// Builds one small world whose values are chosen so that each display id has a distinct,
// computable result. A test adds an object with a value code and a udef, refreshes it through the
// panel and reads back its text, state, frame or tooltip. The localized texts are global, so they
// are copied before being overwritten and put back at the end; the world and ui belong to the
// fixture.
class UnitAndResearchDisplays : public BindingFixture {
 protected:
  UnitAndResearchDisplays() {
    LocalizedTexts& texts = LocalTexts();
    // The copy has to be taken before the first FillList, or the destructor would restore the
    // test's texts.
    saved = std::make_unique<LocalizedTexts>(texts);
    FillList(texts.milclass, "milclass");
    FillList(texts.milclassshort, "milclassshort");
    FillList(texts.milmove, "milmove");
    FillList(texts.miltype, "miltype");
    FillList(texts.milbranch, "milbranch");
    FillList(texts.ordinitiative, "ordinitiative");
    FillList(texts.milregions, "milregions");
    FillList(texts.weaptype, "weaptype");
    FillList(texts.milspecs, "milspecs");
    FillList(texts.techcategory, "techcategory");
    FillList(texts.levelword, "levelword");
    FillList(texts.techstatus, "techstatus");
    FillList(texts.stance, "stance");
    FillList(texts.scorelistsort, "scorelistsort");
    FillList(texts.products, "products");
    FillList(texts.religions, "religions");
    FillList(texts.politic, "politic");
    FillList(texts.genders, "genders");
    FillList(texts.cabinetdisposition, "cabinetdisposition");
    FillList(texts.localwords, "localwords");
    FillList(texts.kvwords, "kvwords");

    world.economy = std::make_unique<WorldEconomyTable>();
    // The scale sits at index 2 because the tank's classIndex is 2. A weight of 1.5 then shows as
    // 1.5 * 16 = 24, and a capacity of 2 as 32.
    world.economy->battStrDefault[2] = 16.0f;
    UnitType& tank = world.unitTypes[kTankType];
    tank.classIndex = 2;
    tank.group = 3;
    tank.kindByte = 4;
    tank.category = 0;
    tank.initiativeByte = 7;  // 7 / 3 = 2: entry 4
    // The single bit 5 selects entry 5, which is why row 432 expects "milregions 5"; the local
    // region's mask below has two bits and takes another entry.
    tank.availabilityMask = 1u << 5;
    tank.typeFlags = 0x4 | 0x2 | (1u << 17) | 0x100;
    tank.typeFlags2 = 1u << 16;
    tank.weight = 1.5f;
    tank.capacity = 2.0f;
    tank.speed = 40;
    tank.supplyNeed = 4.0f;
    tank.supplyCapacity = 6.0f;
    tank.defenceRatings[1] = 33;
    ui.selectedPlacedType = &tank;

    world.techs.resize(kTechs);
    world.gameState.techCount = kTechs;
    for (int i = 1; i < kTechs; ++i) {
      TechRecord& tech = world.techs[static_cast<size_t>(i)];
      tech.category = 1;
      tech.name = "Tech " + std::to_string(i);
      // The level is one above the index, so technology 2 shows 3 and cannot be confused with its
      // own number.
      tech.levelByte = static_cast<uint8_t>(i + 1);
      // Costs are 50, 100 and 150. Technology 2 at the region's rate of 25 takes 100 / 25 = 4, the
      // value row 460 expects.
      tech.cost = 50.0f * static_cast<float>(i);
      tech.time = 3.0f;
    }
    // Technology 2 has one prerequisite, so row 420 finds "Tech 1" in slot 0 and is hidden for
    // slot 1.
    world.techs[2].prerequisites[0] = 1;
    world.techs[2].techFlags = 0x10;
    world.techs[1].knownBy.Add(1);
    // Rows with kSelectedValue read technology 2 through this, while rows with kOwnValue name the
    // technology in their udef.
    ui.selectedValue = BindingValue::Number(2);

    CRegion& local = *world.localRegion;
    // The whole part feeds the level text (3) and the fraction feeds the level bar (0.46).
    local.techLevel = 3.46f;
    local.worldAvailMask = 0x6;  // two letters: the mixed entry
    // The three rates add up to 60, the yearly sum that row 413 divides by the per-year factor.
    local.researchCostRates[0] = 10.0f;
    local.researchCostRates[1] = 20.0f;
    local.researchCostRates[2] = 30.0f;
    local.researchRate = 25.0f;
    local.working.researchLevels[0] = 0.5f;
    // Level 1 stays at 0. Row 455 then expects 30 * 1.5 + 10 * 0.5 = 50 before the per-year
    // division, with nothing from the middle rate of 20.
    local.working.researchLevels[2] = 1.5f;
    local.confirmed.capitalX = 3;
    local.confirmed.capitalY = 1;
    // A region ahead of the local one (5.0 against 3.46) makes the local rank 2 in row 453.
    world.PlayerRegion(2)->techLevel = 5.0f;
    // 0x16 has bits 1, 2 and 4 set, so row 571 counts three portfolios.
    local.working.settingRows[1].orders = 0x16;
    ui.department = 2;  // the research page (1)
    // Matches the udef of the row for id 400, which must therefore be checked.
    ui.scoreSortCode = 72;
    ui.chosenGameName = "Spring campaign";
    ui.hoveredUnit = parts.orphanUnit;
    // The need is 4 * 10 * 0.99 = 39.6, so 19.8 in stock gives a ratio of 0.5 in row 495.
    parts.orphanUnit->rec.stocks[1] = 19.8f;
  }
  ~UnitAndResearchDisplays() override { LocalTexts() = *saved; }

  template <size_t N>
  static void FillList(std::array<std::string, N>& list, const char* key) {
    for (size_t i = 0; i < N; ++i) list[i] = Entry(key, static_cast<int>(i));
  }

  // The value code goes in the second binding byte and the udef is the object's own value. Every
  // call adds another object, so no row sees state left by an earlier one; a test that needs a
  // second refresh keeps the reference.
  Cobjects& Refresh(uint16_t type, uint8_t valueCode, int32_t udef, int32_t display) {
    Cobjects& object = Add(type, {0, valueCode, 0, 0}, udef, display);
    // Bars and pictures are not Cobstring, so the cast is null for them and they keep their own
    // settings. The length and format must be set before the refresh that writes the text.
    if (auto* text = dynamic_cast<Cobstring*>(&object)) {
      text->dataFormat = display_format::kTwoDecimals;
      text->text.length = 60;
    }
    panel->RefreshObjectContent(&object);
    return object;
  }

  void Check(const Row& row) {
    SCOPED_TRACE("display id " + std::to_string(row.display));
    Cobjects& object = Refresh(row.type, row.valueCode, row.udef, row.display);
    if (row.checkText) {
      // The cast is unchecked: a row with checkText must use a string type, as Text does. The
      // frame check below likewise needs a bitmap row.
      EXPECT_EQ(static_cast<Cobstring&>(object).GetText(), row.text);
    }
    if (row.visible != kMissing) {
      EXPECT_EQ((object.state & object_state::kHidden) == 0, row.visible == 1);
    }
    if (row.checked != kMissing) {
      EXPECT_EQ((object.state & object_state::kOn) != 0, row.checked == 1);
    }
    if (row.frame != kMissing) {
      EXPECT_EQ(static_cast<Cobddbitmap&>(object).currentFrame, row.frame);
    }
    // An empty tooltip means not checked, so a row cannot demand that an object has none.
    if (!row.toolTip.empty()) {
      EXPECT_EQ(object.toolTips[0], row.toolTip);
    }
  }

  std::unique_ptr<LocalizedTexts> saved;
};

// The rows share the fixture's world without changing it, so they can be reordered or extended
// freely. Check traces the display id, which names the failing row.
TEST_F(UnitAndResearchDisplays, EachIdShowsItsValue) {
  const Row rows[] = {
      // Unit types: names, markers, pictures and values at the class scale (16 for class 2).
      Text(429, kSelectedType, 0, "milclass 2"),
      Text(430, kSelectedType, 0, "milclassshort 2"),
      Text(432, kSelectedType, 0, "milregions 5"),
      Text(434, kSelectedType, 0, "milmove 3"),
      Text(435, kSelectedType, 0, "miltype 4"),
      Text(437, kSelectedType, 0, "milbranch 0"),
      Text(443, kSelectedType, 0, "ordinitiative 4"),
      Text(451, kSelectedType, 0, Number(1.5f * 16.0f)),
      Text(477, kSelectedType, 0, Integer(40)),
      Text(480, kSelectedType, 1, Integer(33)),
      Text(492, kSelectedType, 0, Number(2.0f * 16.0f)),
      Text(494, kSelectedType, 0, Number(6.0f / 4.0f)),
      Text(506, kSelectedType, 0, Number(16.0f)),
      Shown(402, kSelectedType, 0, false),
      Shown(407, kSelectedType, 0, true),
      Shown(408, kSelectedType, 0, false),
      Shown(507, kSelectedType, 0, true),
      Picture(401, kSelectedType, 0, 0),
      Picture(410, kSelectedType, 0, 2, "weaptype 2"),
      Picture(462, kSelectedType, 0, 4, "miltype 4"),
      Picture(500, kSelectedType, 3, 13, "milspecs 13"),
      Picture(500, kSelectedType, 4, kMissing, "", 0),
      // The hovered unit: supplies over what its strength needs; hidden rows without a unit.
      Text(495, kHoveredUnit, 0, Number(19.8f / (4.0f * 10.0f * 0.99f))),
      Text(465, kHoveredUnit, 0, Formatted(kNoInteger, 10.0f, 13)),
      Shown(499, kOwnValue, 0, false),
      Shown(493, kOwnValue, 0, false),
      // Research: the region's level, rank, spending, the bound technology's data.
      Text(405, kOwnValue, 0, Integer(3)),
      Text(406, kOwnValue, 0, "milregions 32"),
      Text(413, kOwnValue, 0, Number(60.0f / PerYearFactor(Options()))),
      Text(415, kOwnValue, 3, "techcategory 3"),
      Text(416, kOwnValue, 2, "Tech 2"),
      Shown(416, kOwnValue, 0, false),
      Text(417, kOwnValue, 2, Integer(3)),
      Text(420, kSelectedValue, 0, "Tech 1"),
      Checked(420, kSelectedValue, 0, false),
      Shown(420, kSelectedValue, 1, false),
      Text(453, kOwnValue, 0, Integer(2)),
      Text(455, kOwnValue, 2, Number((30.0f * 1.5f + 10.0f * 0.5f) / PerYearFactor(Options()))),
      Text(459, kOwnValue, 3, Number(150.0f)),
      Text(460, kOwnValue, 2, Number(100.0f / 25.0f)),
      Text(461, kOwnValue, 0, Number(0.5f)),
      Picture(490, kOwnValue, 2, 1, "", 1),
      Shown(626, kOwnValue, 0, false),
      // Cabinet: the research post's portfolios (bits 1, 2 and 4).
      Text(571, kOwnValue, 0, Integer(3)),
      // Panels: the score column of a product, stances, the chosen game, languages, hidden ids.
      {400, gui_type::kString, kOwnValue, 72, "", false, kMissing, 1, kMissing, "products 0"},
      {632, gui_type::kString, kOwnValue, 4, "", false, kMissing, kMissing, kMissing, "religions 4"},
      Text(545, kOwnValue, 1, "stance 0"),
      Text(544, kOwnValue, 0, "X:003 Y:001"),
      Text(555, kOwnValue, 7, "milclass 7"),
      Text(592, kOwnValue, 2, "Español"),
      Shown(588, kOwnValue, 0, true),
      Shown(514, kOwnValue, 0, false),
      Shown(521, kOwnValue, 0, false),
      Shown(598, kOwnValue, 0, false),
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(UnitAndResearchDisplays, TechnologyLevelBarShowsTheFractionAndItsPercentage) {
  auto& bar = static_cast<Cobslidebar&>(Refresh(gui_type::kSlideBar, kOwnValue, 0, 412));
  EXPECT_EQ(bar.iMax, 100);
  // The level is 3.46, so the bar holds 3.46 - 3 = 0.46 and its tooltip says 46 percent.
  EXPECT_FLOAT_EQ(bar.tabSize, 0.46f);
  EXPECT_EQ(bar.toolTips[0], NumberTextWithSuffix(46, 0, " %")) << "the text itself, never a format again";
}

// The selected branch is the object's value: a plain object is on for a branch other than 0.
TEST_F(UnitAndResearchDisplays, SelectedBranchIsTheObjectsValue) {
  for (const int branch : {2, 0}) {
    ui.branchFilter = branch;
    EXPECT_EQ(Cobjects::IsChecked(&Refresh(gui_type::kString, kOwnValue, 0, 532)), branch != 0);
  }
}

TEST_F(UnitAndResearchDisplays, ResearchTimeWithoutARateShowsDashes) {
  // The rate is small but not zero: a plain test for zero would divide 100 by 0.005 and show 20000
  // instead of the dashes.
  world.localRegion->researchRate = 0.005f;
  EXPECT_EQ(static_cast<Cobstring&>(Refresh(gui_type::kString, kOwnValue, 2, 460)).GetText(), "--");
}

// The specialty slots and the unit screens choose by the first rule that matches.
TEST_F(UnitAndResearchDisplays, SpecialtiesAndUnitScreensFollowTheirRules) {
  // These types stand outside the world: the rules read only the fields of the type they are
  // given.
  UnitType type;
  type.typeFlags = 0x100;
  EXPECT_EQ(SpecialtyIcon(type, 7), 13) << "only the air flag: the fallback of slot 7";
  // Slot 7 now takes 14 although the air flag is still set, so the rule for this byte comes before
  // the fallback.
  type.byte13 = 2;
  EXPECT_EQ(SpecialtyIcon(type, 7), 14);
  EXPECT_EQ(SpecialtyIcon(type, 6), -1) << "a type with room shows nothing in slot 6";
  EXPECT_EQ(SpecialtyIcon(type, 8), -1);

  UnitType base;
  base.typeFlags2 = 0x10 | 0x8;
  base.byte13 = 3;
  EXPECT_EQ(UnitScreenEntry(base), 7);
  EXPECT_EQ(BaseBranch(base), 2) << "a harbour serves ships";
  // With this byte back at 0 the previous rule no longer matches, and the manpower and branch
  // values can decide.
  base.byte13 = 0;
  base.manpowerByte = 1;
  base.branchWord = 0x100;
  EXPECT_EQ(UnitScreenEntry(base), 8);
  EXPECT_EQ(BaseBranch(base), 3);
  // The manpower and branch values stay set from the step before, so the change from 8 to 10 shows
  // that this rule is tested ahead of theirs.
  base.hexKindByte = 2;
  EXPECT_EQ(UnitScreenEntry(base), 10);
  EXPECT_EQ(BaseBranch(base), std::nullopt) << "a launcher is no base: the branch stays";
}

TEST_F(UnitAndResearchDisplays, SelectedHexNamesItsCentreStructure) {
  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  Cobjects& tip = Refresh(gui_type::kString, kOwnValue, 1, 602);
  EXPECT_FALSE(tip.state & object_state::kHidden);
  EXPECT_EQ(tip.toolTips[0], "kvwords 1 Fort");
  ui.selectedHexCell = world.map.Cell(kLocalHex);
  // The same object is refreshed again, so the hidden flag has to be set on a tip that was visible
  // a moment ago.
  panel->RefreshObjectContent(&tip);
  EXPECT_TRUE(tip.state & object_state::kHidden) << "a tank is no structure at the centre";
}

TEST_F(UnitAndResearchDisplays, PurchaseScreenHidesForShipsAndStructures) {
  UnitType& tank = world.unitTypes[kTankType];
  // Clearing the flags leaves category 2 as the reason for hiding; the fixture's tank has category
  // 0.
  tank.typeFlags = 0;
  tank.category = 2;
  Cobjects& host = Refresh(gui_type::kString, kSelectedType, 0, 498);
  EXPECT_TRUE(host.state & object_state::kHidden);
}

TEST_F(UnitAndResearchDisplays, PostedResearchLevelShowsOnTheNextRefresh) {
  auto& level = static_cast<Cobstring&>(Refresh(gui_type::kString, kOwnValue, 1, 461));
  EXPECT_EQ(level.GetText(), Number(0.0f));
  // The posted command is the only thing that happens between the two refreshes; the test runs no
  // tick. Level 1 is one the fixture leaves at 0, hence the first expectation.
  ASSERT_TRUE(PostLocalCommand(world, code::kSetResearchLevel, {.a1 = 1, .a2 = FloatArgument(0.75f)}));
  panel->RefreshObjectContent(&level);
  EXPECT_EQ(level.GetText(), Number(0.75f));
}

}  // namespace unit_and_research_display_test
