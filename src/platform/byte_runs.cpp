/*
 * Both searches compare blocks of at most 4096 bytes, one from the front and one from the back,
 * and look at single bytes only within the block that differs.
 */
#include "platform/byte_runs.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr size_t kBlock = 4096;

}  // namespace

size_t FirstDifferingByte(const uint8_t* mine, const uint8_t* theirs, size_t size) {
  size_t at = 0;
  while (at < size && std::memcmp(mine + at, theirs + at, std::min(kBlock, size - at)) == 0) at += kBlock;
  // `at` moves in whole blocks, so for 5000 equal bytes it ends at 8192, past the size.
  if (at >= size) return size;
  return static_cast<size_t>(std::mismatch(mine + at, mine + std::min(at + kBlock, size), theirs + at).first - mine);
}

size_t DifferingEnd(const uint8_t* mine, const uint8_t* theirs, size_t begin, size_t end) {
  while (end > begin) {
    const size_t blockBegin = end - std::min(kBlock, end - begin);
    if (std::memcmp(mine + blockBegin, theirs + blockBegin, end - blockBegin) != 0) break;
    end = blockBegin;
  }
  while (end > begin && mine[end - 1] == theirs[end - 1]) --end;
  return end;
}

}  // namespace platform
