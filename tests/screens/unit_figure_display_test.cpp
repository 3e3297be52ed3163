// A unit type's products (1318, 1381), the quality of the structure at a hex's centre and of a unit
// (1612, 1775) and the day of a unit's last order (1363).
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "binding_fixture.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "screens/display_call.h"
#include "screens/value_format.h"
#include "world/start_dates.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace unit_figure_display_test {

using namespace binding_world;

constexpr uint8_t kSelectedType = 4;  // value codes
constexpr uint8_t kSelectedUnit = 7;

// Sets up a producer type, selects it and the enemy unit in ui, and lets each test refresh one
// bound object and compare it. Expected texts come from the common formatter. The product names
// are global and are restored on destruction. The last test also depends on the simulation lock: a
// refresh that cannot take it must leave the object as it was.
class UnitFigureDisplays : public BindingFixture {
 protected:
  UnitFigureDisplays() : savedProducts_(LocalTexts().productsl) {
    // Fills the 11 names of real products; the list has 13 entries, and the last two keep their
    // text.
    for (int p = 0; p < 11; ++p) LocalTexts().productsl[static_cast<size_t>(p)] = "product" + std::to_string(p);
    UnitType& tank = world.unitTypes[kTankType];
    tank.typeFlags2 |= unit_type_flags2::kProducer;
    tank.production = std::make_unique<UnitProductionRow>();
    (*tank.production)[1] = 2.0f;
    (*tank.production)[3] = 5.0f;
    (*tank.production)[4] = 5.0f;
    (*tank.production)[11] = 9.0f;  // beyond the products
    // The mask's set bits, counted from the lowest, answer id 1318: udef 0 gives product 1, udef 1
    // gives 3, udef 2 gives 4, and udef 3 finds no bit left and hides the picture.
    tank.productMask = (1u << 1) | (1u << 3) | (1u << 4);
    ui.selectedPlacedType = &tank;
    ui.selectedPlacedUnit = parts.enemyUnit;
  }
  ~UnitFigureDisplays() override { LocalTexts().productsl = savedProducts_; }

  Cobjects& Refreshed(uint16_t type, uint8_t valueCode, int32_t udef, int32_t display) {
    Cobjects& object = Add(type, {0, valueCode, 0, 0}, udef, display);
    // Only string objects have this member, so the cast must stay behind the type test.
    if (type == gui_type::kString) static_cast<Cobstring&>(object).text.length = 60;
    panel->RefreshObjectContent(&object);
    return object;
  }
  static bool Hidden(const Cobjects& object) { return object.state & object_state::kHidden; }
  // The text the common tail makes of an integer or a float.
  static std::string Shown(int32_t integer, float real) {
    Cobstring expected;
    expected.text.length = 60;
    FormatValueWithUnit(expected, integer, real, nullptr, false);
    return expected.GetText();
  }

 private:
  std::array<std::string, 13> savedProducts_;
};

TEST_F(UnitFigureDisplays, AProducersProductsByItsMaskAndByItsLargestYield) {
  struct Case {
    int32_t display;
    uint8_t valueCode;
    int32_t udef;
    int product;  // -1 hidden
  };
  // Id 1381 takes the largest yield. Products 3 and 4 tie at 5, and the lower number wins; the 9
  // at index 11 is larger but does not count.
  const Case cases[] = {
      {1318, kSelectedType, 0, 1},  {1318, kSelectedType, 1, 3},   {1318, kSelectedType, 2, 4},
      {1318, kSelectedType, 3, -1}, {1318, kSelectedType, -1, -1}, {1381, kSelectedUnit, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " obUdef " << c.udef);
    auto& picture = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, c.valueCode, c.udef, c.display));
    EXPECT_EQ(!Hidden(picture), c.product >= 0);
    if (c.product >= 0) {
      EXPECT_EQ(picture.currentFrame, c.product);
      EXPECT_EQ(picture.toolTips[0], "product" + std::to_string(c.product));
    }
  }
  // The mask and the yields stay in place, so the missing flag alone must hide both pictures.
  world.unitTypes[kTankType].typeFlags2 &= ~unit_type_flags2::kProducer;
  EXPECT_TRUE(Hidden(Refreshed(gui_type::kDdBitmap, kSelectedType, 0, 1318))) << "not a producer";
  EXPECT_TRUE(Hidden(Refreshed(gui_type::kDdBitmap, kSelectedUnit, 0, 1381)));
}

TEST_F(UnitFigureDisplays, TheCentreStructuresQualityOnTheBoundHexElseZero) {
  parts.structure->rec.qualityFactors[0] = 0.75f;
  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  EXPECT_EQ(static_cast<Cobstring&>(Refreshed(gui_type::kString, 0, 0, 1612)).GetText(), Shown(kNoInteger, 0.75f));
  // Without a structure the text is a formatted zero, not an empty string or the 0.75 of the other
  // hex.
  ui.selectedHexCell = world.map.Cell(kLocalHex);  // a tank, no structure
  EXPECT_EQ(static_cast<Cobstring&>(Refreshed(gui_type::kString, 0, 0, 1612)).GetText(), Shown(kNoInteger, 0.0f));
}

TEST_F(UnitFigureDisplays, TheThirdQualityFactorOnABarOverOne) {
  parts.enemyUnit->rec.qualityFactors[2] = 0.4f;
  auto& bar = static_cast<Cobslidebar&>(Refreshed(gui_type::kSlideBar, kSelectedUnit, 0, 1775));
  EXPECT_EQ(bar.iMax, 1);
  EXPECT_FLOAT_EQ(bar.position, 0.4f);
}

TEST_F(UnitFigureDisplays, TheLastOrdersDayWhileTheUnitHasAnOrderType) {
  CUnitList& unit = *parts.enemyUnit;
  // 1440 minutes make a day, so this is 4320 + 100 = 4420, a moment inside a day rather than on
  // its boundary.
  constexpr uint32_t kThreeDays = 3 * 1440 + 100;
  unit.rec.orderStamp = kThreeDays;
  unit.rec.workingOrders.word[order_word::kOrderType] = 4;
  // The expected day comes from the game state's own calendar, so the test does not depend on the
  // start date.
  const int32_t day = GetDateAfterMinutes(world.gameState, kThreeDays).dayNumber;
  Cobjects& shown = Refreshed(gui_type::kString, kSelectedUnit, 0, 1363);
  EXPECT_FALSE(Hidden(shown));
  EXPECT_EQ(static_cast<Cobstring&>(shown).GetText(), Shown(day, kNoFloat));

  unit.rec.workingOrders.word[order_word::kOrderType] = 0xFFFFFFFF;  // -1: no order type
  EXPECT_TRUE(Hidden(Refreshed(gui_type::kString, kSelectedUnit, 0, 1363)));
  unit.rec.workingOrders.word[order_word::kOrderType] = 4;
  // The order type is valid again here, so the zero stamp alone hides the date.
  unit.rec.orderStamp = 0;
  EXPECT_TRUE(Hidden(Refreshed(gui_type::kString, kSelectedUnit, 0, 1363)));
}

TEST_F(UnitFigureDisplays, DuringATickTheFiguresStayAsTheLastRefreshLeftThem) {
  CUnitList& unit = *parts.enemyUnit;
  unit.rec.orderStamp = 2 * 1440;
  unit.rec.workingOrders.word[order_word::kOrderType] = 4;
  auto& date = static_cast<Cobstring&>(Refreshed(gui_type::kString, kSelectedUnit, 0, 1363));
  const std::string before = date.GetText();
  ASSERT_FALSE(before.empty());

  std::promise<void> held, done;
  // The lock is a recursive mutex, which its own thread could take again. Only a second thread
  // holding it can make the refresh on this thread fail to get it.
  std::thread tick([&] {
    const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    held.set_value();
    done.get_future().wait();
  });
  // Without this wait the refresh could run before the other thread has the lock, and the result
  // would depend on timing.
  held.get_future().wait();
  unit.rec.workingOrders.word[order_word::kOrderType] = 0;
  panel->RefreshObjectContent(&date);
  // These checks must not return early: leaving the test with the thread still joinable would
  // terminate the program in its destructor.
  EXPECT_EQ(date.GetText(), before);
  EXPECT_FALSE(Hidden(date));
  done.set_value();
  // The join guarantees that the lock is released before the next refresh, which then has to see
  // the new order type.
  tick.join();

  panel->RefreshObjectContent(&date);
  EXPECT_TRUE(Hidden(date)) << "the tick over, the order type's change shows";
}

}  // namespace unit_figure_display_test
