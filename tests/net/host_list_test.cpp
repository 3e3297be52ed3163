/*
 * Feeds a HostList answers from made-up hosts and checks the rows it gives back. Every time is
 * passed in as a number, so expiry is tested without waiting. OnHostFound enters or refreshes a
 * session, Update drops what is past the time-out and returns the rows, and Find leads from a
 * row's entryId back to its entry.
 */
#include "net/host_list.h"

#include <gtest/gtest.h>

namespace host_list_test {

// The byte fills the whole instance id, so answers built with the same byte stand for one session
// even when players or latency differ.
HostAnswer Answer(uint8_t instance, const char* name, uint32_t players, uint32_t maxPlayers, uint32_t latency) {
  HostAnswer answer;
  answer.session.instance.fill(instance);
  answer.session.sessionName = name;
  answer.session.currentPlayers = players;
  answer.session.maxPlayers = maxPlayers;
  answer.address = "127.0.0.1";
  answer.port = 40000;
  answer.latencyMs = latency;
  return answer;
}

TEST(HostList, LinesShowPlayersOfMaximumAndLatency) {
  EXPECT_EQ(HostListLine(Answer(1, "Alpha", 1, 16, 3)), "Alpha (1/16) (3ms)");
  // A maximum of 0 is left out of the line instead of showing as 2/0.
  EXPECT_EQ(HostListLine(Answer(1, "Alpha", 2, 0, 12)), "Alpha (2) (12ms)");
}

TEST(HostList, TwoAnswersOfOneSessionMakeOneEntryWithTheLatestLine) {
  HostList list;
  EXPECT_EQ(list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 1000), kResultOk);
  // Taking the change also resets it, or the repeated answer below could not read false.
  EXPECT_TRUE(list.TakeChanged());
  EXPECT_EQ(list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 1010), kResultOk);
  EXPECT_FALSE(list.TakeChanged());  // the same line
  EXPECT_EQ(list.OnHostFound(Answer(1, "Alpha", 2, 16, 9), 1020), kResultOk);
  EXPECT_TRUE(list.TakeChanged());
  const auto rows = list.Update(1020, 4500);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].line, "Alpha (2/16) (9ms)");
}

TEST(HostList, HostsExpireByTheirAgeEvenWhileTheUptimeIsBelowTheTimeOut) {
  HostList list;
  // The machine has run for 100 ms; the time-out is 4.5 s. "Seen before now - timeout" wrapped
  // around here and expired every host at once.
  list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 50);
  EXPECT_EQ(list.Update(100, 4500).size(), 1u);
  // An age equal to the time-out still lives; 4501 ms is the first to expire.
  EXPECT_EQ(list.Update(50 + 4500, 4500).size(), 1u);
  EXPECT_EQ(list.Update(50 + 4501, 4500).size(), 0u);
  // A tick count that wrapped around since the answer still measures the age.
  list.OnHostFound(Answer(2, "Beta", 1, 16, 3), 0xFFFFFF00u);
  // In unsigned 32-bit arithmetic 0x100 - 0xFFFFFF00 is 0x200, an age of 512 ms.
  EXPECT_EQ(list.Update(0x100, 4500).size(), 1u);
}

TEST(HostList, AnExpiredNodeIsReusedUnderANewIdSoAStaleRowFindsNothing) {
  HostList list;
  list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 1000);
  const uint32_t alpha = list.Update(1000, 4500).at(0).entryId;
  ASSERT_TRUE(list.Find(alpha));
  EXPECT_TRUE(list.Update(9000, 4500).empty());
  EXPECT_FALSE(list.Find(alpha));  // a row still naming it joins nothing
  list.OnHostFound(Answer(2, "Beta", 1, 16, 3), 9000);
  const auto rows = list.Update(9000, 4500);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].entryId, alpha);
  EXPECT_FALSE(list.Find(alpha));
  EXPECT_EQ(list.Find(rows[0].entryId)->answer.session.sessionName, "Beta");
}

TEST(HostList, AnswersAreRefusedWhileJoiningAndAClearedListHasNoLiveEntry) {
  HostList list;
  list.SetJoining(true);
  EXPECT_EQ(list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 1000), kResultFail);
  EXPECT_TRUE(list.Update(1000, 4500).empty());
  list.SetJoining(false);
  list.OnHostFound(Answer(1, "Alpha", 1, 16, 3), 1000);
  const uint32_t id = list.Update(1000, 4500).at(0).entryId;
  // The tick stays at 1000, so the entry goes because of Clear and not its age.
  list.Clear();
  EXPECT_TRUE(list.Update(1000, 4500).empty());
  EXPECT_FALSE(list.Find(id));
}

}  // namespace host_list_test
