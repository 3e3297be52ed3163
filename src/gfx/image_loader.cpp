/*
 * Builds device textures from image files and writes images into levels of existing ones. A
 * decoded file goes through colour key, resize, mip chain and reduction to the format, in that
 * order; compressed blocks that need none of this are moved across as they are. The two
 * LoadSurface functions share WriteIntoLevel, which takes its source as ARGB words. Refuse traces
 * files that cannot be used, except in ReadPngSize, which looks at the header bytes itself.
 */
#include "gfx/image_loader.h"

#include <algorithm>
#include <filesystem>

#include "gfx/decoded_image.h"
#include "gfx/image_file.h"
#include "gfx/image_transform.h"
#include "platform/debug_trace.h"
#include "platform/files.h"

namespace {

// The 8-byte PNG signature and the 25 bytes of the IHDR chunk that follows it.
constexpr size_t kPngSizeHeaderBytes = 33;

ResultCode Refuse(const std::string& gamePath, const std::string& error) {
  DebugTrace("image %s refused: %s\n", gamePath.c_str(), error.c_str());
  return kResultFail;
}

bool LoadImage(const std::string& gamePath, DecodedImage& image, std::string& error) {
  std::vector<char> bytes;
  return ReadImageFileBytes(gamePath, bytes, error) &&
         DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error);
}

// Level 0 and the smaller levels made from it, each reduced to the format.
std::vector<TextureLevel> MakeMipChain(TextureLevel base, uint32_t levelCount, TextureFormat format) {
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(base));
  while (levels.size() < levelCount) levels.push_back(HalveLevel(levels.back()));
  // Reduced only after the whole chain is made, so each level is averaged from full 8-bit channels
  // and rounding to the format does not build up.
  for (TextureLevel& level : levels) ReduceLevel(level, format);
  return levels;
}

// Caps the count at the full chain: 256 by 64 allows 9 levels, so 12 asked gives 9, 3 gives 3 and
// 0 gives 9.
uint32_t ChainLength(uint32_t asked, uint32_t width, uint32_t height) {
  const uint32_t full = FullMipChainLength(width, height);
  return asked == 0 ? full : std::min(asked, full);
}

// Writes an ARGB image (cut to sourceRect, keyed, resized) into a rectangle of a level.
ResultCode WriteIntoLevel(DeviceTexture& destination, uint32_t levelIndex, const platform::Rect* destinationRect,
                          TextureLevel source, const platform::Rect* sourceRect, uint32_t filter, uint32_t colourKey) {
  if (levelIndex >= destination.LevelCount() || IsCompressedFormat(destination.Desc().format))
    return kResultBadArgument;
  TextureLevel& level = destination.MutableLevel(levelIndex);
  const platform::Rect whole{0, 0, static_cast<int>(level.width), static_cast<int>(level.height)};
  const platform::Rect target = destinationRect ? *destinationRect : whole;
  // The casts and row copies below rely on this check: it makes both sides positive and keeps
  // every write inside the level.
  if (!RectInside(target, level.width, level.height)) return kResultBadArgument;
  if (sourceRect) {
    if (!RectInside(*sourceRect, source.width, source.height)) return kResultBadArgument;
    source = CropLevel(source, *sourceRect);
  }
  // Keyed before resizing, since the key matches exact colours and blended pixels would no longer
  // equal it.
  ApplyColourKey(source, colourKey);
  const uint32_t width = static_cast<uint32_t>(target.right - target.left);
  const uint32_t height = static_cast<uint32_t>(target.bottom - target.top);
  TextureLevel fitted = ResizeLevel(source, width, height, filter);
  ReduceLevel(fitted, destination.Desc().format);
  for (uint32_t y = 0; y < height; ++y)
    std::copy_n(fitted.Pixels() + static_cast<size_t>(y) * width, width,
                level.Pixels() + static_cast<size_t>(target.top + y) * level.width + target.left);
  destination.MarkChanged();
  return kResultOk;
}

}  // namespace

ResultCode CreateTextureFromFile(const std::string& gamePath, uint32_t width, uint32_t height, uint32_t mipLevels,
                                 uint32_t usage, TextureFormat format, TexturePool pool, uint32_t filter,
                                 uint32_t /*mipFilter*/, uint32_t colourKey, ImageInfo* info, DeviceTexturePtr& out) {
  out.reset();
  DecodedImage image;
  std::string error;
  if (!LoadImage(gamePath, image, error)) return Refuse(gamePath, error);
  // Filled before the size check, so the caller learns of the file's image even when the asked
  // size is refused.
  if (info) *info = image.info;
  const ImageInfo& file = image.info;
  const uint32_t w = width == kImageSizeFromFile ? file.width : width;
  const uint32_t h = height == kImageSizeFromFile ? file.height : height;
  if (!ImageSizeAcceptable(w, h)) return Refuse(gamePath, "asked size out of range");

  TextureFormat target = format == TextureFormat::kUnknown ? file.format : format;
  // A keyed pixel needs an alpha channel to show as transparent: a JPEG, read as R8G8B8, becomes
  // A8R8G8B8. An uncompressed format named by the caller is kept even without alpha.
  if (format == TextureFormat::kUnknown && colourKey != 0 && !FormatHasAlpha(target)) target = TextureFormat::kA8R8G8B8;
  // Blocks can be kept only if nothing touches their pixels; a change of format or size, or a
  // colour key, needs ARGB words.
  const bool keepBlocks =
      IsCompressedFormat(target) && target == file.format && w == file.width && h == file.height && colourKey == 0;
  std::vector<TextureLevel> levels;
  if (keepBlocks) {
    // No levels are made for kept blocks: a file with 5 gives 5 when 8 are asked, and 2 when 2
    // are.
    const uint32_t count = mipLevels == 0 ? file.mipLevels : std::min(mipLevels, file.mipLevels);
    image.levels.resize(count);
    levels = std::move(image.levels);
  } else {
    if (IsCompressedFormat(target)) target = TextureFormat::kA8R8G8B8;
    // The decoded level becomes the base itself: the largest picture is held once, not copied.
    TextureLevel base =
        IsCompressedFormat(file.format) ? ToArgbLevel(image.levels[0], file.format) : std::move(image.levels[0]);
    // Only level 0 is used from here; smaller levels the file held are made anew from it.
    image.levels.clear();
    ApplyColourKey(base, colourKey);
    if (base.width != w || base.height != h) base = ResizeLevel(base, w, h, filter);
    levels = MakeMipChain(std::move(base), ChainLength(mipLevels, w, h), target);
  }
  const SurfaceDesc desc{target, w, h, pool, usage};
  out = std::make_shared<DeviceTexture>(desc, std::move(levels));
  return kResultOk;
}

ResultCode CreateBlankTexture(uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t usage, TextureFormat format,
                              TexturePool pool, DeviceTexturePtr& out) {
  out.reset();
  if (IsCompressedFormat(format) || !ImageSizeAcceptable(width, height)) return kResultBadArgument;
  const TextureFormat target = format == TextureFormat::kUnknown ? TextureFormat::kA8R8G8B8 : format;
  // MakeMipChain also reduces the zero pixels, which gives them alpha 255 in formats such as
  // R5G6B5.
  auto levels = MakeMipChain(MakeArgbLevel(width, height), ChainLength(mipLevels, width, height), target);
  out = std::make_shared<DeviceTexture>(SurfaceDesc{target, width, height, pool, usage}, std::move(levels));
  return kResultOk;
}

ResultCode LoadSurfaceFromFile(DeviceTexture& destination, uint32_t level, const platform::Rect* destinationRect,
                               const std::string& gamePath, const platform::Rect* sourceRect, uint32_t filter,
                               uint32_t colourKey, ImageInfo* info) {
  DecodedImage image;
  std::string error;
  if (!LoadImage(gamePath, image, error)) return Refuse(gamePath, error);
  if (info) *info = image.info;
  return WriteIntoLevel(destination, level, destinationRect, ToArgbLevel(image.levels[0], image.info.format),
                        sourceRect, filter, colourKey);
}

ResultCode LoadSurfaceFromSurface(DeviceTexture& destination, uint32_t destinationLevel,
                                  const platform::Rect* destinationRect, const DeviceTexture& source,
                                  uint32_t sourceLevel, const platform::Rect* sourceRect, uint32_t filter,
                                  uint32_t colourKey) {
  if (sourceLevel >= source.LevelCount()) return kResultBadArgument;
  // ToArgbLevel returns its own copy, so source and destination may be the same texture, even with
  // overlapping rectangles.
  return WriteIntoLevel(destination, destinationLevel, destinationRect,
                        ToArgbLevel(source.Level(sourceLevel), source.Desc().format), sourceRect, filter, colourKey);
}

// The file is still read whole, so one over kMaxImageFileBytes fails here although only its header
// is parsed.
ResultCode ReadImageInfo(const std::string& gamePath, ImageInfo& info) {
  std::vector<char> bytes;
  std::string error;
  if (!ReadImageFileBytes(gamePath, bytes, error) ||
      !ParseImageInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info, error))
    return Refuse(gamePath, error);
  return kResultOk;
}

ResultCode ReadPngSize(const std::string& gamePath, uint32_t& width, uint32_t& height, TextureFormat& format,
                       uint64_t& fileSize) {
  const std::filesystem::path path = ResolveImagePath(gamePath);
  const auto head = platform::ReadFileBytes(path, UINT64_MAX, kPngSizeHeaderBytes);
  if (!head || head->size() < kPngSizeHeaderBytes) return kResultFail;
  // char may be signed, and 137 would then compare as a negative number.
  const auto byte = [&](size_t i) { return static_cast<uint8_t>((*head)[i]); };
  if (byte(0) != 137 || byte(1) != 'P') return kResultFail;
  std::error_code sizeError;
  fileSize = std::filesystem::file_size(path, sizeError);
  // An unknown file size is reported as 0 and does not fail the call.
  if (sizeError) fileSize = 0;
  // PNG stores each side as four bytes, highest first, width from byte 16 and height from byte 20;
  // 4 and 0 in bytes 18 and 19 give 1,024.
  width = byte(18) * 256u + byte(19);
  height = byte(22) * 256u + byte(23);
  switch (byte(25)) {
    case 2:
      format = TextureFormat::kR8G8B8;
      break;
    case 6:
      format = TextureFormat::kA8R8G8B8;
      break;
    default:
      format = TextureFormat::kUnknown;
  }
  return kResultOk;
}
