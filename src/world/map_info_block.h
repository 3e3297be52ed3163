#pragma once
// The map-information record: the game that the session starts (a map, scenario or saved game, by
// name), the start flags and the player byte. It is the body of network message 0x20006, header
// included, and is replaced whole by each copy a peer receives. Its name is the one the map files
// are loaded by.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t kMapInfoMessage = 0x20006;
inline constexpr uint32_t kMapInfoBlockSize = 128;
inline constexpr size_t kMapNameCapacity = 100;  // 99 characters and the closing zero

// Bits of MapInfoBlock::flags (docs/stored-formats.md settles their numbering).
namespace map_info_flags {
inline constexpr uint32_t kLoadSavedGame = 0x1;    // the name is a saved game, not a map or scenario
inline constexpr uint32_t kHostStarted = 0x4;      // the host started the game: a peer's copy has arrived
inline constexpr uint32_t kStarted = 0x8;          // the game has started on this machine
inline constexpr uint32_t kRestartCampaign = 0x20; // the campaign starts again from its first scenario
}  // namespace map_info_flags

struct MapInfoBlock {
  uint32_t messageId = kMapInfoMessage;     // 0
  uint32_t messageSize = kMapInfoBlockSize;  // 4
  char mapName[kMapNameCapacity] = {};      // 8: zero-terminated; empty when nothing is chosen
  uint32_t flags = 0;                       // 108: map_info_flags
  uint8_t player = 0;                       // 112: the player byte of the game start
  uint8_t reserved113[15] = {};

  // The map name; a received copy whose field lacks its closing zero ends at the field's end.
  std::string MapName() const;
  // The name of the game to start: at most 99 characters of `name`, the rest of the field zeroed.
  void SetMapName(std::string_view name);
};
static_assert(sizeof(MapInfoBlock) == kMapInfoBlockSize);
static_assert(offsetof(MapInfoBlock, messageSize) == 4);
static_assert(offsetof(MapInfoBlock, mapName) == 8);
static_assert(offsetof(MapInfoBlock, flags) == 108);
static_assert(offsetof(MapInfoBlock, player) == 112);
