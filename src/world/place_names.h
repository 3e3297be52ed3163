#pragma once
// The place names of the map: a text block and a table of offsets into it, entry 0 being the empty
// name. The count, the block's capacity and its bytes in use are kept in the game-state block; the
// table and the block live here. Equal names are kept once.
#include <cstdint>
#include <utility>
#include <string_view>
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
  // block's bytes in use.
  const char* Name(const CGameState& state, uint16_t index) const;

  // Sets the cell's place-name index from a text, adding the text when it is new.
  void SetHexPlaceName(CGameState& state, HexCell& cell, const char* text);

  // The stored form: the offset table (kPlaceNameLimit entries once allocated) and the text block.
  const std::vector<uint32_t>& Offsets() const { return offsets_; }
  const std::vector<char>& Text() const { return text_; }
  // Takes a stored table and block as read from a file; the caller has checked them.
  void Restore(std::vector<uint32_t> offsets, std::vector<char> text) {
    offsets_ = std::move(offsets);
    text_ = std::move(text);
  }

 private:
  uint16_t Append(CGameState& state, std::string_view text);

  std::vector<uint32_t> offsets_;
  std::vector<char> text_;
};
