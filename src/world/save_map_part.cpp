/*
 * Turns the world's map into the bytes of a map file and back, all in memory. BuildMapPart copies
 * the cells under the snapshot lock, compresses the copy behind a zeroed header block and fills in
 * the header last. LoadMapPart frees the old map, checks the header and block bounds, unpacks into
 * a buffer, and only then allocates the new map and fills it. Both rely on one unpacked layout,
 * every cell and then every value entry, so they must change together.
 */
#include "world/save_map_part.h"

#include <cmath>
#include <cstring>

#include "app/file_functions.h"
#include "world/world.h"

namespace {

constexpr uint32_t kCellBytes = sizeof(HexCell) + sizeof(uint32_t);
constexpr uint64_t kLargestMapCells = kMaxWholeFileBytes / kCellBytes;
constexpr uint32_t kLegacyScratchExtra = 256;

}  // namespace

ResultCode BuildMapPart(CWorld& world, std::vector<uint8_t>& out) {
  MapxHeader& header = world.header;
  const uint32_t cells = world.map.CellCount();
  std::vector<uint8_t> unpacked(static_cast<size_t>(cells) * kCellBytes);
  {
    // Held only while the cells are copied; compression then works on the copy alone.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kMapSnapshot));
    if (cells != 0) {
      std::memcpy(unpacked.data(), world.map.Cell(0), cells * sizeof(HexCell));
      std::memcpy(unpacked.data() + cells * sizeof(HexCell), world.map.ValueEntry(0), cells * sizeof(uint32_t));
    }
  }
  out.assign(kMapPartHeaderBlock, 0);
  if (world.lzo.CompressOnto(unpacked, out, &header.mainBlockStoredSize) != kResultOk) return kResultFail;
  header.headerSize = sizeof(MapxHeader);
  header.cellRecordSize = sizeof(HexCell);
  header.cellEntrySize = sizeof(uint32_t);
  header.width = world.map.Width();
  header.height = world.map.Height();
  header.cellCount = cells;
  header.word316 = 0;
  header.legacyUnpackedBound = 0;
  header.legacyBlockStoredSize = 0;
  header.mainBlockOffset = kMapPartHeaderBlock;
  header.written = LocalDateTimeNow();
  // Goes in last, because the stored block size is known only after compression.
  std::memcpy(out.data(), &header, sizeof header);
  return kResultOk;
}

ResultCode LoadMapPart(CWorld& world, std::span<const uint8_t> image) {
  world.FreeMap();
  if (image.size() < sizeof(MapxHeader)) return kResultFail;
  MapxHeader header;
  std::memcpy(&header, image.data(), sizeof header);
  world.header = header;
  // The dimensions stay zero until a map exists, so a refusal further down leaves a header that
  // agrees with the freed map.
  world.header.width = world.header.height = world.header.cellCount = 0;
  const uint64_t cells = static_cast<uint64_t>(header.width) * header.height;
  if (header.cellRecordSize != sizeof(HexCell) || header.cellEntrySize != sizeof(uint32_t) ||
      cells != header.cellCount || cells > kLargestMapCells)
    return kResultFail;
  const uint64_t mainAt = header.mainBlockOffset;
  // Summed in 64 bits so that large offsets cannot wrap. With an image of 5000 bytes, a main block
  // at 2048 and 2000 bytes stored, legacyAt is 4048 and a second block may hold at most 952.
  // Testing legacyAt first keeps the subtraction from going below zero.
  const uint64_t legacyAt = mainAt + header.mainBlockStoredSize;
  if (mainAt < sizeof(MapxHeader) || legacyAt > image.size() || header.legacyBlockStoredSize > image.size() - legacyAt)
    return kResultFail;
  if (header.legacyBlockStoredSize != 0) {
    // An old second block: it must be sound, and is then set aside.
    if (header.legacyUnpackedBound > kMaxWholeFileBytes) return kResultFail;
    std::vector<uint8_t> scratch(header.legacyUnpackedBound + kLegacyScratchExtra);
    size_t length = 0;
    if (DecompressPartInto(image.data() + legacyAt, header.legacyBlockStoredSize, scratch.data(), scratch.size(),
                           &length) != kResultOk)
      return kResultFail;
  }
  std::vector<uint8_t> unpacked(static_cast<size_t>(cells) * kCellBytes);
  if (DecompressPart(image.data() + mainAt, header.mainBlockStoredSize, unpacked.data(), unpacked.size()) != kResultOk)
    return kResultFail;
  world.AllocateMap(header.width, header.height, header.mapFlags);
  if (world.map.CellCount() != cells) {
    world.FreeMap();
    return kResultFail;
  }
  // The full header, dimensions included, returns only once the allocated map has the expected
  // cell count.
  world.header = header;
  world.header.scaleRoot = std::sqrt(header.scale);
  if (cells != 0) {
    std::memcpy(world.map.Cell(0), unpacked.data(), cells * sizeof(HexCell));
    std::memcpy(world.map.ValueEntry(0), unpacked.data() + cells * sizeof(HexCell), cells * sizeof(uint32_t));
  }
  return kResultOk;
}
