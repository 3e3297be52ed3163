/*
 * Loads and saves a map as one image: a header, then an LZO part holding the cell records followed
 * by the value entries. A load runs from LoadMapxFile through LoadMapxImage to ReadImage, which
 * fills the world's map and header, and then resets the view and speed. A save copies the world's
 * state in CaptureMapx and packs that copy in PackMapx; BuildMapxImage joins the two steps and
 * WriteMapxFile writes the result.
 */
#include "world/mapx_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "data/number_text.h"
#include "platform/file_functions.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint64_t kCellBytes = sizeof(HexCell) + sizeof(uint32_t);
// The legacy block unpacks into a scratch buffer of its declared bound plus this margin.
constexpr uint64_t kLegacyMargin = 256;

// True when [offset, offset + length) lies within `size` bytes.
bool Within(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// Checks and unpacks a map image; the world is changed only when every check has passed.
ResultCode ReadImage(CWorld& world, std::span<const uint8_t> image) {
  MapxHeader header;
  if (image.size() < sizeof header) return kResultFail;
  // Copied out, since the image bytes need not be aligned for the header type.
  std::memcpy(&header, image.data(), sizeof header);
  // The records are later copied byte for byte into the map's arrays, so their sizes must match
  // these structs exactly.
  if (header.headerSize != sizeof(MapxHeader) || header.cellRecordSize != sizeof(HexCell) ||
      header.cellEntrySize != sizeof(uint32_t))
    return kResultFail;
  if (header.width == 0 || header.height == 0 || header.width > kMaxMapSide || header.height > kMaxMapSide)
    return kResultFail;
  const uint64_t cells = static_cast<uint64_t>(header.width) * header.height;
  if (header.cellCount != cells) return kResultFail;

  const uint64_t unpacked = cells * kCellBytes;
  const uint64_t mainOffset = header.mainBlockOffset;
  // The declared size is held against what the stream could produce before memory is taken for it:
  // 1000 stored bytes allow at most 257,024. The last test keeps Ensure's sum within 32 bits.
  if (mainOffset < sizeof(MapxHeader) || !Within(mainOffset, header.mainBlockStoredSize, image.size()) ||
      unpacked > LzoUnpackedBound(header.mainBlockStoredSize) || unpacked > UINT32_MAX - kUnpackedBufferHeadroom)
    return kResultFail;

  // The legacy block lies directly behind the main one. Its output is dropped with the scratch
  // buffer; it only has to unpack without error for the load to go on.
  if (header.legacyBlockStoredSize != 0) {
    const uint64_t legacyOffset = mainOffset + header.mainBlockStoredSize;
    if (!Within(legacyOffset, header.legacyBlockStoredSize, image.size())) return kResultFail;
    // Nothing longer than the stream can produce is ever needed, whatever bound the header names.
    const uint64_t capacity =
        std::min<uint64_t>(header.legacyUnpackedBound + kLegacyMargin, LzoUnpackedBound(header.legacyBlockStoredSize));
    std::vector<uint8_t> scratch(capacity);
    size_t legacyLength = 0;
    if (DecompressPartWithin(image.data() + legacyOffset, header.legacyBlockStoredSize, scratch.data(), scratch.size(),
                             &legacyLength) != kResultOk)
      return kResultFail;
  }

  // No stored-data buffer is requested, because the packed bytes are read straight from the image.
  if (world.lzo.Ensure(static_cast<uint32_t>(unpacked), 0) != kResultOk) return kResultFail;
  uint8_t* block = world.lzo.Unpacked();
  if (DecompressPart(image.data() + mainOffset, header.mainBlockStoredSize, block, unpacked) != kResultOk)
    return kResultFail;

  // The map is allocated only now, after the main block has unpacked to its exact length.
  world.AllocateMap(header.width, header.height, header.mapFlags);
  if (world.map.CellCount() != cells) return kResultFail;
  world.header = header;
  std::span<HexCell> cellArray = world.map.Cells();
  std::span<uint32_t> entries = world.map.ValueEntries();
  // Cells first, then entries: the order in which CaptureMapx lays them down.
  std::memcpy(cellArray.data(), block, cellArray.size_bytes());
  std::memcpy(entries.data(), block + cellArray.size_bytes(), entries.size_bytes());
  return kResultOk;
}

// Recomputed on load and on save, so the root always follows the scale and a stored value is
// overwritten.
void DeriveScaleRoot(MapxHeader& header) { header.scaleRoot = std::sqrt(header.scale); }

// What every successful load ends with: the derived scale, no view centre, paused.
void ResetAfterMapLoad(CWorld& world) {
  DeriveScaleRoot(world.header);
  CGameState& state = world.gameState;
  state.viewCentreColumn = 0;
  state.viewCentreRow = 0;
  state.viewCentreCell = 0;
  state.viewFollow[0] = state.viewFollow[1] = 0;
  SetGameSpeed(world, 0, true);
  // Called once the map, header, view and speed are set; LoadMapxFile fills in the file checksum
  // only after this.
  world.Port().MapLoaded();
}

}  // namespace

std::string MapxPath(std::string_view name, std::string_view folder) {
  return std::string(folder) + std::string(name) + ".MAPX";
}

// The old map is freed before the image is checked, so a refused image leaves no map and a default
// header, not the previous map.
ResultCode LoadMapxImage(CWorld& world, std::span<const uint8_t> image) {
  world.FreeMap();
  if (ReadImage(world, image) != kResultOk) {
    world.FreeMap();
    world.header = DefaultMapxHeader();
    return kResultFail;
  }
  ResetAfterMapLoad(world);
  return kResultOk;
}

ResultCode LoadMapxFile(CWorld& world, std::string_view name) {
  const std::optional<std::vector<char>> file = ReadWholeFile(MapxPath(name));
  // An unreadable file returns before anything is freed, so here the current map stays.
  if (!file) return kResultFail;
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  if (LoadMapxImage(world, image) != kResultOk) return kResultFail;
  // Set after the load, which replaces the whole header. The hash covers the file as read, header
  // included.
  world.header.fileChecksum = HashDwords(image.data(), image.size());
  return kResultOk;
}

// Copies the map into `parts` and also brings the world's own header up to date. The loans lock is
// held throughout and the snapshot lock, taken second, only while the arrays are copied.
ResultCode CaptureMapx(CWorld& world, MapxImageParts& parts) {
  std::lock_guard<std::recursive_mutex> loans(world.Lock(WorldLock::kLoans));
  const std::span<const HexCell> cells = world.map.Cells();
  const std::span<const uint32_t> entries = world.map.ValueEntries();
  const uint64_t unpacked = cells.size_bytes() + entries.size_bytes();
  if (cells.empty() || unpacked > UINT32_MAX - kUnpackedBufferHeadroom) return kResultFail;
  parts.block.clear();
  // Reserved before the snapshot lock is taken, so the two inserts under it need no allocation.
  parts.block.reserve(unpacked);
  {
    std::lock_guard<std::recursive_mutex> snapshot(world.Lock(WorldLock::kMapSnapshot));
    const auto* cellBytes = reinterpret_cast<const uint8_t*>(cells.data());
    const auto* entryBytes = reinterpret_cast<const uint8_t*>(entries.data());
    parts.block.insert(parts.block.end(), cellBytes, cellBytes + cells.size_bytes());
    parts.block.insert(parts.block.end(), entryBytes, entryBytes + entries.size_bytes());
  }

  // Edited in place: fields not set here, such as the scale, go into the file as the world holds
  // them.
  MapxHeader& header = world.header;
  const MapxHeader defaults = DefaultMapxHeader();
  header.mainBlockOffset = kMapxMainBlockOffset;
  header.headerSize = defaults.headerSize;
  header.word4 = defaults.word4;
  header.cellRecordSize = defaults.cellRecordSize;
  header.cellEntrySize = defaults.cellEntrySize;
  header.word16 = defaults.word16;
  header.width = world.map.Width();
  header.height = world.map.Height();
  header.cellCount = world.map.CellCount();
  header.word316 = 0;
  // A saved image has no legacy block, and the zero size makes ReadImage skip that step.
  header.legacyUnpackedBound = 0;
  header.legacyBlockStoredSize = 0;
  DeriveScaleRoot(header);
  header.written = LocalDateTimeNow();
  parts.header = header;
  return kResultOk;
}

std::vector<uint8_t> PackMapx(MapxImageParts& parts, LzoBuffers& lzo) {
  // The zeros reserve the space up to the main block, so the packed bytes land at the offset the
  // header names.
  std::vector<uint8_t> image(kMapxMainBlockOffset, 0);
  if (lzo.CompressOnto(parts.block, image, &parts.header.mainBlockStoredSize) != kResultOk) return {};
  // The header goes in last because its stored size is known only after packing.
  std::memcpy(image.data(), &parts.header, sizeof parts.header);
  return image;
}

std::vector<uint8_t> BuildMapxImage(CWorld& world) {
  MapxImageParts parts;
  if (CaptureMapx(world, parts) != kResultOk) return {};
  std::vector<uint8_t> image = PackMapx(parts, world.lzo);
  // PackMapx wrote the size into the captured copy, so it is carried back to the world's header.
  if (!image.empty()) world.header.mainBlockStoredSize = parts.header.mainBlockStoredSize;
  return image;
}

ResultCode WriteMapxFile(CWorld& world, std::string_view name, platform::FileHandle handle, std::string_view folder) {
  const std::vector<uint8_t> image = BuildMapxImage(world);
  if (image.empty()) return kResultFail;
  const WritePiece piece{image.data(), image.size()};
  // With an open file handed in, the name and folder are not used and no folders are made.
  if (handle != platform::kInvalidFile) return WriteFilePieces(handle, {piece});
  const std::string path = MapxPath(name, folder);
  platform::CreateFolders(platform::ResolvePath(path).parent_path());
  return WriteWholeFile(path, {piece});
}
