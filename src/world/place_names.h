#pragma once
// The place names of the map: a text block and a table of offsets into it, entry 0 being the empty
// name. The count, the block's capacity and its bytes in use are kept in the game-state block; the
// table and the block live here. Equal names are kept once.
//
// Names are added by one thread at a time: the simulation thread while a game runs (a structure
// placed on a hex names it), the window thread while none runs (the map editor, loading). Adding a
// name may move the block, so other threads read names as copies under the table's own lock (a
// leaf), and every change takes it too.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/game_state.h"
#include "world/hex_cell.h"

inline constexpr uint32_t kPlaceNameLimit = 65536;
inline constexpr uint32_t kPlaceNameBlockStep = 262144;

class PlaceNameTable {
 public:
  // A cleared offset table of kPlaceNameLimit entries and no text block.
  void Allocate();
  void Free();

  // The name of an entry: "" for 0, null for an entry that is not in use or does not lie in the
  // block's bytes in use. On the thread that adds names only: the pointer lasts until the next one.
  const char* Name(const CGameState& state, uint16_t index) const;
  // The same as a copy, on any thread: empty for 0 and for an entry not in use.
  std::string NameCopy(const CGameState& state, uint16_t index) const;

  // Sets the cell's place-name index from a text, adding the text when it is new.
  void SetHexPlaceName(CGameState& state, HexCell& cell, const char* text);

  // The stored form: the offset table (kPlaceNameLimit entries once allocated) and the text block.
  const std::vector<uint32_t>& Offsets() const { return offsets_; }
  const std::vector<char>& Text() const { return text_; }
  // Takes a stored table and block as read from a file; the caller has checked them.
  void Restore(std::vector<uint32_t> offsets, std::vector<char> text) {
    const std::lock_guard<std::mutex> hold(mutex_);
    offsets_ = std::move(offsets);
    text_ = std::move(text);
  }

 private:
  uint16_t Append(CGameState& state, std::string_view text);

  mutable std::mutex mutex_;
  std::vector<uint32_t> offsets_;
  std::vector<char> text_;
};
