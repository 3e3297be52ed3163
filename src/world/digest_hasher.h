#pragma once
// The digest's 64-bit hash taken over bytes that come in pieces: the same value as hashing the
// pieces laid end to end, without laying them end to end. The total length enters the first step
// of the last lane: given at the start, every lane runs as the bytes come; until it is known, the
// last lane's words (one in four) are kept, and the lane catches up once it is. Not for security:
// equal inputs give equal hashes on every machine.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class DigestHasher {
 public:
  DigestHasher() = default;
  explicit DigestHasher(uint64_t totalSize);
  // Room for the kept words of about this many bytes (when the total is not known), so that they
  // are not copied as they grow.
  void Reserve(uint64_t bytes);
  void Add(std::span<const uint8_t> bytes);
  // The total becomes known (the bytes added so far and those still to come); nothing when it was.
  void KnowTotal(uint64_t totalSize);
  uint64_t Added() const { return added_; }
  // The hash of all the bytes added; with a total given, they must add up to it.
  uint64_t Finish();

 private:
  static constexpr size_t kLanes = 4;
  static constexpr size_t kBlock = kLanes * 8;

  void Blocks(const uint8_t* bytes, size_t blocks);

  uint64_t lanes_[kLanes] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull, 0x100000001B3ull, 0};
  bool sizeKnown_ = false;
  uint64_t added_ = 0;
  std::vector<uint64_t> lastLaneWords_;  // while the total is not known
  uint8_t pending_[kBlock] = {};         // the start of a block whose rest has not come yet
  size_t pendingSize_ = 0;
};

// The hash of bytes in one piece.
uint64_t DigestHash(std::span<const uint8_t> bytes);
