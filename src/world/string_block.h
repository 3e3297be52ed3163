#pragma once
// The string block of a game part as read: texts and blocks that records name by offset. Every
// offset is checked against the block before use.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/stored_layouts.h"

class StringBlockReader {
 public:
  explicit StringBlockReader(std::span<const uint8_t> block) : block_(block) {}

  // Takes the contents of every text and block slot of a record, in field order, and clears the
  // slots (they hold 0 in memory). Offset 0 gives empty contents. False when an offset lies outside
  // the block, a text does not end inside it or a block runs past it; a block's counted tail that
  // would run past it is left off.
  bool TakeSlots(const RecordLayout& layout, uint8_t* record, std::vector<std::string>& contents) const;

 private:
  std::span<const uint8_t> block_;
};
