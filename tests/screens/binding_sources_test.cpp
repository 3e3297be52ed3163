/*
 * Binds one object at a time and checks what the resolver derives from it. A test sets up the
 * controller and the panel, adds an object with four binding bytes (region, value, hex and slot,
 * in that order) and calls Resolve. The answer comes back in a BindingSources, and part of it is
 * also left in the controller, where the next Resolve overwrites it. Region codes can lean on the
 * hex, unit or news item that the other bytes pick, so one object often exercises several lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gui/key_modifiers.h"
#include "platform/window_messages.h"
#include "regions/dip_offer.h"
#include "screens/interface_options.h"
#include "world/region.h"
#include "world/unit.h"

namespace binding_sources_test {

using namespace binding_world;

// Needs a value of its own because 0 is a real answer: some rows of the table expect region entry
// 0 or unit type 0.
constexpr int kNone = -1;
constexpr uint8_t kRoot = 'b';
constexpr uint8_t kParam = 'c';
constexpr uint8_t kParamUnit = 'Y';
// Differs from the slot bytes 0, 2 and 6 of the rows that read the open parameter, so a resolved 7
// there can only come from the panel's byteParam.
constexpr uint8_t kRowSlot = 7;  // the slot byte of the row the panel was built for

// The controller as a game leaves it: hex 9 selected, hex 20 under the pointer, region 2 in focus and
// 3 second, the enemy unit selected and the orphan unit hovered, news on show; slot 5 holds the
// number 3 and slot 6 the enemy unit; the panel's root value is 3.
class BindingCodes : public BindingFixture {
 protected:
  BindingCodes() {
    ui.selectedHexCell = world.map.Cell(kLocalHex);
    ui.hoveredHexCell = world.map.Cell(kEnemyHex);
    ui.focusRegion = 2;
    ui.secondFocusRegion = 3;
    ui.selectedPlacedUnit = parts.enemyUnit;
    ui.hoveredUnit = parts.orphanUnit;
    ui.newsItem = parts.news;
    ui.slotValues[5] = BindingValue::Number(3);
    ui.slotValues[6] = BindingValue::Reference(parts.enemyUnit);
    // Hex 5 splits into column 5 % 8 = 5 and row 5 / 8 = 0, which holds for a map eight hexes
    // wide; the row for hex code 2 expects cell 5 back.
    gui.mapView.hudHex = PackHexPosition(static_cast<int>(kCorvaleHex % 8), static_cast<int>(kCorvaleHex / 8));
    panel->root->udef = 3;
    panel->byteParam = kRowSlot;
  }

  int CellIndex(const HexCell* cell) const {
    if (cell == nullptr) return kNone;
    return static_cast<int>(*world.map.IndexOfCell(cell));
  }
  int RegionNumber(const BindingSources& s) const { return s.region != nullptr ? s.region->regionNumber : kNone; }
};

// One object per row: its binding bytes and "obUdef", the panel's open parameter, and the sources it
// resolves to (kNone: no hex; a unit type by its number).
TEST_F(BindingCodes, EachCodeResolvesItsSources) {
  struct Row {
    const char* what;
    std::array<uint8_t, 4> bytes;
    int32_t udef;
    BindingValue param;
    int slot;
    int hexCell;
    BindingValue value;
    const CUnitList* unit;
    // A bound unit's own type comes first; otherwise a number value indexes the unit types, so the
    // plain value 0 gives type 0 and not none, while 65535, 65536 and -1 lie outside and give
    // null.
    int unitType;
    const CNewsList* news;
    int region;
    int shown;
  };
  const BindingValue zero = BindingValue::Number(0);
  CUnitList* enemy = parts.enemyUnit;
  CUnitList* orphan = parts.orphanUnit;
  CNewsList* news = parts.news;
  const BindingValue corvaleCell = BindingValue::Reference(world.map.Cell(kCorvaleHex));
  // Codes in different bytes work together. {12, 7, 0, 0} finds the enemy unit by value code 7,
  // then binds its owner, region 2; {18, 0, 1, 0} finds hex 20 by hex code 1, then binds its
  // owner. Where the unit or news item is absent, as in {11, 0, 0, 0} and {13, 0, 0, 0}, the local
  // region is bound instead. Id 104 binds region 4, yet the value stays 104 and so names unit type
  // 104.
  const std::vector<Row> rows = {
      // Region codes. The local region shows the focus region (2), which shows its parent (3).
      {"local", {0, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      {"focus", {1, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 2, 3},
      {"second focus", {2, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 3, 3},
      {"owner of the selected hex", {3, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      {"owner of the map-box hex", {4, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 2, 3},
      {"second owner of the selected hex", {5, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 2, 3},
      {"focus replaced by its parent", {8, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 3, 3},
      {"code without a row", {7, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      {"code above 99", {150, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      // Region code 11: a hex owner without a record binds entry 0; without a unit the local region.
      {"hovered unit on an ownerless hex", {11, 8, 0, 0}, 0, zero, 0, int(kLocalHex), zero, orphan, kTankType, nullptr,
       0, 0},
      {"no unit to take a hex from", {11, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      {"selected unit's owner", {12, 7, 0, 0}, 0, zero, 0, int(kLocalHex), zero, enemy, kTankType, nullptr, 2, 3},
      {"unit's destination", {17, 7, 0, 0}, 0, zero, 0, int(kLocalHex), zero, enemy, kTankType, nullptr, 3, 3},
      {"news source", {13, 13, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, news, 2, 3},
      {"news subject", {14, 13, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, news, 3, 3},
      {"news regions, first", {15, 13, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, news, 4, 4},
      {"news regions, second", {16, 13, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, news, 3, 3},
      {"news without a news item", {13, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      {"owner of the bound hex", {18, 0, 1, 0}, 0, zero, 0, int(kEnemyHex), zero, nullptr, 0, nullptr, 2, 3},
      // Region 4's parent is the local region: it shows itself.
      {"region by id", {20, 0, 0, 0}, 104, zero, 0, int(kLocalHex), BindingValue::Number(104), nullptr, 104, nullptr,
       4, 4},
      {"region of the root value", {kRoot, 0, 0, 0}, 0, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 3, 3},
      {"region of the open parameter; the row's slot", {kParam, 0, 0, 2}, 0, BindingValue::Number(4), kRowSlot,
       int(kLocalHex), zero, nullptr, 0, nullptr, 4, 4},
      {"open parameter beyond the regions", {kParam, 0, 0, 2}, 0, BindingValue::Number(9), kRowSlot, int(kLocalHex),
       zero, nullptr, 0, nullptr, 1, 3},
      // Value codes.
      {"slot value", {0, 1, 0, 5}, 0, zero, 5, int(kLocalHex), BindingValue::Number(3), nullptr, kStructureType,
       nullptr, 1, 3},
      {"slot value as a unit", {0, 15, 0, 6}, 0, zero, 6, int(kLocalHex), zero, enemy, kTankType, nullptr, 1, 3},
      {"open parameter as a unit; the row's slot", {12, kParamUnit, 0, 6}, 0, BindingValue::Reference(enemy), kRowSlot,
       int(kLocalHex), zero, enemy, kTankType, nullptr, 2, 3},
      {"owner of the bound hex as the value", {0, 18, 1, 0}, 0, zero, 0, int(kEnemyHex), BindingValue::Number(2),
       nullptr, 2, nullptr, 1, 3},
      {"focus's parent as the value", {0, 20, 0, 0}, 0, zero, 0, int(kLocalHex), BindingValue::Number(3), nullptr,
       kStructureType, nullptr, 1, 3},
      {"root value", {0, kRoot, 0, 0}, 0, zero, 0, int(kLocalHex), BindingValue::Number(3), nullptr, kStructureType,
       nullptr, 1, 3},
      {"65535 is a number", {0, 0, 0, 0}, 65535, zero, 0, int(kLocalHex), BindingValue::Number(65535), nullptr, kNone,
       nullptr, 1, 3},
      {"65536 is a number too", {0, 0, 0, 0}, 65536, zero, 0, int(kLocalHex), BindingValue::Number(65536), nullptr,
       kNone, nullptr, 1, 3},
      {"an empty row's -1 names nothing", {0, 0, 0, 0}, -1, zero, 0, int(kLocalHex), BindingValue::Number(-1), nullptr,
       kNone, nullptr, 1, 3},
      {"value code without a row", {0, 9, 0, 0}, 44, zero, 0, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
      // Hex codes and the slot byte.
      {"map view's hex", {0, 0, 2, 0}, 0, zero, 0, int(kCorvaleHex), zero, nullptr, 0, nullptr, 1, 3},
      {"the unit's hex", {0, 8, 3, 0}, 0, zero, 0, int(kOrphanHex), zero, orphan, kTankType, nullptr, 1, 3},
      {"open parameter as a hex; the row's slot", {0, 0, kParam, 0}, 0, corvaleCell, kRowSlot, int(kCorvaleHex), zero,
       nullptr, 0, nullptr, 1, 3},
      {"hex code without a row", {0, 0, 4, 0}, 0, zero, 0, kNone, zero, nullptr, 0, nullptr, 1, 3},
      {"slot byte above 99", {0, 0, 0, 200}, 0, zero, 99, int(kLocalHex), zero, nullptr, 0, nullptr, 1, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Set for each row, even where no code reads it, so that the parameter of the row before can't
    // leak into this one.
    panel->openParam = row.param;
    const BindingSources s = Resolve(Add(3, row.bytes, row.udef));
    EXPECT_EQ(s.slot, row.slot);
    EXPECT_EQ(ui.currentBindingSlot, row.slot);
    EXPECT_EQ(CellIndex(s.hex), row.hexCell);
    EXPECT_EQ(s.value, row.value);
    EXPECT_EQ(s.unit, row.unit);
    EXPECT_EQ(s.unitType, row.unitType == kNone ? nullptr : &world.unitTypes[static_cast<size_t>(row.unitType)]);
    EXPECT_EQ(s.news, row.news);
    EXPECT_EQ(RegionNumber(s), row.region);
    EXPECT_EQ(ui.boundRegion, row.region);
    EXPECT_EQ(s.shownRegion, row.shown);
  }
}

// The limit also holds for the panel's byteParam, which replaces the slot byte under a parameter
// code: 250 becomes 99 and the object's own 4 is ignored. Without such a code the 4 stands.
TEST_F(BindingCodes, ASlotByteParameterAbove99Reads99) {
  panel->byteParam = 250;
  EXPECT_EQ(Resolve(Add(3, {kParam, 0, 0, 4})).slot, 99);
  EXPECT_EQ(Resolve(Add(3, {0, 0, 0, 4})).slot, 4);
}

TEST_F(BindingCodes, AReferenceValueIsTheRecordAndItsNewsItem) {
  Cobjects& row = Add(3, {0, 0, 0, 0});
  // Value code 0 reads the object's own bound value, so the reference set here comes back as the
  // record, and as the news item because its type matches. A reference is no index, hence no unit
  // type.
  row.SetBoundValue(BindingValue::Reference(parts.news));
  const BindingSources s = Resolve(row);
  EXPECT_EQ(s.record, BindingValue::Reference(parts.news));
  EXPECT_EQ(s.news, parts.news);
  EXPECT_EQ(s.unitType, nullptr);

  // A number is never a record, whatever its size.
  const BindingSources number = Resolve(Add(3, {0, 0, 0, 0}, 0x7FFFFFF0));
  EXPECT_FALSE(number.record.IsReference());
  EXPECT_EQ(number.news, nullptr);
}

// The entry is sought in the bound region, not the shown one. Code 0 binds region 1 and shows
// region 3; region 3 has no entry for type 5, as the second check proves, so the entry found must
// be region 1's.
TEST_F(BindingCodes, AUnitTypeNumberFindsTheBoundRegionsItemEntry) {
  // "obUdef" not 0: a unit type's entry; 0 would ask for a technology's.
  EXPECT_EQ(Resolve(Add(3, {0, 0, 0, 0}, kTankType)).itemEntry, parts.tankEntry);
  EXPECT_EQ(Resolve(Add(3, {2, 0, 0, 0}, kTankType)).itemEntry, nullptr);  // region 3 has none
}

// Value code '`' first takes the root value as a position on the selected hex and gives the type
// of the structure there. When none stands there, the number itself is the value, so 2 names unit
// type 2.
TEST_F(BindingCodes, TheRootValueNamesTheStructureAtThatPositionOfTheSelectedHex) {
  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  panel->root->udef = parts.structure->rec.positionByte;
  EXPECT_EQ(Resolve(Add(3, {0, '`', 0, 0})).unitType, &world.unitTypes[kStructureType]);
  panel->root->udef = 2;  // no structure on that side
  EXPECT_EQ(Resolve(Add(3, {0, '`', 0, 0})).unitType, &world.unitTypes[2]);  // the number names a type
  ui.selectedHexCell = nullptr;
  panel->root->udef = parts.structure->rec.positionByte;
  EXPECT_EQ(Resolve(Add(3, {0, '`', 0, 0})).value, BindingValue::Number(parts.structure->rec.positionByte));
}

// The value copy holds the id 104 as bound, while the region copy holds the resolved number 4. The
// open parameter 17 is copied although none of this object's codes reads it.
TEST_F(BindingCodes, TheControllerKeepsTheLastObjectsCopies) {
  panel->openParam = BindingValue::Number(17);
  Resolve(Add(3, {20, 0, 0, 0}, 104));
  EXPECT_EQ(ui.boundRegion, 4);
  EXPECT_EQ(ui.boundValueCopy, BindingValue::Number(104));
  EXPECT_EQ(ui.screenParamCopy, BindingValue::Number(17));
}

TEST_F(BindingCodes, TheShownRegionsDraftOfferGivesItsItemsAndShiftComesFromTheKeyboard) {
  EXPECT_EQ(Resolve(Add(3, {2, 0, 0, 0})).offerItems, nullptr);  // no offer drafted for region 3
  CDipOffer* draft = ui.DraftOfferFor(3);
  ASSERT_NE(draft, nullptr);
  // The open parameter picks the side of the draft: 0 its offered items, 1 its requested ones.
  panel->openParam = BindingValue::Number(0);
  EXPECT_EQ(Resolve(Add(3, {2, 0, 0, 0})).offerItems, &draft->offered);
  panel->openParam = BindingValue::Number(1);
  EXPECT_EQ(Resolve(Add(3, {2, 0, 0, 0})).offerItems, &draft->requested);

  SetKeyStateSource([](uint32_t key) { return key == VK_SHIFT; });
  EXPECT_TRUE(Resolve(Add(3, {0, 0, 0, 0})).shiftHeld);
  // The key source is set by a free function and would outlive the fixture, so it is cleared here;
  // shift then reads as up.
  SetKeyStateSource({});
  EXPECT_FALSE(Resolve(Add(3, {0, 0, 0, 0})).shiftHeld);
}

TEST_F(BindingCodes, ThePerYearFactorFollowsTheSettingFromTheNextObjectOn) {
  uint32_t& word = Options().flagWords[interface_option::kWord];
  // Options() is not part of the fixture, so the word is put back at the end. EXPECT carries on
  // after a failure and still reaches the restore; an ASSERT would return before it.
  const uint32_t saved = word;
  word |= interface_option::kDayAnnual;
  Resolve(Add(3, {0, 0, 0, 0}));
  EXPECT_EQ(ui.displayMultiplier, 365.0f);
  word &= ~interface_option::kDayAnnual;
  Resolve(Add(3, {0, 0, 0, 0}));
  EXPECT_EQ(ui.displayMultiplier, 1.0f);
  word = saved;
}

}  // namespace binding_sources_test
