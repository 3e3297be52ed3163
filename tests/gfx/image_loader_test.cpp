/*
 * Checks the path from an image file to texture levels: reading the header, decoding PNG, JPEG and
 * DDS, then applying the colour key, resizing, reducing the format and building mip levels. The
 * tests write small files with known pixels to a temporary folder, load them and compare the
 * resulting words, mostly exactly. The later tests cover copies into rectangles of a surface and
 * the limits that keep a small file from claiming or unpacking to a huge picture.
 */
#include "gfx/image_loader.h"

#include <gtest/gtest.h>

#include "gfx/image_file.h"
#include "shell_support/image_fixtures.h"
#include "support/temp_folder.h"

namespace image_loader_test {

// Red follows the column and green the row, so swapped axes or channels show: column 2, row 1
// gives 0x80201040. Both coordinates must stay below 16, or the product spills into the next
// channel.
uint32_t Gradient(uint32_t x, uint32_t y) { return 0x80000000u | (x * 16) << 16 | (y * 16) << 8 | 0x40; }

// The defaults ask for the file's own size and format with one level; mipLevels 0 asks for the
// full chain. Every call also checks that a texture comes back exactly when the result is
// kResultOk, so callers need only test for null.
DeviceTexturePtr Load(const std::filesystem::path& path, TextureFormat format = TextureFormat::kUnknown,
                      uint32_t width = 0, uint32_t height = 0, uint32_t mipLevels = 1,
                      uint32_t filter = kImageFilterNone, uint32_t colourKey = 0, ImageInfo* info = nullptr) {
  DeviceTexturePtr texture;
  const ResultCode result =
      CreateTextureFromFile(path.string(), width, height, mipLevels, 0, format, TexturePool::kManaged, filter,
                            kImageFilterDefault, colourKey, info, texture);
  EXPECT_EQ(result == kResultOk, texture != nullptr);
  return texture;
}

TEST(ImageLoader, PngRoundTripsThroughTheWriterAndResolvesGamePaths) {
  TempFolder folder;
  // The sides differ so that a swapped width and height cannot pass, and the alpha of 0x80 shows
  // that the colours are not multiplied by it on the way.
  const auto pixels = MakePixels(5, 3, Gradient);
  WriteTestPng(folder.path() / "Graphics" / "Pic.png", 5, 3, pixels);
  ImageInfo info;
  // A game path: "\\" separators and another case.
  const auto texture =
      Load(folder.path() / "GRAPHICS\\PIC.PNG", TextureFormat::kUnknown, 0, 0, 1, kImageFilterNone, 0, &info);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(info.fileType, ImageFileType::kPng);
  EXPECT_EQ(info.format, TextureFormat::kA8R8G8B8);
  EXPECT_EQ(texture->Desc().format, TextureFormat::kA8R8G8B8);
  EXPECT_EQ(LevelPixels(texture->Level(0)), pixels);
}

TEST(ImageLoader, JpegDecodesCloseToItsSource) {
  TempFolder folder;
  // The colour depends on the column alone, so the first row of this array can serve as the
  // expected value for any row.
  const auto pixels = MakePixels(16, 8, [](uint32_t x, uint32_t) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; });
  const auto path = folder.Write("pic.jpg", EncodeTestJpeg(16, 8, pixels));
  ImageInfo info;
  const auto texture = Load(path, TextureFormat::kUnknown, 0, 0, 1, kImageFilterNone, 0, &info);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(info.fileType, ImageFileType::kJpeg);
  EXPECT_EQ(texture->Desc().width, 16u);
  // JPEG is lossy, so the samples lie away from the edge between red and blue at column 8 and may
  // differ by 8 in each channel. Alpha must be exactly 0xFF, since the file stores none.
  for (uint32_t x : {1u, 14u}) {
    const uint32_t p = texture->Level(0).Pixels()[3 * 16 + x];
    const uint32_t expected = pixels[x];
    EXPECT_EQ(p >> 24, 0xFFu);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 8) << x;
  }
}

TEST(ImageLoader, DdsKeepsItsLevelsAndBlocksWhenAskedForItsOwnFormat) {
  TempFolder folder;
  // 4 by 4 A8R8G8B8 with two levels, stored B, G, R, A.
  std::string levels;
  // Sixteen pixels for the 4 by 4 level and four for the 2 by 2 one. The blue byte counts up, so
  // pixel 5 is stored as 05 20 30 7F and reads as the word 0x7F302005. The braces build the string
  // from four chars, so the zero byte of the first pixel is kept.
  for (int i = 0; i < 16 + 4; ++i) levels += std::string{char(i), char(0x20), char(0x30), char(0x7F)};
  const auto rgb = Load(folder.Write("a.dds", MakeTestDds(TextureFormat::kA8R8G8B8, 4, 4, 2, levels)),
                        TextureFormat::kUnknown, 0, 0, 0);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(rgb->LevelCount(), 3u);  // full chain asked: the third level is made
  EXPECT_EQ(rgb->Level(0).Pixels()[5], 0x7F302005u);
  EXPECT_EQ(rgb->Level(1).width, 2u);

  // DXT1 stores 4 by 4 pixels in 8 bytes, so an 8 by 4 picture is two blocks, the 16 bytes
  // expected below when the blocks are kept as they are.
  const std::string block(8, '\x11');
  const auto dxtPath = folder.Write("b.dds", MakeTestDds(TextureFormat::kDxt1, 8, 4, 1, block + block));
  const auto kept = Load(dxtPath, TextureFormat::kDxt1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Desc().format, TextureFormat::kDxt1);
  EXPECT_EQ(kept->Level(0).bytes.size(), 16u);
  // Another compressed format, or a resize, decodes it: we never encode DXT.
  for (auto [format, width] : {std::pair{TextureFormat::kDxt5, 0u}, std::pair{TextureFormat::kDxt1, 4u}}) {
    const auto decoded = Load(dxtPath, format, width);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Desc().format, TextureFormat::kA8R8G8B8);
  }
}

TEST(ImageLoader, ColourKeyAndFormatReductionGiveTheExpectedPixels) {
  TempFolder folder;
  // The first pixel equals the colour key; the last differs from it by one in blue and must stay.
  const std::vector<uint32_t> pixels = {0xFFFF00FFu, 0xFF123456u, 0x87ABCDEFu, 0xFFFF00FEu};
  const auto path = WriteTestPng(folder.path() / "k.png", 4, 1, pixels);
  struct Case {
    TextureFormat format;
    std::vector<uint32_t> expected;
  };
  // The key is applied before the reduction: in A4R4G4B4 the last pixel ends up as 0xFFFF00FF, the
  // key itself, yet is not cleared. Reduced channels are compared widened to 8 bits: in R5G6B5 the
  // blue 0x56 keeps five bits, 10, and reads back as 0x52. Formats without alpha turn the keyed
  // pixel into opaque black.
  const Case cases[] = {
      {TextureFormat::kA8R8G8B8, {0, 0xFF123456u, 0x87ABCDEFu, 0xFFFF00FEu}},
      {TextureFormat::kA4R4G4B4, {0, 0xFF113355u, 0x88AACCEEu, 0xFFFF00FFu}},
      {TextureFormat::kR5G6B5, {0xFF000000u, 0xFF103452u, 0xFFADCFEFu, 0xFFFF00FFu}},
      {TextureFormat::kX8R8G8B8, {0xFF000000u, 0xFF123456u, 0xFFABCDEFu, 0xFFFF00FEu}},
  };
  for (const Case& c : cases) {
    const auto texture = Load(path, c.format, 0, 0, 1, kImageFilterNone, 0xFFFF00FFu);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Desc().format, c.format);
    EXPECT_EQ(LevelPixels(texture->Level(0)), c.expected) << static_cast<int>(c.format);
  }
}

TEST(ImageLoader, ResizesWithTheFilterAndBuildsTheMipChain) {
  TempFolder folder;
  const std::vector<uint32_t> pixels = {0xFF000000u, 0xFF0000FFu, 0xFF000010u, 0xFF000030u,
                                        0xFF000020u, 0xFF000040u, 0xFF000050u, 0xFF000070u};
  const auto path = WriteTestPng(folder.path() / "r.png", 4, 2, pixels);
  // The point filter takes the top left pixel of each 2 by 2 group, 0x00 and 0x10.
  const auto nearest = Load(path, TextureFormat::kA8R8G8B8, 2, 1, 1, kImageFilterPoint);
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(LevelPixels(nearest->Level(0)), (std::vector<uint32_t>{0xFF000000u, 0xFF000010u}));
  // The linear filter averages each group. The left blue values 0, 255, 32 and 64 add up to 351,
  // and a quarter of that, 87.75, rounds to 88 or 0x58; the right ones add up to 256 and give
  // 0x40.
  const auto box = Load(path, TextureFormat::kA8R8G8B8, 2, 1, 1, kImageFilterLinear);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(LevelPixels(box->Level(0)), (std::vector<uint32_t>{0xFF000058u, 0xFF000040u}));

  const auto chain = Load(path, TextureFormat::kA8R8G8B8, 0, 0, 0);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->LevelCount(), 3u);  // 4x2, 2x1, 1x1
  // The first mip level must match the linear resize, although no resize filter was given: the mip
  // filter is a separate argument.
  EXPECT_EQ(LevelPixels(chain->Level(1)), LevelPixels(box->Level(0)));
  EXPECT_EQ(chain->Level(2).width, 1u);
  // The average of 0x58 and 0x40, that is 88 and 64, is 76 or 0x4C.
  EXPECT_EQ(chain->Level(2).Pixels()[0], 0xFF00004Cu);
}

TEST(ImageLoader, ReadPngSizeReadsTheHeaderFieldsAndRefusesShortFiles) {
  TempFolder folder;
  // A width of 300 takes two bytes in the header, 01 2C, so reading them in the wrong order would
  // show.
  const auto png = WriteTestPng(folder.path() / "s.png", 300, 2, std::vector<uint32_t>(600, 0xFFFFFFFFu));
  uint32_t width = 0, height = 0;
  TextureFormat format = TextureFormat::kUnknown;
  uint64_t fileSize = 0;
  ASSERT_EQ(ReadPngSize(png.string(), width, height, format, fileSize), kResultOk);
  EXPECT_EQ(width, 300u);
  EXPECT_EQ(height, 2u);
  EXPECT_EQ(format, TextureFormat::kA8R8G8B8);
  EXPECT_EQ(fileSize, std::filesystem::file_size(png));

  const std::string whole = TempFolder::Read(png);
  // The signature and the header chunk of a PNG take 33 bytes. The first 32 already hold the width
  // and height, yet the file must be refused. The second file has a wrong first signature byte,
  // 0x88 in place of 0x89.
  const std::filesystem::path bad[] = {folder.Write("short.png", whole.substr(0, 32)),
                                       folder.Write("sig.png", "\x88" + whole.substr(1)),
                                       folder.path() / "missing.png"};
  for (const auto& path : bad)
    EXPECT_EQ(ReadPngSize(path.string(), width, height, format, fileSize), kResultFail) << path;
}

TEST(ImageLoader, LoadsAFileRectangleIntoASurfaceWithItsColourKey) {
  TempFolder folder;
  const std::vector<uint32_t> pixels = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFF123456u};
  const auto path = WriteTestPng(folder.path() / "s.png", 2, 2, pixels);
  DeviceTexturePtr surface;
  ASSERT_EQ(CreateBlankTexture(3, 1, 1, 0, TextureFormat::kA8R8G8B8, TexturePool::kScratch, surface), kResultOk);
  // Right and bottom are exclusive: bottomRow is row 1 of the file, and firstTwo covers columns 0
  // and 1 of the surface.
  const platform::Rect bottomRow{0, 1, 2, 2}, firstTwo{0, 0, 2, 1};
  ImageInfo info;
  ASSERT_EQ(
      LoadSurfaceFromFile(*surface, 0, &firstTwo, path.string(), &bottomRow, kImageFilterNone, 0xFFFF00FFu, &info),
      kResultOk);
  EXPECT_EQ(info.width, 2u);
  // The file's third pixel is the key and becomes 0, the fourth is copied, and column 2 lies
  // outside the target rectangle and keeps its blank 0.
  EXPECT_EQ(LevelPixels(surface->Level(0)), (std::vector<uint32_t>{0u, 0xFF123456u, 0u}));
  // A rectangle reaching past the 2 by 2 picture is a bad argument, while a file that does not
  // exist is a plain failure; the two codes must stay distinct.
  const platform::Rect outside{1, 1, 3, 3};
  EXPECT_EQ(LoadSurfaceFromFile(*surface, 0, nullptr, path.string(), &outside, kImageFilterNone, 0, nullptr),
            kResultBadArgument);
  EXPECT_EQ(LoadSurfaceFromFile(*surface, 0, nullptr, (folder.path() / "none.png").string(), nullptr, kImageFilterNone,
                                0, nullptr),
            kResultFail);
}

TEST(ImageLoader, CopiesBetweenSurfacesIntoARectangle) {
  DeviceTexturePtr source, destination;
  ASSERT_EQ(CreateBlankTexture(4, 4, 1, 0, TextureFormat::kA8R8G8B8, TexturePool::kScratch, source), kResultOk);
  ASSERT_EQ(CreateBlankTexture(4, 4, 1, 0, TextureFormat::kA4R4G4B4, TexturePool::kManaged, destination), kResultOk);
  uint32_t* in = source->MutableLevel(0).Pixels();
  in[0] = 0xFF102030u;
  in[1] = 0xFFFF00FFu;
  const platform::Rect from{0, 0, 2, 1}, to{1, 2, 3, 3}, outside{3, 3, 5, 4};
  // Taken before the copy, as the version must rise when the pixels change.
  const uint32_t before = destination->Version();
  ASSERT_EQ(LoadSurfaceFromSurface(*destination, 0, &to, *source, 0, &from, kImageFilterNone, 0xFFFF00FFu), kResultOk);
  EXPECT_GT(destination->Version(), before);
  // An A4R4G4B4 level is still read here as 32-bit words, with each 4-bit value repeated: 0x10,
  // 0x20 and 0x30 become 0x11, 0x22 and 0x33. The target starts at column 1 of row 2, so the
  // pixels land at 9 and 10; the second was the key and is cleared.
  const uint32_t* out = destination->Level(0).Pixels();
  EXPECT_EQ(out[2 * 4 + 1], 0xFF112233u);
  EXPECT_EQ(out[2 * 4 + 2], 0u);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(LoadSurfaceFromSurface(*destination, 0, &outside, *source, 0, nullptr, kImageFilterNone, 0),
            kResultBadArgument);
  // The destination has a single level, so level 1 does not exist.
  EXPECT_EQ(LoadSurfaceFromSurface(*destination, 1, nullptr, *source, 0, nullptr, kImageFilterNone, 0),
            kResultBadArgument);
}

// A header may claim any size: a size the file's data cannot hold, or above what any picture of the
// game needs, is refused from the header alone, before a byte of pixels is allocated.
TEST(ImageLoader, RefusesSizesTheFileCannotHoldFromTheHeader) {
  TempFolder folder;
  const std::string png = TempFolder::Read(
      WriteTestPng(folder.path() / "grey.png", 8, 8, MakePixels(8, 8, [](uint32_t, uint32_t) { return 0xFF808080u; })));
  const std::string jpeg = EncodeTestJpeg(16, 16, MakePixels(16, 16, [](uint32_t, uint32_t) { return 0xFF808080u; }));
  // Small valid files whose header alone is rewritten. The 8,193 by 1 claim has few pixels but one
  // very long side, so it tests the side and not the total.
  const std::pair<const char*, std::string> claims[] = {
      {"PNG of 16,384 by 16,384", WithPngSize(png, 16384, 16384)},
      {"PNG of 8,192 by 8,192", WithPngSize(png, 8192, 8192)},
      {"PNG of 8,193 by 1", WithPngSize(png, 8193, 1)},
      {"JPEG of 16,384 by 16,384", WithJpegSize(jpeg, 16384, 16384)},
      {"JPEG of 4,096 by 4,096", WithJpegSize(jpeg, 4096, 4096)},
  };
  for (const auto& [what, bytes] : claims) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    ImageInfo info;
    std::string error;
    EXPECT_FALSE(ParseImageInfo(data, bytes.size(), info, error)) << what;
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(data, bytes.size(), image, error)) << what;
    // A refused image may leave a level entry behind, but no pixel bytes in it.
    EXPECT_TRUE(image.levels.empty() || image.levels[0].bytes.empty()) << what;
  }

  // A large blank picture packs close to deflate's limit and still reads.
  const std::string blank = TempFolder::Read(
      WriteTestPng(folder.path() / "blank.png", 2048, 1024, std::vector<uint32_t>(2048 * 1024, 0xFF000000u)));
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(blank.data()), blank.size(), image, error)) << error;
  EXPECT_EQ(image.levels.at(0).bytes.size(), 2048u * 1024 * 4);
}

// Images whose stored bits are few but whose decoded words are many: the decoded size is what the
// game holds, so it is bounded by the pictures the game draws and, above a small picture's, by what
// the file could give. An interlaced image needs its whole level before its first row: a file cut
// short is refused before that is made.
TEST(ImageLoader, RefusesPngsThatDecodeToFarMoreThanTheirFileOrThanTheGameDraws) {
  // One bit a pixel grows 32 times when decoded to 32-bit words: 4,096 by 4,096 is 2 MiB of packed
  // rows but 64 MiB of pixels.
  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"grey 1-bit PNG of 8,192 by 8,192", EncodeTestGreyPng(8192, 8192, 1, false)},
      {"grey 1-bit PNG of 4,096 by 4,096", EncodeTestGreyPng(4096, 4096, 1, false)},
      {"interlaced grey PNG of 2,048 by 2,048 cut short", EncodeTestGreyPng(2048, 2048, 8, true)},
  };
  for (const auto& c : refused) {
    ASSERT_LT(c.bytes.size(), 64u * 1024) << c.what << ": a small file";
    // The label decides the input: a case whose text ends with "cut short" is given only the first
    // half of its file, so rewording it changes what is tested.
    const std::string bytes =
        c.bytes.substr(0, std::string_view(c.what).ends_with("cut short") ? c.bytes.size() / 2 : c.bytes.size());
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error)) << c.what;
    EXPECT_TRUE(image.levels.empty() || image.levels[0].bytes.empty()) << c.what << ": nothing made";
  }

  // Within those bounds grey images of any depth read, interlaced or not, with their grey levels.
  const struct {
    uint32_t width, height;
    int bitDepth;
    bool interlaced;
  } read[] = {{1024, 1024, 1, false}, {37, 21, 2, true}, {64, 48, 8, true}, {9, 5, 4, false}};
  for (const auto& c : read) {
    const std::string bytes = EncodeTestGreyPng(c.width, c.height, c.bitDepth, c.interlaced);
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error))
        << c.width << " by " << c.height << ": " << error;
    const std::vector<uint32_t> pixels = LevelPixels(image.levels.at(0));
    ASSERT_EQ(pixels.size(), size_t{c.width} * c.height);
    const uint32_t top = (1u << c.bitDepth) - 1;
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{1u, 0u}, std::pair{c.width - 1, c.height - 1}}) {
      // The expected value assumes a diagonal ramp in the encoded picture, scaled to 0 to 255. At
      // 4 bits the last pixel of the 9 by 5 image has 8 + 4 = 12, and 12 * 255 / 15 is 204. The
      // division is exact for depths 1, 2, 4 and 8.
      const uint32_t grey = (x + y) % (top + 1) * 255 / top;
      EXPECT_EQ(pixels[size_t{y} * c.width + x], 0xFF000000u | grey << 16 | grey << 8 | grey)
          << c.bitDepth << "-bit at " << x << ", " << y;
    }
  }
}

}  // namespace image_loader_test
