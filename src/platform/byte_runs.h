#pragma once
// Where two runs of bytes begin and cease to differ, found block by block with memcmp: a byte-by-byte
// walk over megabytes that are mostly equal (a kept vertex layer, a world digest) costs a processor
// cycle or more a byte, memcmp a small fraction of one.
#include <cstddef>
#include <cstdint>

namespace platform {

// The offset of the first of the `size` bytes at which the two differ (`size` when none does).
size_t FirstDifferingByte(const uint8_t* mine, const uint8_t* theirs, size_t size);
// One past the last byte of [begin, end) at which the two differ (`begin` when none does).
size_t DifferingEnd(const uint8_t* mine, const uint8_t* theirs, size_t begin, size_t end);

}  // namespace platform
