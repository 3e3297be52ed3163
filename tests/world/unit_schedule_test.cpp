/*
 * Checks the schedule lists, where a unit and its entry point at each other and a countdown
 * belongs to the same entry number. Adding, removing, growing and clearing must keep these three
 * in step. The last test covers the table that picks a list by three indices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/unit.h"
#include "world/unit_schedule.h"

namespace unit_schedule_test {

TEST(UnitSchedule, EntriesAreCountedFromOneAndReused) {
  UnitScheduleList list;
  CUnitList a, b, c;
  a.rec.column = 4;
  a.rec.row = 9;
  // Entry 0 is never handed out, so an empty list counts 1 and valid entry numbers run from 1 to
  // Count() - 1.
  EXPECT_EQ(list.Count(), 1u);
  UnitScheduleEntry* first = list.Add(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position, a.Position());
  EXPECT_EQ(a.scheduleEntry, first);
  list.Add(b);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.Entry(1), first);
  EXPECT_EQ(list.Entry(0), nullptr);
  EXPECT_EQ(list.Entry(3), nullptr);
  EXPECT_EQ(list.Add(a), nullptr);  // one entry per unit
  // Removal frees the entry in place: the other entries keep their numbers and the count stays 3.
  EXPECT_TRUE(list.Remove(a));
  EXPECT_EQ(a.scheduleEntry, nullptr);
  EXPECT_EQ(list.Entry(1)->unit, nullptr);
  EXPECT_FALSE(list.Remove(a));
  EXPECT_EQ(list.Add(c), first);  // the free entry is used again
  EXPECT_EQ(list.Count(), 3u);
  list.Clear();
  EXPECT_EQ(b.scheduleEntry, nullptr);
  EXPECT_EQ(c.scheduleEntry, nullptr);
}

TEST(UnitSchedule, CountdownsStayWithTheirEntriesAndAFreedEntryKeepsNone) {
  UnitScheduleList list;
  std::vector<CUnitList> units(100);
  for (size_t i = 0; i < units.size(); ++i) {
    ASSERT_NE(list.Add(units[i]), nullptr);
    // Each delay equals its entry number, so a countdown that lands at the wrong entry is noticed.
    ScheduleCountdownOf(units[i])->delay = static_cast<uint16_t>(i + 1);
  }
  for (size_t i = 0; i < units.size(); ++i) {  // the list grew past 64: entries and countdowns moved
    ASSERT_EQ(units[i].scheduleEntry, list.Entry(static_cast<uint32_t>(i + 1)));
    EXPECT_EQ(list.Countdown(static_cast<uint32_t>(i + 1)).delay, i + 1);
  }
  WakeScheduledUnit(units[4]);
  EXPECT_EQ(list.Countdown(5).delay, 0);
  LeaveSchedule(units[6]);
  EXPECT_EQ(units[6].scheduleEntry, nullptr);
  EXPECT_EQ(list.Entry(7)->unit, nullptr);
  EXPECT_EQ(list.Countdown(7).delay, 0) << "a free entry is never counted down";
  EXPECT_EQ(ScheduleCountdownOf(units[6]), nullptr);
  list.Clear();
}

TEST(UnitSchedule, TablesAreAddressedByTableRegionAndKind) {
  UnitScheduleTables tables;
  // These are the highest indices accepted: 2, 255 and 5. One more in any of them gives null.
  EXPECT_NE(tables.List(2, 255, 5), nullptr);
  EXPECT_NE(tables.List(0, 0, 0), tables.List(0, 0, 1));
  EXPECT_EQ(tables.List(3, 0, 0), nullptr);
  EXPECT_EQ(tables.List(0, 256, 0), nullptr);
  EXPECT_EQ(tables.List(0, 0, 6), nullptr);
  EXPECT_EQ(tables.List(-1, 0, 0), nullptr);
}

}  // namespace unit_schedule_test
