/*
 * Exercises the texture list from name lookup to loaded device texture, using image files written
 * to a temporary folder. FindTexture returns the entry for a name or registers a new one; a plain
 * name is queued for loading, while one with a leading dash waits until Invalidate queues it.
 * LoadPendingTextures then works through the queue, and the outcome shows in the texture's flags,
 * its device texture and the list's last error. Textures constructed directly load at once but
 * join the same list, so lookup, counting and FreeAll cover them too.
 */
#include "gfx/texture_list.h"

#include <gtest/gtest.h>

#include "shell_support/image_fixtures.h"
#include "gfx/texture.h"
#include "support/temp_folder.h"

namespace texture_list_test {

uint32_t Grey(uint32_t, uint32_t) { return 0xFF808080u; }

class TextureListTest : public ::testing::Test {
 protected:
  std::string Png(const std::string& fileName, uint32_t width, uint32_t height) {
    return WriteTestPng(folder.path() / fileName, width, height, MakePixels(width, height, Grey)).string();
  }
  // A texture loaded now, as the interface loads the sheets it needs at once.
  Texture* LoadNow(const std::string& path, TextureFormat format = TextureFormat::kUnknown) {
    // The raw pointer needs no owner in the test: the constructor links the texture into the list,
    // and FreeAll or a delete takes it out again.
    return new Texture(list, path.c_str(), format, 0, 0, 1.0f, 0, false, kImageFilterNone, false, false);
  }

  // Declared before the list so that it is destroyed after it, and the files outlast the textures
  // made from them.
  TempFolder folder;
  TextureList list{TextureDeviceSettings{}};
};

TEST_F(TextureListTest, ANameWithAndWithoutTheDashFindsOneTexture) {
  const std::string path = Png("a.png", 4, 4);
  // The dash is not part of the stored name, so both spellings must lead to this entry.
  Texture* registered = list.FindTexture(("-" + path).c_str());
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->name, path);
  EXPECT_EQ(list.FindTexture(path.c_str()), registered);
  EXPECT_EQ(list.FindTexture(("-" + path).c_str()), registered);
  EXPECT_EQ(list.Count(), 1);
  // A name over the limit is stored cut, so a lookup has to cut its argument the same way;
  // otherwise each call with the long name would register another entry.
  const std::string longName(100, 'x');
  Texture* cut = list.FindTexture(longName.c_str());
  EXPECT_EQ(cut->name.size(), Texture::kMaxNameLength);
  EXPECT_EQ(list.FindTexture(longName.c_str()), cut);
  delete cut;
  // Null and empty names give no texture and register nothing, so the count stays at 1.
  EXPECT_EQ(list.FindTexture(nullptr), nullptr);
  EXPECT_EQ(list.FindTexture(""), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(TextureListTest, ARegisteredTextureWaitsForInvalidate) {
  Texture* texture = list.FindTexture(("-" + Png("a.png", 4, 4)).c_str());
  EXPECT_EQ(list.PendingCount(), 0u);
  // Nothing is queued, so this pass must leave the texture without a device texture.
  list.LoadPendingTextures();
  EXPECT_EQ(texture->DeviceTex(), nullptr);
  EXPECT_EQ(texture->flags.load() & Texture::kLoadPending, 0u);

  Texture::Invalidate(texture);
  EXPECT_EQ(list.PendingCount(), 1u);
  EXPECT_EQ(list.LoadPendingTextures(), kResultOk);
  EXPECT_EQ(list.PendingCount(), 0u);
  ASSERT_NE(texture->DeviceTex(), nullptr);
  // Masking with both bits checks in one comparison that loaded is set and pending is cleared.
  EXPECT_EQ(texture->flags.load() & (Texture::kLoaded | Texture::kLoadPending), Texture::kLoaded);
  Texture::Invalidate(nullptr);
}

TEST_F(TextureListTest, AFoundTextureAtScaleTwoIsHeldAtHalfTheImageSize) {
  std::string dxt(8, '\0');
  std::string dxtLevel;
  // DXT1 stores each 4 by 4 pixel block in 8 bytes, so the level needs 128 * 64 = 8192 blocks, or
  // 65536 bytes.
  for (int i = 0; i < (512 / 4) * (256 / 4); ++i) dxtLevel += dxt;
  const std::string jpeg = EncodeTestJpeg(512, 256, MakePixels(512, 256, Grey));
  const std::string files[] = {Png("big.png", 512, 256), folder.Write("big.jpg", jpeg).string(),
                               folder.Write("big.dds", MakeTestDds(TextureFormat::kDxt1, 512, 256, 1, dxtLevel)).string()};
  for (const std::string& path : files) {
    Texture* texture = list.FindTexture(path.c_str());
    // The scale is known at registration, before any file is read; loading then turns 512 by 256
    // into 256 by 128, while sourceInfo keeps the image's own size.
    EXPECT_EQ(texture->scale, 2.0f);
    EXPECT_EQ(list.LoadPendingTextures(), kResultOk) << path;
    ASSERT_NE(texture->DeviceTex(), nullptr) << path;
    EXPECT_EQ(texture->levelDesc.width, 256u) << path;
    EXPECT_EQ(texture->levelDesc.height, 128u) << path;
    EXPECT_EQ(texture->sourceInfo.width, 512u) << path;
  }
  // With unitHires set, the same file is registered at scale 1, so it would not be halved.
  TextureList hires{TextureDeviceSettings{.unitHires = true}};
  EXPECT_EQ(hires.FindTexture(files[0].c_str())->scale, 1.0f);
}

TEST_F(TextureListTest, AFailedLoadIsFlaggedStaysFindableAndIsNotRetried) {
  // Only the path is made here; the file does not exist yet, so the first load has to fail.
  const std::string path = (folder.path() / "late.png").string();
  Texture* texture = list.FindTexture(path.c_str());
  EXPECT_EQ(list.LoadPendingTextures(), kResultFail);
  EXPECT_EQ(texture->flags.load() & (Texture::kLoadFailed | Texture::kLoadPending), Texture::kLoadFailed);
  EXPECT_EQ(list.LastError(), kResultFail);
  EXPECT_EQ(texture->name, path);
  // Asked for every frame: the same entry, the list does not grow.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(list.FindTexture(path.c_str()), texture);
  EXPECT_EQ(list.Count(), 1);
  // The file appearing later changes nothing: failed textures are never retried.
  Png("late.png", 4, 4);
  // The failed flag keeps Invalidate from leading to another load. The error is cleared next so
  // that a new failure could not hide behind the old one.
  Texture::Invalidate(texture);
  list.ClearLastError();
  EXPECT_EQ(list.LoadPendingTextures(), kResultOk);
  EXPECT_EQ(texture->DeviceTex(), nullptr);
  EXPECT_EQ(list.LastError(), kResultOk);
}

TEST_F(TextureListTest, InvalidateLeavesALoadedManagedTextureAndRenewsDefaultPoolOnes) {
  Texture* managed = LoadNow(Png("m.png", 8, 8));
  DeviceTexture* before = managed->DeviceTex();
  ASSERT_NE(before, nullptr);
  const uint32_t flagsBefore = managed->flags.load();
  // A loaded managed texture is left as it is: same device texture, same flags, nothing queued.
  Texture::Invalidate(managed);
  EXPECT_EQ(managed->DeviceTex(), before);
  EXPECT_EQ(managed->flags.load(), flagsBefore);
  EXPECT_EQ(list.PendingCount(), 0u);

  // The height of 0 becomes 256, and this texture lives in the default pool.
  Texture* target = Texture::TextureBlank(list, TextureFormat::kA8R8G8B8, 64, 0, true, false);
  ASSERT_NE(target->DeviceTex(), nullptr);
  EXPECT_EQ(target->levelDesc.pool, TexturePool::kDefault);
  EXPECT_EQ(target->levelDesc.height, 256u);
  // Marks the old contents. A renewed texture might be allocated at the same address, so the
  // pixel, not the pointer, shows that it was replaced.
  target->DeviceTex()->MutableLevel(0).Pixels()[0] = 0xFFFFFFFFu;
  Texture::Invalidate(target);
  ASSERT_NE(target->DeviceTex(), nullptr);
  EXPECT_EQ(target->DeviceTex()->Level(0).Pixels()[0], 0u);  // a fresh blank texture
  EXPECT_EQ(target->levelDesc.width, 64u);
  // A blank texture has no file to wait for, so Invalidate rebuilds it on the spot instead of
  // queueing it.
  EXPECT_EQ(list.PendingCount(), 0u);
}

TEST_F(TextureListTest, FormatFollowsColourDepthBackBufferAndSquareSetting) {
  // The image is deliberately not square, so the square setting shows as a change from 8 by 2 to 8
  // by 8.
  const std::string path = Png("f.png", 8, 2);
  struct Case {
    TextureDeviceSettings settings;
    bool useBackBuffer;
    TextureFormat expected;
    uint32_t width, height;
  };
  const Case cases[] = {
      {{.bitsPerPixel = 32}, false, TextureFormat::kA8R8G8B8, 8, 2},
      {{.bitsPerPixel = 16}, false, TextureFormat::kA4R4G4B4, 8, 2},
      {{.backBufferFormat = TextureFormat::kR5G6B5}, true, TextureFormat::kR5G6B5, 8, 2},
      {{.squareTextures = true}, false, TextureFormat::kA8R8G8B8, 8, 8},
  };
  for (const Case& c : cases) {
    // Settings are given when a list is constructed, so each case needs its own.
    TextureList own(c.settings);
    auto* texture = new Texture(own, path.c_str(), TextureFormat::kUnknown, 0, 0, 1.0f, 0, false, kImageFilterNone,
                                c.useBackBuffer, false);
    ASSERT_NE(texture->DeviceTex(), nullptr);
    EXPECT_EQ(texture->format, c.expected);
    EXPECT_EQ(texture->DeviceTex()->Desc().format, c.expected);
    EXPECT_EQ(texture->levelDesc.width, c.width);
    EXPECT_EQ(texture->levelDesc.height, c.height);
  }
}

TEST_F(TextureListTest, DeletingUnlinksAndFreeingReleasesEveryTexture) {
  Texture* first = LoadNow(Png("1.png", 2, 2));
  Texture* middle = LoadNow(Png("2.png", 2, 2));
  Texture* last = Texture::TextureBlank(list, TextureFormat::kUnknown, 4, 4, false, false);
  // Taking out the middle one leaves a neighbour on both sides to be joined up, whichever end new
  // textures are added to.
  delete middle;
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindTexture(first->name.c_str()), first);
  // The deleted name is gone: finding it registers a new texture.
  EXPECT_NE(list.FindTexture((folder.path() / "2.png").string().c_str()), nullptr);
  EXPECT_EQ(list.Count(), 3);
  delete last;
  list.FreeAll();
  EXPECT_EQ(list.Count(), 0);
}

// Bad files: no device texture, flagged failed, the last error set, and no crash.
TEST_F(TextureListTest, BadImageFilesGiveNoTexture) {
  const std::string png = TempFolder::Read(Png("good.png", 8, 8));
  const std::string jpeg = EncodeTestJpeg(16, 16, MakePixels(16, 16, Grey));
  std::string corruptPng = png;
  // XOR with a nonzero value is sure to change the byte, and PNG's checksums make the damage
  // detectable.
  corruptPng[png.size() / 2] ^= 0x5A;
  std::string corruptJpeg = jpeg;
  // JPEG has no checksum over its coded data: what can be caught is a damaged table. The first
  // Huffman table gets an impossible table number.
  corruptJpeg[corruptJpeg.find("\xFF\xC4") + 4] = '\x7F';
  // An 8 by 8 DXT5 level is four blocks of 16 bytes.
  const std::string dxtBlocks(16 * 4, '\0');
  std::string unknownFormat = MakeTestDds(TextureFormat::kDxt5, 8, 8, 1, dxtBlocks);
  // The four-character format code of a DDS file is at byte 84, after the 4-byte magic and 80
  // bytes of header.
  unknownFormat.replace(84, 4, "ATI2");
  // Each entry breaks one thing: missing bytes, damaged bytes, a zero size, a size far beyond the
  // data, an unknown format or more mip levels than are stored. For example, truncated.dds has 40
  // of its 64 bytes.
  const std::pair<const char*, std::string> files[] = {
      {"empty.png", ""},
      {"truncated.png", png.substr(0, png.size() - 20)},
      {"corrupt.png", corruptPng},
      {"zero.png", WithPngSize(png, 0, 8)},
      {"huge.png", WithPngSize(png, 100000, 100000)},
      {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2)},
      {"corrupt.jpg", corruptJpeg},
      {"zero.jpg", WithJpegSize(jpeg, 0, 16)},
      {"huge.jpg", WithJpegSize(jpeg, 65000, 65000)},
      {"header.dds", MakeTestDds(TextureFormat::kDxt5, 8, 8, 1, "").substr(0, 100)},
      {"truncated.dds", MakeTestDds(TextureFormat::kDxt5, 8, 8, 1, dxtBlocks.substr(0, 40))},
      {"mips.dds", MakeTestDds(TextureFormat::kDxt5, 8, 8, 4, dxtBlocks)},
      {"zero.dds", MakeTestDds(TextureFormat::kDxt5, 0, 8, 1, dxtBlocks)},
      {"huge.dds", MakeTestDds(TextureFormat::kA8R8G8B8, 100000, 100000, 1, dxtBlocks)},
      {"format.dds", unknownFormat},
      {"text.png", "not an image at all"},
  };
  for (const auto& [fileName, bytes] : files) {
    folder.Write(fileName, bytes);
    // Cleared for each file, so the error checked below must come from this load and not the one
    // before.
    list.ClearLastError();
    Texture* texture = LoadNow((folder.path() / fileName).string());
    EXPECT_EQ(texture->DeviceTex(), nullptr) << fileName;
    EXPECT_NE(texture->flags.load() & Texture::kLoadFailed, 0u) << fileName;
    EXPECT_EQ(list.LastError(), kResultFail) << fileName;
  }
  list.ClearLastError();
  EXPECT_EQ(LoadNow((folder.path() / "missing.png").string())->DeviceTex(), nullptr);
  EXPECT_EQ(list.LastError(), kResultFail);
}

}  // namespace texture_list_test
