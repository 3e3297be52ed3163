// The value fields of the unit screens: a bound unit shows its own values (the attack figure, the
// stack it carries, the load-adjusted value), a bound type without a unit its type's, and the stack
// value hides without a unit; the type's selectors pick a specialty name, an icon and a band.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "binding_fixture.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_text.h"
#include "screens/value_format.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "units/unit_value_model.h"
#include "world/game_data_records.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace unit_value_display_test {

using namespace binding_world;

constexpr uint8_t kHoveredUnit = 8;  // value code: the unit under the pointer

class UnitValueDisplays : public BindingFixture {
 protected:
  UnitValueDisplays() {
    world.economy = std::make_unique<WorldEconomyTable>();
    world.economy->battStrDefault[2] = 16.0f;
    world.economy->wmRelRate = 1.5f;
    UnitType& tank = world.unitTypes[kTankType];
    tank.classIndex = 2;
    tank.baseValue = 10.0f;
    tank.supplyCapacity = 2.0f;
    tank.productNeed = 3.0f;
    tank.capacity = 4.0f;
    ui.hoveredUnit = parts.enemyUnit;
  }
  // The text of a field of display id `display`, bound to the hovered unit or to the tank type.
  std::string Shown(int32_t display, bool unit) {
    auto& field = static_cast<Cobstring&>(Add(
        gui_type::kString, {0, static_cast<uint8_t>(unit ? kHoveredUnit : 0), 0, 0}, unit ? 0 : kTankType, display));
    field.dataFormat = display_format::kTwoDecimals;
    field.text.length = 40;
    panel->RefreshObjectContent(&field);
    last = &field;
    return field.GetText();
  }
  static std::string Text(float value) { return NumberTextWithSuffix(value, 2, ""); }
  Cobstring* last = nullptr;
};

TEST_F(UnitValueDisplays, UnitFieldsShowTheUnitsValuesAndFallBackToTheType) {
  CUnitList& carrier = *parts.enemyUnit;
  CUnitList& member = *parts.orphanUnit;
  carrier.rec.strength = 4.0f;
  carrier.rec.float156 = 3.0f;
  member.rec.strength = 6.0f;
  carrier.rec.stackNext = member.rec.storedIdentity;
  member.rec.carrier = carrier.rec.storedIdentity;
  const UnitType& tank = world.unitTypes[kTankType];

  EXPECT_EQ(Shown(449, true), Text(DisplayAttack(world, carrier)));
  EXPECT_NE(Shown(449, true), Shown(449, false)) << "the unit's figure, not its type's";
  EXPECT_EQ(Shown(449, false), Text(TypeDisplayValue(world, tank, 1)));
  EXPECT_EQ(Shown(471, true), Text(6.0f));
  EXPECT_EQ(Shown(468, true), Text(LoadAdjustedValue(world, carrier)));
  EXPECT_EQ(Shown(468, false), Text(2.0f * 16.0f)) << "the type: supply capacity x class scale";
  EXPECT_EQ(Shown(448, false), Text(4.0f * 16.0f + 0.09f));
  EXPECT_EQ(Shown(447, false), Text(tank.ValueWithScale(world, 0, false, 1)));
  EXPECT_EQ(Shown(440, true), Text(UnitCostValue(carrier)));

  Shown(471, false);
  EXPECT_TRUE(last->state & object_state::kHidden) << "no unit, no stack value";
}

// The selectors of the bound type: the specialty's name (436) by its domain, the icon kind's (1652)
// and the age band's (1653) frames with their lists' entries as tooltips.
TEST_F(UnitValueDisplays, TheTypesSelectorsPickTheSpecialtyTheIconAndTheBand) {
  const LocalizedTexts saved = LocalTexts();
  for (size_t i = 0; i < LocalTexts().milspecialty.size(); ++i)
    LocalTexts().milspecialty[i] = "spec" + std::to_string(i);
  for (size_t i = 0; i < LocalTexts().missileattack.size(); ++i)
    LocalTexts().missileattack[i] = "att" + std::to_string(i);
  for (size_t i = 0; i < LocalTexts().missiletravel.size(); ++i)
    LocalTexts().missiletravel[i] = "trav" + std::to_string(i);
  UnitType& tank = world.unitTypes[kTankType];
  tank.typeFlags = 0x4 | 0x8;  // a strike weapon: icon 6, domain 2
  tank.serviceLife = 250.0f;   // long-lived: band 3
  EXPECT_EQ(Shown(436, false), "spec2");
  for (const auto& [display, frame, tip] : {std::tuple{1652, 6, "att6"}, std::tuple{1653, 3, "trav3"}}) {
    auto& picture = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {0, 0, 0, 0}, kTankType, display));
    panel->RefreshObjectContent(&picture);
    EXPECT_EQ(picture.currentFrame, frame) << display;
    EXPECT_EQ(picture.toolTips[0], tip) << display;
  }
  LocalTexts() = saved;
}

}  // namespace unit_value_display_test
