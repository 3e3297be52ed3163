// The popup that waits at a multiplayer game's entry for the players still loading: opened while a
// remote player has not reported, closed by the report of the last one, never in single player.
#include "gui/loading_wait.h"

#include "gui_fixture.h"
#include "world/net_slot.h"
#include "world/world.h"

namespace loading_wait_test {

class LoadingWait : public GuiFixture {
 protected:
  LoadingWait() {
    AddScreen(kLoadingWaitScreen);
    world.net = &role;
    role.multiplayer = true;
    for (const int slot : {1, 4}) world.netSlots[slot].state = net_slot_state::kInUse;
    world.netSlots[2].state = net_slot_state::kClosed;  // a computer's slot: no report to wait for
  }
  CWorld world;
  NetworkRole role;
};

TEST_F(LoadingWait, OpensWhileAPlayerLoadsAndClosesWithTheLastReport) {
  world.netSlots[1].lastReportedTick = 1440;
  ASSERT_TRUE(OpenLoadingWait(gui, world));
  EXPECT_EQ(gui.PopupCount(), 1);
  CloseLoadingWaitOnceLoaded(gui, world);
  EXPECT_EQ(gui.PopupCount(), 1) << "slot 4 still loads";
  world.netSlots[4].lastReportedTick = 1440;
  CloseLoadingWaitOnceLoaded(gui, world);
  EXPECT_EQ(gui.PopupCount(), 0);
  CloseLoadingWaitOnceLoaded(gui, world);
  EXPECT_EQ(gui.PopupCount(), 0) << "a later report finds it closed";
}

TEST_F(LoadingWait, StaysClosedInSinglePlayerOrWhenEveryPlayerHasReported) {
  role.multiplayer = false;
  EXPECT_FALSE(OpenLoadingWait(gui, world));
  role.multiplayer = true;
  world.netSlots[1].lastReportedTick = world.netSlots[4].lastReportedTick = 7;
  EXPECT_FALSE(OpenLoadingWait(gui, world)) << "the others entered first";
  EXPECT_EQ(gui.PopupCount(), 0);
}

}  // namespace loading_wait_test
