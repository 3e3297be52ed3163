// The session settings record a host sends: every one of its 168 bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/game_options.h"
#include "gui/session_settings_message.h"
#include "world/session_settings.h"

namespace session_settings_message_test {

// Copies the record as raw memory, so the comparison covers the bytes between fields as well as
// the fields themselves.
std::array<uint8_t, 168> Bytes(const SessionSettingsRecord& record) {
  std::array<uint8_t, 168> bytes;
  std::memcpy(bytes.data(), &record, bytes.size());
  return bytes;
}

// Stores the low byte first: 0x20003 becomes 03 00 02 00.
void PutWord(std::array<uint8_t, 168>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(SessionSettingsMessage, WritesEveryByteFromTheOptions) {
  // The option values all differ from one another, so two fields written in each other's place
  // show up as a mismatch.
  GameOptions options;
  options.defaultTurnType = 3;
  options.difficulty = 4;
  options.difficultyFollowers = {5, 6, 7};
  options.turnLength = 1440;
  options.turnTimer = 180;
  options.startupTimer = 60;
  options.reserveLimit = 8;
  options.aiStance = 9;
  options.aiStanceFollowers = {10, 11};

  SessionSettingsRecord record;
  std::memset(&record, 0xCD, sizeof record);  // every byte not written must come out 0
  InitSessionSettingsMessage(record, options, true, [] { return 0x11223344u; });

  // Starts as all zeros, so an offset that is not set below, such as 36 to 47, is required to be 0
  // in the record despite the 0xCD fill.
  std::array<uint8_t, 168> expected{};
  PutWord(expected, 0, 0x20003);
  PutWord(expected, 4, 168);
  PutWord(expected, 8, 25);
  PutWord(expected, 12, 2);
  PutWord(expected, 16, 3);
  expected[22] = 4, expected[23] = 5, expected[24] = 6;
  expected[25] = 2, expected[26] = 0, expected[27] = 1;
  PutWord(expected, 28, 0x00B2B081);
  PutWord(expected, 32, 0x28);
  PutWord(expected, 48, 1440);
  PutWord(expected, 52, 180);
  PutWord(expected, 56, 60);
  expected[60] = 2;
  expected[61] = 8, expected[62] = 9, expected[63] = 10, expected[64] = 11;
  expected[66] = 7;
  PutWord(expected, 76, 0x11223344);
  // The word is 0x00070307, in memory 07 03 07 00.
  PutWord(expected, 80, 7 << 16 | 3 << 8 | 7);
  EXPECT_EQ(Bytes(record), expected);

  // The same record is filled a second time, so the second call has to overwrite what the first
  // one left.
  InitSessionSettingsMessage(record, options, false, [] { return 0u; });
  EXPECT_EQ(record.sessionKind, 0u) << "single player";
}

}  // namespace session_settings_message_test
