/*
 * Hashes a byte stream in 32-byte blocks, one 64-bit word per lane, and gives the same result
 * however the stream is cut into pieces. Add completes the pending block first, passes whole
 * blocks to Blocks and keeps the remainder. Finish settles the total, then folds in the lanes and
 * the leftover bytes.
 */
#include "world/digest_hasher.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Step(uint64_t lane, uint64_t word) {
  lane = (lane ^ word) * kMultiplier;
  // Multiplication carries changes only towards higher bits; the shift brings them back down for
  // the next step.
  return lane ^ (lane >> 29);
}

}  // namespace

// Four lanes over interleaved words, so that the multiplications of one step do not wait for each
// other; then the lanes and the tail are folded together.
DigestHasher::DigestHasher(uint64_t totalSize) : sizeKnown_(true) { lanes_[kLanes - 1] = totalSize; }

void DigestHasher::Blocks(const uint8_t* bytes, size_t blocks) {
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  uint64_t words[kLanes];
  if (sizeKnown_) {
    for (size_t block = 0; block < blocks; ++block, bytes += kBlock) {
      std::memcpy(words, bytes, kBlock);
      a = Step(a, words[0]), b = Step(b, words[1]), c = Step(c, words[2]), d = Step(d, words[3]);
    }
  } else {
    // Growing to at least twice the capacity keeps many small Adds from copying all kept words
    // each time.
    if (lastLaneWords_.size() + blocks > lastLaneWords_.capacity())
      lastLaneWords_.reserve(std::max(lastLaneWords_.size() + blocks, 2 * lastLaneWords_.capacity()));
    for (size_t block = 0; block < blocks; ++block, bytes += kBlock) {
      std::memcpy(words, bytes, kBlock);
      a = Step(a, words[0]), b = Step(b, words[1]), c = Step(c, words[2]);
      lastLaneWords_.push_back(words[3]);
    }
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

void DigestHasher::Reserve(uint64_t bytes) {
  if (!sizeKnown_) lastLaneWords_.reserve(bytes / kBlock + 1);
}

void DigestHasher::Add(std::span<const uint8_t> bytes) {
  added_ += bytes.size();
  const uint8_t* at = bytes.data();
  size_t left = bytes.size();
  // With 10 bytes pending, an Add of 60 uses 22 to complete that block, hashes one more block from
  // the remaining 38 and leaves 6 pending.
  if (pendingSize_ != 0) {
    const size_t taken = std::min(left, kBlock - pendingSize_);
    std::memcpy(pending_ + pendingSize_, at, taken);
    pendingSize_ += taken;
    at += taken;
    left -= taken;
    if (pendingSize_ < kBlock) return;
    Blocks(pending_, 1);
    pendingSize_ = 0;
  }
  Blocks(at, left / kBlock);
  pendingSize_ = left % kBlock;
  if (pendingSize_ != 0) std::memcpy(pending_, at + left - pendingSize_, pendingSize_);
}

void DigestHasher::KnowTotal(uint64_t totalSize) {
  if (sizeKnown_) return;
  // The total takes the place of the lane's start value, as in the constructor, so replaying the
  // words in arrival order reaches the same lane state.
  uint64_t last = totalSize;
  for (const uint64_t word : lastLaneWords_) last = Step(last, word);
  lanes_[kLanes - 1] = last;
  lastLaneWords_ = {};
  sizeKnown_ = true;
}

uint64_t DigestHasher::Finish() {
  // Fixes the total when none was given, so bytes added after this would not be counted in it.
  KnowTotal(added_);
  uint64_t hash = 0;
  for (uint64_t lane : lanes_) hash = (hash ^ lane) * kMultiplier;
  for (size_t at = 0; at < pendingSize_; ++at) hash = (hash ^ pending_[at]) * kMultiplier;
  hash ^= hash >> 32;
  return hash * kMultiplier ^ (hash >> 29);
}

uint64_t DigestHash(std::span<const uint8_t> bytes) {
  DigestHasher hasher(bytes.size());
  hasher.Add(bytes);
  return hasher.Finish();
}
