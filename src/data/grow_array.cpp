/*
 * Copies fixed-size elements into one heap block that realloc enlarges. Both pushes go through
 * Append, which checks the element size and makes room before it copies. The block comes from the
 * malloc family, so it must be released with std::free.
 */
#include "data/grow_array.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/debug_trace.h"

CGrowArray::CGrowArray(CGrowArray&& other) noexcept
    : elementSize(other.elementSize), capacity(other.capacity), data(other.data), count(other.count) {
  other.capacity = 0;
  other.data = nullptr;
  other.count = 0;
}

CGrowArray& CGrowArray::operator=(CGrowArray&& other) noexcept {
  if (this != &other) {
    // The own block goes first, or taking over the other's pointer would leak it.
    Reset();
    elementSize = other.elementSize;
    capacity = std::exchange(other.capacity, 0);
    data = std::exchange(other.data, nullptr);
    count = std::exchange(other.count, 0u);
  }
  return *this;
}

uint32_t CGrowArray::PushBack4(uint32_t value) {
  Append(&value, 4);
  return value;
}

void CGrowArray::PushBack24(const void* row) { Append(row, 24); }

uint32_t CGrowArray::Back4() const {
  if (count == 0 || elementSize != 4) return 0;
  uint32_t value;
  std::memcpy(&value, At(count - 1), sizeof value);
  return value;
}

uint32_t CGrowArray::PopBack4() {
  const uint32_t value = Back4();
  // Same test as in Back4, so a call that returns 0 for want of an element removes nothing.
  if (count > 0 && elementSize == 4) --count;
  return value;
}

void CGrowArray::Reset() {
  std::free(data);
  data = nullptr;
  capacity = 0;
  count = 0;
}

void CGrowArray::Append(const void* element, int32_t size) {
  if (size != elementSize) {
    DebugTrace("CGrowArray of %d-byte elements refused a %d-byte element\n", elementSize, size);
    return;
  }
  if (count == static_cast<uint32_t>(capacity)) {
    // Worked out in 64 bits so that doubling cannot wrap: count 0 gives 64, count 64 gives 128.
    const uint64_t grown = count * 2ull <= 64 ? 64 : count * 2ull;
    const uint64_t bytes = grown * static_cast<uint64_t>(elementSize);
    if (grown > INT32_MAX || bytes > SIZE_MAX) throw std::bad_alloc();
    void* block = std::realloc(data, static_cast<size_t>(bytes));
    if (!block) throw std::bad_alloc();  // the old block stays valid and owned
    data = static_cast<unsigned char*>(block);
    capacity = static_cast<int32_t>(grown);
  }
  // The element must not lie in this array's own block, which the realloc above may have moved.
  std::memcpy(At(count), element, static_cast<size_t>(elementSize));
  ++count;
}
