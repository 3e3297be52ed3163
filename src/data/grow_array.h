#pragma once
// The program's dynamic array of fixed-size elements: one heap block, doubled when full (64
// elements at first). Elements are raw bytes stored contiguously; an append that grows the block
// moves it, so pointers into it do not survive an append.
#include <cstddef>
#include <cstdint>

struct CGrowArray {
  explicit CGrowArray(int32_t bytesPerElement) : elementSize(bytesPerElement) {}
  CGrowArray(const CGrowArray&) = delete;
  CGrowArray& operator=(const CGrowArray&) = delete;
  CGrowArray(CGrowArray&& other) noexcept;
  CGrowArray& operator=(CGrowArray&& other) noexcept;
  ~CGrowArray() { Reset(); }

  // Appends a 4-byte element (pointers, handles, packed 16-bit pairs); returns the value.
  // Only for arrays of 4-byte elements, as PushBack24 is for 24-byte rows: a size mismatch is
  // refused with a trace.
  uint32_t PushBack4(uint32_t value);
  void PushBack24(const void* row);
  // The last 4-byte element, and the same taken off the array; 0 when the array is empty (or not
  // of 4-byte elements).
  uint32_t Back4() const;
  uint32_t PopBack4();

  // Element i (i < count).
  void* At(uint32_t index) const { return data + static_cast<size_t>(index) * static_cast<size_t>(elementSize); }

  // Frees the block and empties the array; the element size stays.
  void Reset();

  int32_t elementSize;
  int32_t capacity = 0;
  unsigned char* data = nullptr;
  uint32_t count = 0;

 private:
  void Append(const void* element, int32_t size);
};
