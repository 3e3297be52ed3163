// The name a network slot shows, by the slot's state.
#include <gtest/gtest.h>

#include <cstring>

#include "data/localized_texts.h"
#include "world/net_slot.h"

namespace net_slot_test {

TEST(NetSlotName, FollowsTheSlotsState) {
  LocalTexts().playerstatus = {"Open", "Closed", "Human", "Computer", "Ready", "Observer"};
  NetSlot slot{};
  std::memcpy(slot.name, "Ann", 4);
  const struct {
    uint8_t state;
    const char* name;
  } cases[] = {{0, "Open"}, {1, "Closed"}, {2, "Ann"}, {3, "AI"}, {4, "Ready"}, {5, "Observer"}, {6, ""}, {255, ""}};
  for (const auto& c : cases) {
    slot.state = c.state;
    EXPECT_EQ(slot.GetDisplayName(), c.name) << int(c.state);
  }
  // A name that fills its 16 bytes has no terminator: it ends with the field.
  slot.state = 2;
  std::memcpy(slot.name, "ABCDEFGHIJKLMNOPQRST", sizeof slot.name);
  EXPECT_EQ(slot.GetDisplayName(), "ABCDEFGHIJKLMNOP");
  LocalTexts().playerstatus = {};
}

}  // namespace net_slot_test
