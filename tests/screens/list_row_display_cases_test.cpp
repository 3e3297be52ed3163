// What the department lists' rows show: the place of a hex, the name of a research item.
#include "screens/list_row_display_cases.h"

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"
#include "gui/ob_text.h"
#include "world/region.h"
#include "world/research_list.h"

namespace list_row_display_cases_test {

using namespace binding_world;

class ListRowDisplays : public BindingFixture {
 protected:
  // A text of the display id, bound to the selected hex and to `value` as its item, refreshed.
  std::string Shown(int32_t display, int32_t value = 0) {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, value, display));
    text.text.length = 40;
    text.SetText("before", false);
    panel->RefreshObjectContent(&text);
    return text.GetText();
  }
};

TEST_F(ListRowDisplays, AHexShowsItsPlaceNameOrItsColumnAndRow) {
  world.SetHexPlaceName(kLocalHex, "Harbour");
  struct Case {
    HexCell* hex;
    const char* shown;
  };
  const Case cases[] = {
      {world.map.Cell(kLocalHex), "Harbour"},
      {world.map.Cell(5 * 8 + 7), "X:007 Y:005"},  // column 7, row 5, unnamed
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ui.selectedHexCell = c.hex;
    EXPECT_EQ(Shown(709), c.shown);
  }
}

TEST_F(ListRowDisplays, AResearchItemShowsItsName) {
  const std::string name = world.localRegion->GetItemName(world, item_kind::kUnitType, kTankType);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(Shown(214, kTankType), name);  // a unit type's entry, found by its number
  EXPECT_EQ(Shown(214, 0), "");            // no entry
}

}  // namespace list_row_display_cases_test
