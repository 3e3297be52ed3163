/*
 * Checks that host queries and answers survive encoding and decoding, that an overlong session
 * name is shortened, and that both decoders turn down damaged or foreign bytes. Everything runs in
 * memory: bytes encoded with the kGame id are decoded with the same id, sometimes after being
 * altered. Apart from three literal inputs, the bad datagrams are good ones with a single change,
 * so a failure points at one rule.
 */
#include "net/host_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host_query_test {

constexpr SessionGuid kGame = {0x5a, 0x3c, 0x91, 0x0e, 0x7b, 0x44, 0x4d, 0x2f,
                               0xa6, 0x18, 0xc3, 0x55, 0x02, 0xe9, 0x6b, 0xd1};

// The instance bytes all differ, so a swapped or shifted byte shows up. The name has 15
// characters, below the 259 limit, and must come back whole.
SessionAnswer Sample() {
  SessionAnswer answer;
  answer.instance = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  answer.sessionName = "Marrowsea night";
  answer.currentPlayers = 3;
  answer.maxPlayers = 16;
  return answer;
}

TEST(HostQuery, QueriesAndAnswersRoundTrip) {
  EXPECT_EQ(DecodeHostQuery(kGame, EncodeHostQuery(kGame, 0xCAFE1234)), 0xCAFE1234u);
  const auto decoded = DecodeHostAnswer(kGame, EncodeHostAnswer(kGame, Sample(), 77));
  // Stops here on an empty result, which the lines below would dereference.
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->second, 77u);
  EXPECT_EQ(decoded->first.instance, Sample().instance);
  EXPECT_EQ(decoded->first.sessionName, "Marrowsea night");
  EXPECT_EQ(decoded->first.currentPlayers, 3u);
  EXPECT_EQ(decoded->first.maxPlayers, 16u);
}

TEST(HostQuery, ALongSessionNameIsCutTo259Characters) {
  SessionAnswer answer = Sample();
  answer.sessionName = std::string(400, 'n');
  const auto decoded = DecodeHostAnswer(kGame, EncodeHostAnswer(kGame, answer, 0));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->first.sessionName, std::string(259, 'n'));
}

TEST(HostQuery, MalformedAndForeignDatagramsAreIgnored) {
  const std::vector<uint8_t> query = EncodeHostQuery(kGame, 5);
  const std::vector<uint8_t> answer = EncodeHostAnswer(kGame, Sample(), 5);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Order matters: the last check picks the text entry by its index, 4.
  std::vector<Case> cases = {
      {"empty", {}},
      {"three bytes", {'V', 'T', 'K'}},
      {"query one byte short", {query.begin(), query.end() - 1}},
      {"answer one byte short", {answer.begin(), answer.end() - 1}},
      {"text of another program", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
  };
  std::vector<uint8_t> longer = query;
  longer.push_back(0);
  cases.push_back({"query one byte long", longer});
  longer = answer;
  longer.push_back('x');
  cases.push_back({"answer one byte long", longer});
  std::vector<uint8_t> otherGame = query;
  // Flipping every bit guarantees a different id.
  otherGame[4] ^= 0xFF;  // the application id
  cases.push_back({"query of another game", otherGame});
  otherGame = answer;
  otherGame[4] ^= 0xFF;
  cases.push_back({"answer of another game", otherGame});
  std::vector<uint8_t> nameTooLong = answer;
  nameTooLong[48] = 0xFF;  // the name length claims more bytes than follow
  cases.push_back({"name length past the end", nameTooLong});
  std::vector<uint8_t> zeroInName = answer;
  // The name starts at byte 50, so its third character is at 50 + 2 = 52. The stated length stays
  // right, leaving the zero as the sole defect.
  zeroInName.at(52) = 0;  // the third character of the name
  cases.push_back({"zero inside the name", zeroInName});
  for (const Case& c : cases) {
    // Both decoders get every case, so a damaged query must not pass as an answer either.
    EXPECT_FALSE(DecodeHostQuery(kGame, c.bytes)) << c.what;
    EXPECT_FALSE(DecodeHostAnswer(kGame, c.bytes)) << c.what;
  }
  // The transport sharing the port leaves only its own traffic alone.
  EXPECT_TRUE(IsHostQueryDatagram(query));
  // Four leading bytes are enough to recognise a datagram; it need not be complete.
  EXPECT_TRUE(IsHostQueryDatagram(std::vector<uint8_t>(answer.begin(), answer.begin() + 4)));
  EXPECT_FALSE(IsHostQueryDatagram(cases[4].bytes));
}

}  // namespace host_query_test
