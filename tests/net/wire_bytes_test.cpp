// The one reader and writer of the wire: the named fields and a record's field list give the same
// bytes, and a short read fails the reader instead of reading past the bytes received.
#include "net/wire_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wire_bytes_test {

struct Record {
  uint8_t a = 0;
  uint16_t b = 0;
  uint32_t c = 0;
  int32_t d = 0;
  uint8_t raw[3] = {};
  char text[6] = {};
};

template <typename Io, typename R>
void Fields(Io& io, R& r) {
  io(r.a);
  io(r.b);
  io(r.c);
  io(r.d);
  io(r.raw);
  io(r.text);
}

Record Sample() {
  Record r;
  r.a = 0x01;
  r.b = 0x0302;
  r.c = 0x07060504;
  r.d = -2;
  r.raw[0] = 0xA0, r.raw[1] = 0xA1, r.raw[2] = 0xA2;
  std::memcpy(r.text, "hi\0xy", 6);
  return r;
}

const std::vector<uint8_t> kSampleBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFE, 0xFF, 0xFF,
                                           0xFF, 0xA0, 0xA1, 0xA2, 'h',  'i',  0,    'x',  'y',  0};

TEST(WireBytes, RecordFieldsAndNamedFieldsWriteTheSameLittleEndianBytes) {
  const Record sample = Sample();
  WireWriter byRecord;
  Fields(byRecord, sample);
  EXPECT_EQ(byRecord.bytes(), kSampleBytes);

  WireWriter byName;
  byName.U8(0x01);
  byName.U16(0x0302);
  byName.U32(0x07060504);
  byName.U32(0xFFFFFFFE);
  byName.Bytes(sample.raw);
  byName.Bytes(std::span(reinterpret_cast<const uint8_t*>(sample.text), sizeof sample.text));
  EXPECT_EQ(byName.Take(), kSampleBytes);
}

TEST(WireBytes, RecordReadsBackWholeAndShortReadsFailWithZeros) {
  WireReader whole(kSampleBytes);
  Record back;
  Fields(whole, back);
  EXPECT_TRUE(whole.AtEnd());
  EXPECT_EQ(std::memcmp(&back.raw, Sample().raw, 3), 0);
  EXPECT_EQ(std::memcmp(back.text, "hi\0xy", 6), 0);
  EXPECT_EQ(back.c, 0x07060504u);
  EXPECT_EQ(back.d, -2);

  // Cut inside the 32-bit field: no byte of it is taken, and every later field reads as zeros.
  WireReader cut{std::span(kSampleBytes).first(5)};
  Record partial = Sample();
  Fields(cut, partial);
  EXPECT_FALSE(cut.ok());
  EXPECT_EQ(partial.a, 0x01);
  EXPECT_EQ(partial.b, 0x0302);
  EXPECT_EQ(partial.c, 0u);
  EXPECT_EQ(partial.raw[0], 0);
  EXPECT_EQ(partial.text[0], 0);
  EXPECT_TRUE(cut.Rest().empty());
}

TEST(WireBytes, FixedTextIsCutToLeaveItsZeroAndReadsUpToIt) {
  WireWriter writer;
  writer.FixedText("abcdef", 4);
  writer.FixedText("z", 3);
  EXPECT_EQ(writer.bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 'z', 0, 0}));
  WireReader reader(writer.bytes());
  EXPECT_EQ(reader.FixedText(4), "abc");
  EXPECT_EQ(reader.FixedText(3), "z");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.FixedText(1), "");
  EXPECT_FALSE(reader.ok());
}

}  // namespace wire_bytes_test
