#include "platform/byte_runs.h"

#include <gtest/gtest.h>

#include <vector>

namespace byte_runs_test {

struct ByteRunCase {
  const char* name;
  size_t size;
  std::vector<size_t> changed;  // offsets at which the second run differs
  size_t begin;                 // where DifferingEnd starts looking
  size_t first, end;            // the expected answers
};

// Runs spanning several of the blocks compared at once, with differences at their edges: a
// difference must be found wherever it lies, and equal bytes on either side left out.
TEST(ByteRuns, FindTheFirstAndTheLastDifferingByte) {
  const ByteRunCase cases[] = {
      {"empty", 0, {}, 0, 0, 0},
      {"equal", 10000, {}, 0, 10000, 0},
      {"first byte", 10000, {0}, 0, 0, 1},
      {"last byte", 10000, {9999}, 0, 9999, 10000},
      {"a block's last and the next block's first", 10000, {4095, 4096}, 0, 4095, 4097},
      {"far apart", 20000, {17, 12288}, 0, 17, 12289},
      {"before the end's search begins", 10000, {5, 8191}, 6, 5, 8192},
      {"only before the end's search begins", 10000, {5}, 6, 5, 6},
  };
  for (const ByteRunCase& c : cases) {
    std::vector<uint8_t> mine(c.size), theirs(c.size);
    for (size_t i = 0; i < c.size; ++i) mine[i] = theirs[i] = static_cast<uint8_t>(i * 7);
    for (const size_t at : c.changed) theirs[at] ^= 0x80;
    EXPECT_EQ(platform::FirstDifferingByte(mine.data(), theirs.data(), c.size), c.first) << c.name;
    EXPECT_EQ(platform::DifferingEnd(mine.data(), theirs.data(), c.begin, c.size), c.end) << c.name;
  }
}

}  // namespace byte_runs_test
