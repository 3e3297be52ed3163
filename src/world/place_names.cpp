/*
 * Keeps place names as zero-terminated strings packed in one block and gives each hex cell a
 * 16-bit index into a table of offsets. SetHexPlaceName reuses the index of an equal name; a new
 * text goes through Append, which extends the block and the counts in the game state. Name checks
 * an index against both those counts and the real vector sizes, so an oversized count cannot lead
 * a read outside them. Append and NameCopy take the lock themselves, so neither may be called with
 * it held.
 */
#include "world/place_names.h"

#include <algorithm>
#include <atomic>
#include <cstring>

void PlaceNameTable::Allocate() {
  const std::lock_guard<std::mutex> hold(mutex_);
  // The counts in the game state are not reset here. Zero offsets point at byte 0, the empty name.
  offsets_.assign(kPlaceNameLimit, 0);
  text_ = {};
}

void PlaceNameTable::Free() {
  const std::lock_guard<std::mutex> hold(mutex_);
  offsets_ = {};
  text_ = {};
}

const char* PlaceNameTable::Name(const CGameState& state, uint16_t index) const {
  if (index == 0) return "";
  const uint32_t count = std::min<uint32_t>(state.placeNameCount, static_cast<uint32_t>(offsets_.size()));
  const uint32_t used = std::min<uint32_t>(state.placeNameTextUsed, static_cast<uint32_t>(text_.size()));
  if (index >= count) return nullptr;
  const uint32_t offset = offsets_[index];
  if (offset >= used) return nullptr;
  // The name must end inside the bytes in use.
  if (std::memchr(text_.data() + offset, '\0', used - offset) == nullptr) return nullptr;
  return text_.data() + offset;
}

namespace {

// The window thread reads a cell's index while a game names hexes.
void StoreIndex(HexCell& cell, uint16_t index) {
  std::atomic_ref<uint16_t>(cell.placeName).store(index, std::memory_order_relaxed);
}

}  // namespace

std::string PlaceNameTable::NameCopy(const CGameState& state, uint16_t index) const {
  // Held until the string is built, because Append may resize the block and move the bytes under
  // the pointer.
  const std::lock_guard<std::mutex> hold(mutex_);
  const char* name = Name(state, index);
  return name != nullptr ? std::string(name) : std::string();
}

void PlaceNameTable::SetHexPlaceName(CGameState& state, HexCell& cell, const char* text) {
  if (cell.placeName != 0) {
    if (text == nullptr) {
      StoreIndex(cell, 0);
      return;
    }
    const char* current = Name(state, cell.placeName);
    if (current != nullptr && std::strcmp(current, text) == 0) return;
  }
  if (text == nullptr || text[0] == '\0') {
    StoreIndex(cell, 0);
    return;
  }
  const std::string_view wanted(text);
  const uint32_t count = std::min<uint32_t>(state.placeNameCount, static_cast<uint32_t>(offsets_.size()));
  for (uint32_t i = 1; i < count; ++i) {
    const char* name = Name(state, static_cast<uint16_t>(i));
    if (name != nullptr && wanted == name) {
      StoreIndex(cell, static_cast<uint16_t>(i));
      return;
    }
  }
  // With the table full or not allocated, the cell keeps the index it had.
  if (state.placeNameCount >= kPlaceNameLimit || offsets_.size() < kPlaceNameLimit) return;
  StoreIndex(cell, Append(state, wanted));
}

uint16_t PlaceNameTable::Append(CGameState& state, std::string_view text) {
  const std::lock_guard<std::mutex> hold(mutex_);
  // Entry 0 is the empty name, kept at the first byte of a block made from nothing.
  if (state.placeNameCount == 0) state.placeNameCount = 1;
  uint32_t used = 1;
  if (!text_.empty())
    used = std::clamp<uint32_t>(state.placeNameTextUsed, 1, static_cast<uint32_t>(text_.size()));
  // For "Oslo" in an empty block, used is 1 and needed is 1 + 4 + 1 = 6: capacity grows from 0 to
  // 262144, the name starts at offset 1 and used ends at 6.
  const uint64_t needed = static_cast<uint64_t>(used) + text.size() + 1;
  if (needed >= text_.size()) {
    uint64_t capacity = text_.size();
    while (needed >= capacity) capacity += kPlaceNameBlockStep;
    text_.resize(capacity, '\0');
  }
  const uint16_t index = static_cast<uint16_t>(state.placeNameCount);
  offsets_[index] = used;
  std::memcpy(text_.data() + used, text.data(), text.size());
  text_[used + text.size()] = '\0';
  used += static_cast<uint32_t>(text.size()) + 1;
  state.placeNameCount += 1;
  state.placeNameTextUsed = used;
  state.placeNameTextSize = static_cast<uint32_t>(text_.size());
  return index;
}
