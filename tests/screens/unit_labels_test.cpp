// Unit names and labels as the screens show them: the group, serial and class rules, the custom
// name, the options, the 35-character cut, and the unit lists and label fields that show them.
#include "screens/unit_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/binding_sources.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "units/deploy_new_units.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace unit_labels_test {

// The state flag under which a unit shows its type name alone, even to its own player.
constexpr uint32_t kHiddenIdentity = 1u << 29;

// Runs on a sample world from the screen harness and picks two units from it, one of the local
// region and one of a region not allied with it. Both get the same type and class names, so
// differences in the expected texts come from the owner, the record fields and the options. Texts
// and options are global and restored on destruction. Either unit may be null, so tests assert the
// ones they use first.
class UnitLabels : public testing::Test {
 protected:
  UnitLabels() {
    // Indexed by the last digit: 2 gives "2nd" and 21 gives "21st". The teens are the exception,
    // so 12 gives "12th".
    LocalTexts().numsuffix = {"th", "st", "nd", "rd", "th"};
    // Must be set before the FieldUnit calls, which compare each unit's owner with it.
    local = LocalRegionIndex(h.world);
    mine = FieldUnit(true);
    theirs = FieldUnit(false);
    for (CUnitList* unit : {mine, theirs}) {
      if (unit == nullptr) continue;
      // Units hold their type as const, and the type is shared: a new name reaches every unit of
      // that type.
      auto& type = const_cast<UnitType&>(*unit->type);
      type.name = "Grenadiers";
      unit->ownedText.clear();  // the sample names its units
      LocalTexts().milclass[type.classIndex] = "Rifle Brigade";
      LocalTexts().milclassshort[type.classIndex] = "Rifles";
    }
  }
  ~UnitLabels() override {
    LocalTexts() = savedTexts;
    Options() = savedOptions;
  }

  // A live unit on the map of a plain type: the local region's, or a region's it is not allied with.
  CUnitList* FieldUnit(bool local_) {
    CUnitList* found = nullptr;
    // The callback returns true to go on to the next unit and false to stop, so the first match is
    // taken.
    h.world.ForEachUnit([&](CUnitList& unit) {
      const bool plain = unit.type != nullptr &&
                         (unit.type->typeFlags & (unit_type_flags::kStructure | unit_type_flags::kPooled)) == 0;
      // Structures and pooled types are left out, and a position of 0 means the unit is not on the
      // map.
      if (!unit.IsLive() || unit.IsStructure() || !plain || unit.Position() == 0) return true;
      if ((unit.rec.owner == local) != local_) return true;
      // Another region's unit is one of a region this one is not allied with.
      if (!local_ && h.world.localRegion->HasRelation(true, unit.rec.owner, relation_mask::kAllied)) return true;
      found = &unit;
      return false;
    });
    return found;
  }

  // Members are built in declaration order, so both copies are taken before the harness below is
  // constructed and before the constructor body changes the texts.
  const LocalizedTexts savedTexts = LocalTexts();
  const GameOptions savedOptions = Options();
  ScreenHarness h;
  int local = 0;
  CUnitList* mine = nullptr;
  CUnitList* theirs = nullptr;
};

TEST_F(UnitLabels, NamesAndLabelsFollowTheUnitTheOwnerAndTheOptions) {
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(theirs->type->classIndex, 255);
  constexpr uint32_t kDefaultListBits = unit_label_options::kFullName;
  // One state of a unit with its three texts: the name, the short label and the label asked for in
  // full. The name ignores a custom name and the list options, while the labels depend on them.
  struct Case {
    const char* what;
    bool localUnit;
    int serial;
    std::string custom;
    uint32_t stateFlags;
    bool deploying;
    uint32_t listOptions;
    std::string name, label, fullLabel;
  };
  const Case cases[] = {
      {"numbered local unit", true, 2, "", 0, false, kDefaultListBits, "[3] 2nd Rifle Brigade Grenadiers",
       "[3] 2nd Rifles", "[3] 2nd Rifle Brigade Grenadiers"},
      {"teens take the other suffix", true, 12, "", 0, false, 0, "[3] 12th Rifle Brigade Grenadiers", "[3] 12th Rifles",
       "[3] 12th Rifles"},
      {"custom name", true, 21, "Old Guard", 0, false, kDefaultListBits, "[3] 21st Rifle Brigade Grenadiers",
       "[3] Old Guard", "[3] 21st Rifle Brigade Grenadiers"},
      {"hidden identity", true, 2, "", kHiddenIdentity, false, kDefaultListBits, "Grenadiers", "Grenadiers",
       "Grenadiers"},
      {"type name asked alone", true, 2, "", 0, false, unit_label_options::kTypeNameOnly,
       "[3] 2nd Rifle Brigade Grenadiers", "Grenadiers", "Grenadiers"},
      {"waiting for its deployment", true, 3, "", 0, true, kDefaultListBits, "[3] 3rd Rifle Brigade Grenadiers",
       "Grenadiers", "Grenadiers"},
      // Another region's group number is none of this player's business; a unit of a region that
      // is neither this one nor an ally shows its type only.
      {"other region", false, 1, "", 0, false, kDefaultListBits, "1st Rifle Brigade Grenadiers", "Grenadiers",
       "Grenadiers"},
      {"other region's custom name", false, 1, "Raiders", 0, false, kDefaultListBits, "1st Rifle Brigade Grenadiers",
       "Raiders", "Grenadiers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CUnitList& unit = c.localUnit ? *mine : *theirs;
    // The numbers differ on purpose: the foreign unit's 5 must not turn up in its texts, while the
    // local unit's 3 appears as "[3]".
    unit.rec.groupNumber = c.localUnit ? 3 : 5;
    unit.rec.serial = static_cast<uint16_t>(c.serial);
    unit.ownedText = c.custom;
    unit.rec.stateFlags = c.stateFlags;
    // Written for every row, zero included, so that the deployment state of one row does not carry
    // over to the next.
    StoreOrderWord(unit.rec.workingOrders, 15, c.deploying ? order_word15::kUnderRepair : 0);
    // Starts from the saved word each time and clears bits 12 and 13 before adding the row's
    // options. Nothing builds up from row to row, and the other options keep their values.
    Options().flagWords[0] = (savedOptions.flagWords[0] & ~0x3000u) | c.listOptions;
    EXPECT_EQ(FormatName(h.world, &unit), c.name);
    EXPECT_EQ(FormatLabel(h.world, &unit, false), c.label);
    EXPECT_EQ(FormatLabel(h.world, &unit, true), c.fullLabel);
  }
  // No unit gives an empty text rather than a failure, for names and labels alike.
  EXPECT_EQ(FormatName(h.world, nullptr), "");
  EXPECT_EQ(FormatLabel(h.world, nullptr, true), "");
}

TEST_F(UnitLabels, LongTextsAreCutAt35CharactersAndTwoLabelsHeldAtOnceStayIntact) {
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  mine->rec.groupNumber = 3;
  mine->rec.serial = 2;
  theirs->rec.serial = 1;
  const std::string first = FormatLabel(h.world, mine, false);
  const std::string second = FormatLabel(h.world, theirs, false);
  EXPECT_EQ(first, "[3] 2nd Rifles");
  EXPECT_EQ(second, "Grenadiers");

  const_cast<UnitType&>(*mine->type).name = "Grenadiers of the Northern Marches and Fens";
  const std::string longName = FormatName(h.world, mine);
  // The cut falls inside the type name: "[3] 2nd Rifle Brigade " is 22 characters, so 13 remain
  // and the result ends in "Grenadiers of".
  EXPECT_EQ(longName, std::string("[3] 2nd Rifle Brigade Grenadiers of the Northern").substr(0, kUnitLabelLimit));
  mine->ownedText = std::string(60, 'x');
  // The limit covers the whole label, prefix included: "[3] " takes 4 of the 35 characters and
  // leaves 31 for the custom name.
  EXPECT_EQ(FormatLabel(h.world, mine, false), "[3] " + std::string(kUnitLabelLimit - 4, 'x'));
  // The two units may share a type, in which case the long name shows here too; the expected size
  // is therefore worked out from the type as it is now.
  EXPECT_EQ(FormatLabel(h.world, theirs, false).size(), theirs->type->name.substr(0, kUnitLabelLimit).size());
  // The labels taken before are still what they were.
  EXPECT_EQ(first, "[3] 2nd Rifles");
  EXPECT_EQ(second, "Grenadiers");
  EXPECT_EQ(longName.size(), kUnitLabelLimit);
}

// The unit list of a hex shows each unit's label; the name field of the rename popup and a label
// field bound to a unit show the short label, a position field the unit's coordinates.
TEST_F(UnitLabels, TheUnitListsAndLabelFieldsShowTheLabels) {
  ASSERT_NE(mine, nullptr);
  mine->rec.groupNumber = 3;
  mine->rec.serial = 2;
  const uint32_t hex = mine->Position();
  // The position is not 0, since FieldUnit accepts only units on the map, so the hex has a cell to
  // look up.
  const uint32_t cell = *h.world.map.CellIndexOf(hex);
  // A second unit of the local region on the same hex, of a type with a long name.
  int longType = 0;
  // Entry 0 is skipped. The type must not be the first unit's own, because renaming it would
  // change the "Grenadiers" expected below.
  for (size_t t = 1; t < h.world.unitTypes.size() && longType == 0; ++t) {
    const UnitType& type = h.world.unitTypes[t];
    if (static_cast<int>(t) != mine->rec.typeNumber && !type.name.empty() && type.strength != 0 &&
        (type.typeFlags & (unit_type_flags::kStructure | unit_type_flags::kPooled)) == 0)
      longType = static_cast<int>(t);
  }
  ASSERT_NE(longType, 0);
  UnitType& lancers = h.world.unitTypes[static_cast<size_t>(longType)];
  lancers.name = "Lancers of the Queen's Own Household Cavalry";
  // If both types share a class, its name must stay "Rifle Brigade", which the first unit's
  // expected row contains.
  if (lancers.classIndex != mine->type->classIndex) LocalTexts().milclass[lancers.classIndex] = "Horse";
  std::vector<CUnitList*> made;
  ASSERT_NE(DeployNewUnits(h.world, local, longType, 1, hex, false, &made), nullptr);
  // The serial is fixed so that the expected row can begin with "1st".
  made.front()->rec.serial = 1;

  h.Write({.name = "T_UNITS",
           .objects = {{.name = "LIST", .type = gui_type::kListBox, .flags = 0},
                       {.name = "LABEL",
                        .bindings = {0, binding_byte::kParamUnit, 0, 0},
                        .type = gui_type::kString,
                        .flags = 0,
                        .display = 423,
                        .textLength = 40},
                       {.name = "NAME", .type = gui_type::kString, .flags = 0, .display = 170, .textLength = 40},
                       {.name = "WHERE",
                        .bindings = {0, binding_byte::kParamUnit, 0, 0},
                        .type = gui_type::kListBox,
                        .flags = 0,
                        .display = 695}}});
  // The unit passed here is the screen's parameter, which LABEL and WHERE reach through
  // kParamUnit. NAME has no such binding.
  CHap& screen = h.Open("T_UNITS", BindingValue::Reference(mine));
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_UNITS", "LIST"));
  list.filterMask = 1;
  h.ui.boundRegion = local;
  // The list is filled directly for this cell instead of by a refresh, with boundRegion already
  // set to the local region.
  h.ui.FillUnitList(list, cell, false, true);
  std::vector<std::string> rows;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    rows.push_back(dynamic_cast<Cobstring&>(*row).GetText());
  // Built from the current class name, as the class may be "Horse" or "Rifle Brigade". With
  // "Horse" the cut text is "1st Horse Lancers of the Queen's Ow".
  const std::string full = "1st " + LocalTexts().milclass[lancers.classIndex] + " " + lancers.name;
  // Makes sure that the text really exceeds the limit; otherwise the search for the cut row would
  // prove nothing.
  ASSERT_GT(full.size(), kUnitLabelLimit);
  // The rows are searched rather than compared by index, because the sample may have other units
  // on this hex and the order is not part of the test.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "[3] 2nd Rifle Brigade Grenadiers"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), full.substr(0, kUnitLabelLimit)), rows.end()) << "the long one is cut";
  for (const std::string& row : rows) EXPECT_LE(row.size(), kUnitLabelLimit) << row;

  Cobjects& label = h.Object("T_UNITS", "LABEL");
  screen.RefreshObjectContent(&label);
  EXPECT_EQ(dynamic_cast<Cobstring&>(label).GetText(), "[3] 2nd Rifles");
  Cobjects& name = h.Object("T_UNITS", "NAME");
  // The name field gets its text in the state refresh, unlike the other two objects, which are
  // filled by the content refresh.
  screen.RefreshObjectState(&name);
  EXPECT_EQ(dynamic_cast<Cobstring&>(name).GetText(), "[3] 2nd Rifles");
  auto& where = dynamic_cast<Coblistbox&>(h.Object("T_UNITS", "WHERE"));
  screen.RefreshObjectContent(&where);
  ASSERT_EQ(where.RowCount(), 1);
  char position[32];
  // Three digits with leading zeros: column 7 and row 12 read "X:007 Y:012".
  std::snprintf(position, sizeof position, "X:%03d Y:%03d", mine->rec.column, mine->rec.row);
  EXPECT_EQ(dynamic_cast<Cobstring&>(*where.FirstRow()).GetText(), position);
}

}  // namespace unit_labels_test
