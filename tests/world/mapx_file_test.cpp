// Map files: a map built in code survives a write and a read, a file laid out by hand reads as laid
// out, and every kind of damaged file is refused with the world left without a map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "support/mapx_image_builder.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace mapx_file_test {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Compares raw bytes, so leftovers in the names and the unused areas count as differences too.
bool HeaderIsDefault(const CWorld& world) {
  const MapxHeader defaults = DefaultMapxHeader();
  return std::memcmp(&world.header, &defaults, sizeof defaults) == 0;
}

// An 8 by 6 wrapping map with terrain, owners, a link, place names and value entries.
void BuildSampleMap(CWorld& world) {
  // The map is allocated before the cells, entries and place names are filled, since all of them
  // are reached through it.
  world.Reset();
  world.AllocateMap(8, 6, map_flags::kWrapColumns);
  world.header.hexSize = 12000;
  world.header.scale = 2.25f;
  std::strcpy(world.header.imageryName, "Sample");
  std::strcpy(world.header.dataFileName, "sample.ini");
  world.header.unused80[3] = 0x77;  // bytes the program does not use travel unchanged
  for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
    HexCell& cell = *world.map.Cell(i);
    // i % 17 is at most 16 and fits in the lower five bits, so the 0xE0 above it stays intact in
    // each cell.
    cell.terrain = static_cast<uint8_t>(0xE0 | (i % 17));  // upper bits are kept as they stand
    cell.owner = static_cast<uint8_t>(i % 3);
    cell.secondRegion = static_cast<uint8_t>(i % 5);
    cell.theatreArea = static_cast<uint8_t>(i % 64);
    cell.theatre = static_cast<uint8_t>(i % 32);
    *world.map.ValueEntry(i) = 0x00030000u | (i * 4 + 1);
  }
  // Cell 9 alone carries link data, with a different value in each field, so fields swapped on the
  // way through the file would show.
  HexCell& linked = *world.map.Cell(9);
  linked.linkSlots[0] = 0xB6;
  linked.workingLinkFlags = 0x07;
  linked.confirmedLinkFlags = 0x03;
  linked.linkCountdown = 240;
  world.SetHexPlaceName(9, "Port Aven");
  world.SetHexPlaceName(40, "Kessel");
}

// Members are built in the order declared, and the current folder needs the temporary folder's
// path, so folder must stay first. The map functions take a bare name and use MAPS under the
// current folder, which keeps the tests' files in here.
class MapFile : public ::testing::Test {
 protected:
  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
};

// Goes from memory to file, to a second world and to a second file. Comparing the worlds finds
// fields lost in reading; comparing the files finds fields lost in writing.
TEST_F(MapFile, AMapBuiltInCodeReadsBackAndWritesTheSameBytesAgain) {
  CWorld source;
  BuildSampleMap(source);
  ASSERT_EQ(WriteMapxFile(source, "Sample"), kResultOk);
  const std::vector<uint8_t> first = Bytes(TempFolder::Read(folder.path() / "MAPS" / "Sample.MAPX"));
  ASSERT_GT(first.size(), kMapxMainBlockOffset);

  CWorld loaded;
  loaded.Reset();
  // Speed and view centre get nonzero values first, so the zeros expected after the load prove
  // that it resets them.
  loaded.gameState.gameSpeed = 30;
  loaded.gameState.viewCentreColumn = 4;
  ASSERT_EQ(LoadMapxFile(loaded, "Sample"), kResultOk);
  ASSERT_EQ(loaded.map.CellCount(), 48u);
  EXPECT_TRUE(loaded.map.Wraps());
  EXPECT_EQ(std::memcmp(loaded.map.Cells().data(), source.map.Cells().data(), 48 * sizeof(HexCell)), 0);
  EXPECT_EQ(std::memcmp(loaded.map.ValueEntries().data(), source.map.ValueEntries().data(), 48 * 4), 0);
  // The names themselves are not compared here, only the index the cell holds.
  EXPECT_EQ(loaded.map.Cell(9)->placeName, source.map.Cell(9)->placeName);
  EXPECT_STREQ(loaded.header.imageryName, "Sample");
  EXPECT_STREQ(loaded.header.dataFileName, "sample.ini");
  EXPECT_EQ(loaded.header.unused80[3], 0x77);
  EXPECT_EQ(loaded.header.hexSize, 12000u);
  // The root is derived from the scale: the square root of 2.25 is 1.5.
  EXPECT_FLOAT_EQ(loaded.header.scaleRoot, 1.5f);
  // A load from a file records the hash of the whole file as it was read, unlike a load from an
  // image, which keeps the stored value.
  EXPECT_EQ(loaded.header.fileChecksum, HashDwords(first.data(), first.size()));
  EXPECT_EQ(loaded.gameState.gameSpeed, 0);  // a loaded map starts paused
  EXPECT_EQ(loaded.gameState.viewCentreColumn, 0);

  ASSERT_EQ(WriteMapxFile(loaded, "Again"), kResultOk);
  std::vector<uint8_t> second = Bytes(TempFolder::Read(folder.path() / "MAPS" / "Again.MAPX"));
  // Must stop the test on a difference: the comparison below walks the first file by the length of
  // the second and would run past its end if it were shorter.
  ASSERT_EQ(second.size(), first.size());
  // Only the write stamp and the checksum the read took may differ.
  for (size_t offset : {32u, 36u, 40u, 312u}) PutU32(second, offset, GetU32(first, offset));
  // The position of the first differing byte is compared with the file size, so a failure tells
  // the offset where the files part.
  EXPECT_EQ(std::mismatch(second.begin(), second.end(), first.begin()).first - second.begin(),
            static_cast<std::ptrdiff_t>(first.size()));
}

// Byte positions are written out here without the program's own writer, so a mistake made alike in
// writing and reading cannot hide.
TEST_F(MapFile, AFileLaidOutByHandReadsAsLaidOut) {
  MapxImageBuilder builder;
  builder.hexSize = 500;
  builder.scale = 16.0f;
  builder.fileChecksum = 0xDEADBEEF;
  // Each of the 48 cells takes 16 bytes, so cell n starts at n * 16 and the last byte of all is
  // the theatre of cell 47.
  builder.cells.resize(48 * 16);
  builder.cells[5 * 16 + 0] = 3;      // cell 5: owner 3
  builder.cells[5 * 16 + 5] = 0x2A;   // terrain
  builder.cells[5 * 16 + 12] = 0x34;  // place-name index 0x1234
  builder.cells[5 * 16 + 13] = 0x12;
  builder.cells[47 * 16 + 15] = 0xFF;  // last cell: theatre byte
  builder.entries.assign(48, 0);
  builder.entries[47] = 0xCAFE0006;

  // The second image adds a legacy block of 5000 bytes. Both must read the same, which shows that
  // the block is accepted without disturbing the map.
  MapxImageBuilder withLegacy = builder;
  withLegacy.legacy.assign(5000, 0x42);
  for (const MapxImageBuilder& laidOut : {builder, withLegacy}) {
    CWorld world;
    ASSERT_EQ(LoadMapxImage(world, laidOut.Build()), kResultOk);
    EXPECT_EQ(world.header.width, 8u);
    EXPECT_EQ(world.header.height, 6u);
    EXPECT_FALSE(world.map.Wraps());
    const HexCell& cell = *world.map.Cell(5);
    EXPECT_EQ(cell.owner, 3);
    // The stored byte 0x2A has a bit above the terrain index; dropping it leaves 0x0A.
    EXPECT_EQ(cell.TerrainIndex(), 0x0A);
    // The index is stored low byte first, so 0x34 followed by 0x12 reads as 0x1234.
    EXPECT_EQ(cell.placeName, 0x1234);
    EXPECT_EQ(world.map.Cell(47)->theatre, 0xFF);
    EXPECT_EQ(*world.map.ValueEntry(47), 0xCAFE0006u);
    EXPECT_FLOAT_EQ(world.header.scaleRoot, 4.0f);
    EXPECT_EQ(world.header.fileChecksum, 0xDEADBEEFu);  // an image keeps its stored checksum
  }
}

// A file that is absent or has no bytes fails before the world is touched, so the old map stays.
// An empty image passed straight to LoadMapxImage, by contrast, clears the map.
TEST_F(MapFile, AMissingFileChangesNothing) {
  CWorld world;
  BuildSampleMap(world);
  EXPECT_EQ(LoadMapxFile(world, "Absent"), kResultFail);
  folder.Write("MAPS/Empty.MAPX", "");
  EXPECT_EQ(LoadMapxFile(world, "Empty"), kResultFail);
  EXPECT_EQ(world.map.CellCount(), 48u);
  EXPECT_EQ(world.header.hexSize, 12000u);
}

TEST_F(MapFile, DamagedFilesAreRefusedAndLeaveNoMap) {
  using Damage = std::function<void(MapxImageBuilder&, std::vector<uint8_t>&)>;
  const uint32_t packedEnd = 2048;  // where the packed block starts
  // Each case spoils a valid image in one respect. Where the columns change, the cell count is
  // changed to match (40000 * 6 = 240000), so the count check cannot be what refuses it. The
  // offset 0xFFFFFFF0 lies so near the 32-bit limit that adding a size to it can wrap to a small
  // number. With no legacy block, the last three bytes are the packed stream's end marker.
  const struct {
    const char* what;
    Damage damage;
  } cases[] = {
      {"empty", [](auto&, auto& image) { image.clear(); }},
      {"header cut short", [](auto&, auto& image) { image.resize(300); }},
      {"header size", [](auto&, auto& image) { PutU32(image, 0, 337); }},
      {"cell record size", [](auto&, auto& image) { PutU32(image, 8, 20); }},
      {"cell entry size", [](auto&, auto& image) { PutU32(image, 12, 8); }},
      {"cell count", [](auto&, auto& image) { PutU32(image, 68, 49); }},
      {"no columns", [](auto&, auto& image) { PutU32(image, 60, 0); PutU32(image, 68, 0); }},
      {"too many columns", [](auto&, auto& image) { PutU32(image, 60, 40000); PutU32(image, 68, 240000); }},
      {"stored size past the end", [](auto&, auto& image) { PutU32(image, 328, GetU32(image, 328) + 1); }},
      {"block offset past the end", [](auto&, auto& image) { PutU32(image, 324, 0xFFFFFFF0u); }},
      {"block offset inside the header", [](auto&, auto& image) { PutU32(image, 324, 100); }},
      {"file cut short", [](auto&, auto& image) { image.resize(image.size() - 5); }},
      {"stream without its end", [](auto&, auto& image) { image[image.size() - 3] = 0; }},
      {"stream garbled", [=](auto&, auto& image) { std::memset(image.data() + packedEnd, 0xFF, 8); }},
      {"legacy block past the end", [](auto&, auto& image) { PutU32(image, 332, 4096); }},
      {"a huge map in a tiny block",
       [](auto&, auto& image) { PutU32(image, 60, 30000); PutU32(image, 64, 30000); PutU32(image, 68, 900000000); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapxImageBuilder builder;
    std::vector<uint8_t> image = builder.Build();
    c.damage(builder, image);
    CWorld world;
    // The world holds a map beforehand, so the checks below prove that a refused image removes the
    // old map and header and does not merely fail to add new ones.
    BuildSampleMap(world);
    EXPECT_EQ(LoadMapxImage(world, image), kResultFail);
    EXPECT_EQ(world.map.CellCount(), 0u);
    EXPECT_TRUE(HeaderIsDefault(world));
  }

  // Blocks that unpack to another length than the map needs, and a corrupt legacy block.
  const struct {
    const char* what;
    std::function<void(MapxImageBuilder&)> change;
  } built[] = {
      {"block unpacks shorter", [](auto& b) { b.payloadDelta = -4; }},
      {"block unpacks longer", [](auto& b) { b.payloadDelta = 20; }},
      {"legacy block garbled", [](auto& b) { b.legacy.assign(300, 1); }},
  };
  // These faults go in through the builder, before the image is put together, because a payload of
  // the wrong length has to be packed as such and cannot be patched in afterwards.
  for (const auto& c : built) {
    SCOPED_TRACE(c.what);
    MapxImageBuilder builder;
    c.change(builder);
    std::vector<uint8_t> image = builder.Build();
    // The legacy block comes last in the image, so its final byte is the image's final byte. The
    // two payload cases have no such block and must keep their ending, or they would fail for
    // another reason.
    if (!builder.legacy.empty()) image.back() = 0x7F;  // garble the legacy block's end marker
    CWorld world;
    EXPECT_EQ(LoadMapxImage(world, image), kResultFail);
    EXPECT_EQ(world.map.CellCount(), 0u);
  }
}

}  // namespace mapx_file_test
