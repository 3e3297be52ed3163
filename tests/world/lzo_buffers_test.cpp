#include "world/lzo_buffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lzo_buffers_test {

std::vector<uint8_t> SamplePart(size_t size) {
  std::vector<uint8_t> part(size);
  uint32_t seed = 12345;
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245 + 12345;
    // Runs and noise, as game parts have.
    part[i] = (i / 64) % 3 == 0 ? static_cast<uint8_t>(i / 64) : static_cast<uint8_t>(seed >> 24);
  }
  return part;
}

std::vector<uint8_t> Compress(LzoBuffers& buffers, const std::vector<uint8_t>& part) {
  std::vector<uint8_t> stored(LzoCompressedBound(part.size()));
  uint32_t length = 0;
  EXPECT_EQ(buffers.Compress(part.data(), part.size(), stored.data(), stored.size(), &length), kResultOk);
  stored.resize(length);
  return stored;
}

TEST(LzoBuffers, GrowKeepAndRelease) {
  LzoBuffers buffers;
  EXPECT_EQ(buffers.Ensure(1000, 0), kResultOk);
  EXPECT_EQ(buffers.UnpackedSize(), 1000u + 32768);
  EXPECT_EQ(buffers.Stored(), nullptr);  // a stored need of 0 allocates none
  EXPECT_TRUE(buffers.HasWorkMemory());
  EXPECT_EQ(buffers.Ensure(5000, 200), kResultOk);
  EXPECT_EQ(buffers.UnpackedSize(), 5000u + 32768);
  EXPECT_EQ(buffers.StoredSize(), 200u + 1000000);
  uint8_t* stored = buffers.Stored();
  uint8_t* unpacked = buffers.Unpacked();
  // Smaller needs keep the larger buffers; a stored need of 0 keeps the stored buffer.
  EXPECT_EQ(buffers.Ensure(10, 0), kResultOk);
  EXPECT_EQ(buffers.Unpacked(), unpacked);
  EXPECT_EQ(buffers.UnpackedSize(), 5000u + 32768);
  EXPECT_EQ(buffers.Stored(), stored);
  EXPECT_EQ(buffers.StoredSize(), 200u + 1000000);
  EXPECT_EQ(buffers.Ensure(0, 0), kResultOk);
  EXPECT_EQ(buffers.Unpacked(), nullptr);
  EXPECT_EQ(buffers.Stored(), nullptr);
  EXPECT_FALSE(buffers.HasWorkMemory());
  EXPECT_EQ(buffers.UnpackedSize(), 0u);
  EXPECT_EQ(buffers.Ensure(10, 10), kResultOk);
  EXPECT_EQ(buffers.UnpackedSize(), 10u + 32768);
  EXPECT_EQ(buffers.StoredSize(), 10u + 1000000);
}

TEST(LzoBuffers, APartSurvivesCompressionExactly) {
  LzoBuffers buffers;
  buffers.Ensure(1, 0);
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{300000}}) {
    const std::vector<uint8_t> part = SamplePart(size);
    const std::vector<uint8_t> stored = Compress(buffers, part);
    std::vector<uint8_t> unpacked(size + 1);
    EXPECT_EQ(DecompressPart(stored.data(), stored.size(), unpacked.data(), size), kResultOk) << size;
    unpacked.resize(size);
    EXPECT_EQ(unpacked, part) << size;
  }
}

// Parts packed one after the other onto a file (large, small, large again: the packing buffer is
// kept and grown) follow each other exactly as each packs alone, after what the file held.
TEST(LzoBuffers, PartsPackedOntoAFileFollowEachOther) {
  LzoBuffers buffers;
  buffers.Ensure(1, 0);
  std::vector<uint8_t> file = {7, 7, 7};
  std::vector<uint8_t> expected = file;
  for (size_t size : {size_t{300000}, size_t{10}, size_t{0}, size_t{400000}}) {
    const std::vector<uint8_t> part = SamplePart(size);
    uint32_t length = 0;
    ASSERT_EQ(buffers.CompressOnto(part, file, &length), kResultOk) << size;
    const std::vector<uint8_t> alone = Compress(buffers, part);
    EXPECT_EQ(length, alone.size()) << size;
    expected.insert(expected.end(), alone.begin(), alone.end());
  }
  EXPECT_EQ(file, expected);
}

TEST(LzoBuffers, CompressionNeedsWorkMemoryAndRoom) {
  LzoBuffers buffers;
  const std::vector<uint8_t> part = SamplePart(1000);
  std::vector<uint8_t> stored(LzoCompressedBound(part.size()));
  uint32_t length = 0;
  EXPECT_EQ(buffers.Compress(part.data(), part.size(), stored.data(), stored.size(), &length), kResultFail);
  buffers.Ensure(1, 0);
  EXPECT_EQ(buffers.Compress(part.data(), part.size(), stored.data(), 100, &length), kResultFail);
}

TEST(LzoBuffers, BadStreamsAreRefused) {
  LzoBuffers buffers;
  buffers.Ensure(1, 0);
  const std::vector<uint8_t> part = SamplePart(20000);
  const std::vector<uint8_t> stored = Compress(buffers, part);
  std::vector<uint8_t> out(part.size());
  // Cut short.
  EXPECT_EQ(DecompressPart(stored.data(), stored.size() - 5, out.data(), out.size()), kResultFail);
  EXPECT_EQ(static_cast<uint32_t>(kResultFail), 0x80004005u);
  // Bytes beyond the end of the stream.
  std::vector<uint8_t> longer = stored;
  longer.push_back(0);
  EXPECT_EQ(DecompressPart(longer.data(), longer.size(), out.data(), out.size()), kResultFail);
  // Unpacking to more or fewer bytes than the part should have.
  EXPECT_EQ(DecompressPart(stored.data(), stored.size(), out.data(), out.size() - 1), kResultFail);
  std::vector<uint8_t> roomy(part.size() + 10);
  EXPECT_EQ(DecompressPart(stored.data(), stored.size(), roomy.data(), roomy.size()), kResultFail);
  // One literal, then a match 2,048 bytes back: before the start of the output.
  const uint8_t behind[] = {18, 'A', 0x7C, 0xFF, 0x11, 0x00, 0x00};
  std::vector<uint8_t> small(64);
  EXPECT_EQ(DecompressPart(behind, sizeof behind, small.data(), small.size()), kResultFail);
  // Empty and garbage input.
  EXPECT_EQ(DecompressPart(stored.data(), 0, out.data(), out.size()), kResultFail);
  const uint8_t garbage[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(DecompressPart(garbage, sizeof garbage, small.data(), small.size()), kResultFail);
}

}  // namespace lzo_buffers_test
