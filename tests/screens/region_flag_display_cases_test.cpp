// The regions' flags on the lobby's seats and on news items, and the play-on button after the end of
// a game.
#include "screens/region_flag_display_cases.h"

#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "gui/ob_bitmap.h"
#include "mapview/owner_colours.h"
#include "screens/region_name_box.h"
#include "world/net_slot.h"
#include "world/news_list.h"
#include "world/region.h"

namespace region_flag_display_cases_test {

// Adds screen objects to the fixture's panel, refreshes them and checks whether they are hidden,
// which flag frame they show and which colour and tooltip they carry. The constructor gives region
// 3 flag 5 and region 2 flag 165, and the tests then change seats, the news item or the game-end
// state before the refresh, since that is when a display reads them. FlagFrame and
// SetRegionNameBox are also called directly, without a refresh, to pin down the frame arithmetic
// and the colour rules.
class RegionFlagDisplays : public BindingFixture {
 protected:
  RegionFlagDisplays() {
    world.playerSlots[3]->flagNum = 5;
    world.playerSlots[3]->regionColor = 0xFF336699;
    world.playerSlots[2]->flagNum = 165;  // on a second sheet of 160 flags: frame 5 of it
  }
  // A picture of the display id bound to `value` (by binding byte `valueCode`), refreshed.
  Cobddbitmap& Picture(int32_t display, int32_t value = 0, uint8_t valueCode = 0) {
    auto& picture = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {0, valueCode, 0, 0}, value, display));
    // No flag has frame -1, so a frame still at -1 after the refresh shows that the display left
    // the picture alone.
    picture.currentFrame = -1;
    panel->RefreshObjectContent(&picture);
    return picture;
  }
  static bool Hidden(const Cobjects& object) { return object.state & object_state::kHidden; }
  void Seat(size_t slot, uint8_t state, uint8_t region) {
    world.netSlots[slot].state = state;
    world.netSlots[slot].region = region;
  }
};

TEST_F(RegionFlagDisplays, ASeatShowsItsNationsFlagWhileInUseAnySlotWhileItHasANation) {
  Seat(4, net_slot_state::kInUse, 3);
  Seat(5, 0, 3);  // left the lobby, its nation still chosen
  Seat(6, net_slot_state::kInUse, 0);
  struct Case {
    int32_t display, slot;
    bool shown;
  };
  // Slot 5 tells the two ids apart: 1473 needs a seat in use with a nation, 1551 needs just the
  // nation. Slot -1 lies before the first seat and must hide the picture, not index the array.
  const Case cases[] = {{1473, 4, true}, {1473, 5, false}, {1473, 6, false}, {1473, 32, false}, {1473, -1, false},
                        {1551, 4, true}, {1551, 5, true},  {1551, 6, false}, {1551, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " slot " << c.slot);
    const Cobddbitmap& flag = Picture(c.display, c.slot);
    EXPECT_EQ(!Hidden(flag), c.shown);
    EXPECT_EQ(flag.currentFrame, c.shown ? 5 : -1);
    if (c.shown) {
      EXPECT_EQ(flag.toolTips[0], "Corvale");
    }
  }
}

TEST_F(RegionFlagDisplays, ANewsItemShowsTheFlagOfTheRegionItIsAbout) {
  ui.newsItem = parts.news;  // about region 3
  const Cobddbitmap& flag = Picture(1470, 0, 13);
  EXPECT_FALSE(Hidden(flag));
  EXPECT_EQ(flag.currentFrame, 5);

  parts.news->rec.subject = 0;
  // Subject 0 names no region, so the picture is hidden just as it is without a news item.
  EXPECT_TRUE(Hidden(Picture(1470, 0, 13)));
  ui.newsItem = nullptr;
  EXPECT_TRUE(Hidden(Picture(1470, 0, 13)));
}

TEST_F(RegionFlagDisplays, FlagNumbersPickAFrameOfTheirSheetAndOtherObjectsTakeTheColour) {
  EXPECT_EQ(FlagFrame(0), 0);
  EXPECT_EQ(FlagFrame(165), 5);
  // 1599 is 9 * 160 + 159, the last frame of the tenth sheet.
  EXPECT_EQ(FlagFrame(1599), 159);
  EXPECT_EQ(FlagFrame(5000), 159);  // held to the last flag
  EXPECT_EQ(FlagFrame(-3), 0);

  Cobjects& box = Add(gui_type::kBox, {});
  // The text holds a lone percent sign after the placeholder; it has to come through unchanged
  // while %s becomes the region's name.
  SetRegionNameBox(world, box, 3, true, "Flag of %s, 100%");
  EXPECT_TRUE(box.runtimeFlags & runtime_flags::kCustomColour);
  EXPECT_EQ(box.customColour, 0xFF336699u);
  EXPECT_EQ(box.toolTips[0], "Flag of Corvale, 100%");

  auto& plain = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {}));
  // With false the picture gets the plain frame, not frame 5 of flag 165, and the owner's colour.
  SetRegionNameBox(world, plain, 2, false);
  EXPECT_EQ(plain.currentFrame, kPlainRegionFrame);
  EXPECT_EQ(plain.customColour, OwnerColour(world, 2));

  Cobjects& none = Add(gui_type::kBox, {});
  SetRegionNameBox(world, none, 9, true);  // no such region: the object stays as it was
  EXPECT_FALSE(none.runtimeFlags & runtime_flags::kCustomColour);
  EXPECT_TRUE(none.toolTips[0].empty());
}

TEST_F(RegionFlagDisplays, PlayingOnIsOfferedOnlyAloneAndNotAfterThePlayersOwnLossOrWin) {
  struct Case {
    uint32_t event;
    bool multiplayer, shown;
  };
  // Event 0 appears both alone and in multiplayer, so the last case shows that multiplayer by
  // itself hides the button.
  const Case cases[] = {{0, false, true},   {98, false, true},  {97, false, true},
                        {96, false, false}, {99, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << (c.multiplayer ? " multiplayer" : ""));
    gui.lastGameEndEvent = c.event;
    world.Net().multiplayer = c.multiplayer;
    Cobjects& button = Add(gui_type::kBox, {}, 0, 1393);
    panel->RefreshObjectContent(&button);
    EXPECT_EQ(!Hidden(button), c.shown);
  }
  world.Net().multiplayer = false;
}

}  // namespace region_flag_display_cases_test
