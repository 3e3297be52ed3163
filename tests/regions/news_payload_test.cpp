// A news item as the payload of system command 106, and the payloads a receiver refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/byte_words.h"
#include "world/news_list.h"

namespace news_payload_test {

// Item() fills one news record, and the tests turn it into bytes with ToPayload and back with
// FromPayload. The payload is the 176-byte record followed by the three texts, each closed by a
// zero, with offsets to them in the record's text slots. Item() puts junk in the links and one
// text slot so that a leak of memory contents would show. The refusal cases damage a good payload
// in one place at a time.
CNewsList Item() {
  CNewsList item;
  std::memset(item.rec.listLinks, 0xAB, sizeof item.rec.listLinks);
  item.rec.eventId = 901;
  item.rec.recipients[1][3] = 0x10;
  item.rec.targetRegion = 2;
  item.rec.sourceRegion = 3;
  item.rec.importance = 20;
  item.rec.parameters[3] = 0xDEADBEEF;
  item.rec.textSlots[1] = 0x12345678;  // memory contents never travel
  item.rec.flags = 0x83;
  item.definitionText = "War between %s and %s";
  item.offerText = "OFFER 1,2";
  return item;
}

TEST(NewsPayload, TheRecordTravelsWithItsTextsAtTheOffsetsItNames) {
  const CNewsList item = Item();
  const std::vector<uint8_t> payload = item.ToPayload();

  // Lengths with closing zeros are 21 + 1, 0 + 1 and 9 + 1, so 33 bytes follow the record. The
  // empty middle text still takes its zero, which puts the third text at 176 + 23 and not at 176 +
  // 22.
  const std::string expectedTexts = std::string("War between %s and %s") + '\0' + '\0' + "OFFER 1,2" + '\0';
  ASSERT_EQ(payload.size(), 176 + expectedTexts.size());
  EXPECT_EQ(std::string(payload.begin() + 176, payload.end()), expectedTexts);
  EXPECT_EQ(WordAt(payload, 0), 0u);  // the links are not sent
  EXPECT_EQ(WordAt(payload, 12), 901u);
  EXPECT_EQ(payload[136], 2);
  EXPECT_EQ(payload[137], 3);
  EXPECT_EQ(WordAt(payload, 152), 0xDEADBEEFu);
  EXPECT_EQ(WordAt(payload, 156), 176u);
  EXPECT_EQ(WordAt(payload, 160), 176u + 22);
  EXPECT_EQ(WordAt(payload, 164), 176u + 23);
  EXPECT_EQ(WordAt(payload, 168), 0x83u);

  std::unique_ptr<CNewsList> back = CNewsList::FromPayload(payload, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->definitionText, item.definitionText);
  EXPECT_EQ(back->composedText, "");
  EXPECT_EQ(back->offerText, item.offerText);
  EXPECT_EQ(back->rec.textSlots[0], 0u);
  EXPECT_EQ(back->rec.textSlots[2], 0u);
  EXPECT_EQ(back->rec.recipients[1][3], 0x10);
  // Offsets are rebuilt from the texts on each write, so a second trip must give the same bytes.
  EXPECT_EQ(back->ToPayload(), payload);
}

TEST(NewsPayload, ATextSlotOfZeroMeansNoText) {
  std::vector<uint8_t> payload = Item().ToPayload();
  PutWord(payload, 156, 0);
  std::unique_ptr<CNewsList> back = CNewsList::FromPayload(payload, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->definitionText, "");
  EXPECT_EQ(back->offerText, "OFFER 1,2");
}

TEST(NewsPayload, TextsOutsideThePayloadAreRefused) {
  struct Case {
    const char* name;
    size_t keep;     // payload bytes kept (0 = all)
    size_t slot;     // text slot to replace, or 0
    uint32_t offset;
  };
  const std::vector<uint8_t> good = Item().ToPayload();
  const Case cases[] = {
      {"shorter than the record", 175, 0, 0},
      {"offset at the payload's end", 0, 164, static_cast<uint32_t>(good.size())},
      {"offset far beyond the payload", 0, 156, 0xFFFFFFF0},
      {"offset inside the record", 0, 160, 12},
      {"last text without its closing zero", good.size() - 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> payload(good.begin(), good.begin() + static_cast<ptrdiff_t>(c.keep ? c.keep : good.size()));
    // The slot is overwritten only after the payload is cut, and c.slot is a byte position in the
    // payload: 156, 160 and 164 are the three text slots.
    if (c.slot != 0) PutWord(payload, c.slot, c.offset);
    std::string why;
    EXPECT_EQ(CNewsList::FromPayload(payload, &why), nullptr);
    EXPECT_FALSE(why.empty());
  }
  CNewsList oversized = Item();
  // The limit is inclusive: kNewsTextChars + 1 characters are refused, and one fewer is accepted.
  oversized.composedText.assign(kNewsTextChars + 1, 'x');
  EXPECT_EQ(CNewsList::FromPayload(oversized.ToPayload(), nullptr), nullptr);
  oversized.composedText.pop_back();
  EXPECT_NE(CNewsList::FromPayload(oversized.ToPayload(), nullptr), nullptr);
}

}  // namespace news_payload_test
