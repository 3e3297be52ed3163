#pragma once
// A row of a display-case table test: the object (display id, type, binding bytes, bound number,
// "obUdef"), a set-up of the fixture world and what the object shows after one content refresh; and
// the binding fixture that runs a table of rows, keeping the player's options and the localised
// texts as they were.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/gui_object.h"
#include "gui/gui_types.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_text.h"
#include "gui/screen.h"

struct DisplayExpectation {
  std::optional<std::string> text;
  std::optional<bool> visible;
  std::optional<bool> checked;
  std::optional<bool> dimmed;
  std::optional<int> frame;
  std::optional<std::string> tooltip;
};

struct DisplayRow {
  const char* what;
  int32_t display;
  std::array<uint8_t, 4> bytes{};
  int32_t value = 0;
  std::function<void()> setUp;
  DisplayExpectation expect;
  std::optional<int32_t> udef;  // "obUdef" (with value code 0 the bound number too)
  int32_t dataFormat = 0;
};

// Makes the row's object on the screen (a picture when a frame is expected, else a text), refreshes
// it and checks what it shows. `add` makes an object as the binding fixture does.
template <typename Add>
void CheckDisplayRow(CHap& screen, const DisplayRow& row, Add add) {
  SCOPED_TRACE(std::string(row.what) + " (display " + std::to_string(row.display) + ")");
  if (row.setUp) row.setUp();
  const uint16_t type = row.expect.frame ? gui_type::kDdBitmap : gui_type::kString;
  Cobjects& object = add(type, row.bytes, row.value, row.display);
  if (row.udef) object.udef = *row.udef;
  object.dataFormat = row.dataFormat;
  if (type == gui_type::kString) static_cast<Cobstring&>(object).text.length = 60;
  screen.RefreshObjectContent(&object);
  if (row.expect.text) {
    EXPECT_EQ(static_cast<Cobstring&>(object).GetText(), *row.expect.text);
  }
  if (row.expect.visible) {
    EXPECT_EQ((object.state & object_state::kHidden) == 0, *row.expect.visible);
  }
  if (row.expect.checked) {
    EXPECT_EQ(Cobjects::IsChecked(&object), *row.expect.checked);
  }
  if (row.expect.dimmed) {
    EXPECT_EQ((object.state & object_state::kDimmed) != 0, *row.expect.dimmed);
  }
  if (row.expect.frame) {
    EXPECT_EQ(static_cast<Cobddbitmap&>(object).currentFrame, *row.expect.frame);
  }
  if (row.expect.tooltip) {
    EXPECT_EQ(object.toolTips[0], *row.expect.tooltip);
  }
}

class DisplayRowFixture : public BindingFixture {
 protected:
  ~DisplayRowFixture() override {
    Options() = savedOptions;
    LocalTexts() = savedTexts;
  }
  void Check(const std::vector<DisplayRow>& rows) {
    for (const DisplayRow& row : rows) {
      CheckDisplayRow(*panel, row,
                      [&](uint16_t type, std::array<uint8_t, 4> bytes, int32_t value, int32_t display) -> Cobjects& {
                        return Add(type, bytes, value, display);
                      });
    }
  }

 private:
  GameOptions savedOptions = Options();
  LocalizedTexts savedTexts = LocalTexts();
};
