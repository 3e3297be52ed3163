#pragma once
// Map files (".MAPX" in "MAPS\\"): the 336-byte map header, reserved bytes up to 2048, then one
// LZO1X-1 block holding every HexCell (row by row) followed by every cell's 4-byte value entry, and
// an optional legacy block that is checked and discarded. A saved game embeds the same bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result_codes.h"
#include "world/mapx_header.h"

class CWorld;
class LzoBuffers;

inline constexpr uint32_t kMapxMainBlockOffset = 2048;

// The folder maps are read from and written to: "MAPS\\" of the content.
inline constexpr char kMapsFolder[] = "MAPS\\";

// folder + name + ".MAPX".
std::string MapxPath(std::string_view name, std::string_view folder = kMapsFolder);

// Reads a map image (a file's bytes, or a saved game's map part) into the world. Every size, offset
// and count is checked against the bytes present before use; a refused image leaves the world
// without a map and with the default header. On success the scale root is recomputed, the view
// centre and follow state are cleared and the game is paused; header +312 keeps the stored value.
// kResultOk or kResultFail.
ResultCode LoadMapxImage(CWorld& world, std::span<const uint8_t> image);
// Reads the file of `name` whole and loads it; a missing or empty file fails and changes nothing.
// Header +312 becomes the checksum of the whole file.
ResultCode LoadMapxFile(CWorld& world, std::string_view name);

// A map before compression: its header as the file records it (all but the block's stored size) and
// the cell block unpacked.
struct MapxImageParts {
  MapxHeader header{};
  std::vector<uint8_t> block;
};

// Takes the world's map; the header in memory is stamped now. Holds the loans lock, and the
// map-snapshot lock while the cells are copied. Fails for a world without cells.
ResultCode CaptureMapx(CWorld& world, MapxImageParts& parts);
// The file's bytes of a taken map, the cell block compressed. Touches no world: may run on any
// thread with buffers of its own. Empty when the block cannot be compressed.
std::vector<uint8_t> PackMapx(MapxImageParts& parts, LzoBuffers& lzo);

// The bytes of the world's map as a file: header stamped now, the cell block compressed. Holds the
// loans lock for the whole write and the map-snapshot lock while the cells are copied.
std::vector<uint8_t> BuildMapxImage(CWorld& world);

// Writes the map: at the handle's position when one is given (a saved game), else creates the file
// of `name` in `folder` (temporary file, then rename). kResultFail when the bytes could not be written.
ResultCode WriteMapxFile(CWorld& world, std::string_view name, platform::FileHandle handle = platform::kInvalidFile,
                         std::string_view folder = kMapsFolder);
