// The digest's hash taken without laying out the digest's bytes must be the hash of those bytes, and
// its entries visited one by one must be those bytes: peers and saved games compare one with the
// other, and the sync tables are made from the visited entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

#include "support/generated_world.h"
#include "support/sample_world.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace world_digest_hash_test {

// When the hasher learns the total length.
enum class Told { kAtTheStart, kAfterThePieces, kAtTheEnd };

TEST(DigestHasher, BytesInAnyPiecesHashAsInOne) {
  std::vector<uint8_t> bytes(200);
  std::iota(bytes.begin(), bytes.end(), uint8_t{7});
  // Pieces that end inside a block, on its end, and span several blocks; empty pieces too; the total
  // given at the start, before the last piece or not at all.
  const std::vector<std::vector<size_t>> splits = {
      {}, {0, 1, 31}, {32, 64}, {5, 5, 100}, {31, 33, 70, 199}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 150}};
  for (const size_t length : {size_t{0}, size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{200}}) {
    const std::span<const uint8_t> whole(bytes.data(), length);
    for (const std::vector<size_t>& cuts : splits)
      for (const Told told : {Told::kAtTheStart, Told::kAfterThePieces, Told::kAtTheEnd}) {
        DigestHasher hasher = told == Told::kAtTheStart ? DigestHasher(length) : DigestHasher();
        size_t from = 0;
        for (const size_t cut : cuts) {
          if (cut < from || cut > length) continue;
          hasher.Add(whole.subspan(from, cut - from));
          from = cut;
        }
        if (told == Told::kAfterThePieces) hasher.KnowTotal(length);
        hasher.Add(whole.subspan(from));
        EXPECT_EQ(hasher.Finish(), DigestHash(whole))
            << "length " << length << ", " << cuts.size() << " cuts, total told " << static_cast<int>(told);
      }
  }
}

// The hash and the entries visited one by one against the digest laid out: the same hash, the same
// bytes, and each visited entry within one laid-out entry of its kind, at its record.
void ExpectHashOfTheBytes(CWorld& world) {
  for (const DigestScope scope : {DigestScope::kWholeGame, DigestScope::kAcrossMachines, DigestScope::kSavedGame}) {
    const WorldDigest whole = BuildWorldDigest(world, scope);
    EXPECT_EQ(WorldDigestHash(world, scope), whole.Hash()) << static_cast<int>(scope);
    std::vector<uint8_t> visited;
    ForEachDigestEntry(world, scope, [&](const DigestEntry& entry, std::span<const uint8_t> bytes) {
      ASSERT_EQ(entry.start, visited.size());
      visited.insert(visited.end(), bytes.begin(), bytes.end());
      if (bytes.empty()) return;  // an empty run shares its start with the next entry
      const auto laidOut = std::upper_bound(whole.entries.begin(), whole.entries.end(), entry.start,
                                            [](uint64_t at, const DigestEntry& e) { return at < e.start; });
      ASSERT_NE(laidOut, whole.entries.begin());
      const DigestEntry& holder = *std::prev(laidOut);
      EXPECT_EQ(entry.layout, holder.layout) << entry.start;
      EXPECT_EQ(entry.slotsFollow, holder.slotsFollow) << entry.start;
      const uint64_t size = holder.layout->size == 0 ? 1 : holder.layout->size;
      EXPECT_EQ(entry.firstRecord, holder.firstRecord + (entry.start - holder.start) / size) << entry.start;
    });
    EXPECT_TRUE(visited == whole.bytes) << static_cast<int>(scope);
  }
}

TEST(WorldDigestHash, IsTheHashOfTheDigestsBytesInEveryScope) {
  CWorld sample;
  BuildSampleWorld(sample);
  ExpectHashOfTheBytes(sample);

  CWorld empty;
  empty.Reset();
  ExpectHashOfTheBytes(empty);
}

// The map is hashed in pieces: what the bytes clear in its cells (the working link flags, the link slot
// bits no confirmed flag holds) must be cleared in every block alike.
TEST(WorldDigestHash, ClearsTheMapsOwnBitsInEveryCell) {
  const std::unique_ptr<CWorld> world = MakeGeneratedWorld(120, 60, 6, 4, 3);
  const uint64_t before = WorldDigestHash(*world);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) {
    HexCell& cell = *world->map.Cell(i);
    cell.StoreLinkFlags(false, static_cast<uint8_t>(i * 13));
    cell.StoreLinkSlot(i & 1,
                       static_cast<uint8_t>(cell.LoadLinkSlot(i & 1) | (cell.LoadLinkFlags(true) == 0 ? 0x3F : 0)));
  }
  EXPECT_EQ(WorldDigestHash(*world), before);
  ExpectHashOfTheBytes(*world);
}

}  // namespace world_digest_hash_test
