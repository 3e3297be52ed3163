#pragma once
// Reading and writing little-endian 32-bit words at byte offsets of a message or record in tests.
#include <cstdint>
#include <cstring>
#include <vector>

inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

inline void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
  std::memcpy(bytes.data() + offset, &word, sizeof word);
}
