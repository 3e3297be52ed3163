/*
 * Turns the offsets in a record's slots into strings copied out of the block, so the record no
 * longer depends on it.
 */
#include "world/string_block.h"

#include <cstring>

bool StringBlockReader::TakeSlots(const RecordLayout& layout, uint8_t* record,
                                  std::vector<std::string>& contents) const {
  contents.clear();
  for (const StoredField& field : layout.fields) {
    if (!RecordLayout::IsSlot(field)) continue;
    const uint32_t offset = LoadWordAt(record, field.offset);
    // Cleared before the offset is tested: on failure this slot is already 0, while later slots
    // keep their offsets.
    StoreWordAt(record, field.offset, 0);
    // Added even for offset 0, so entry n belongs to the n-th slot field.
    std::string& out = contents.emplace_back();
    if (offset == 0) continue;
    if (offset >= block_.size()) return false;
    const auto* start = reinterpret_cast<const char*>(block_.data() + offset);
    const size_t left = block_.size() - offset;
    if (field.role == FieldRole::kText) {
      const void* end = std::memchr(start, '\0', left);
      if (end == nullptr) return false;
      out.assign(start, static_cast<const char*>(end));
      continue;
    }
    uint32_t length =
        field.blockSizeAt >= 0 ? LoadWordAt(record, static_cast<uint32_t>(field.blockSizeAt)) : field.blockBytes;
    if (length > left) return false;
    const auto tailAt = static_cast<uint32_t>(field.blockTailCountAt);
    if (field.blockTailCountAt >= 0 && tailAt + sizeof(uint32_t) <= length) {
      const uint32_t tail = LoadWordAt(reinterpret_cast<const uint8_t*>(start), tailAt);
      // Subtracting avoids overflow in the sum: with left 100 and length 40, a tail of 60 is taken
      // and 61 is ignored.
      if (tail <= left - length) length += tail;
    }
    out.assign(start, length);
  }
  return true;
}
