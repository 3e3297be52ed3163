// The value fields of the unit screens: a bound unit shows its own values (the attack figure, the
// stack it carries, the load-adjusted value), a bound type without a unit its type's, and the stack
// value hides without a unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding_fixture.h"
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

}  // namespace unit_value_display_test
