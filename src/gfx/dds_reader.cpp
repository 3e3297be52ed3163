/*
 * Reads a DDS file held in memory: the header is parsed by byte offset, checked and turned into an
 * ImageInfo, and then the mip levels are copied or converted one after another. Both entry points
 * go through ParseHeader, so they accept the same headers; only the decoder goes on to compare the
 * file's size with what the levels need. DXT levels are copied as blocks, while 32-bit pixels are
 * rearranged into ARGB words by the file's channel masks. A failure returns false with a message
 * starting "DDS: ".
 */
#include "gfx/dds_reader.h"

#include <bit>
#include <cstring>

#include "gfx/dxt_decode.h"

namespace {

constexpr uint32_t kDescriptionBytes = 124;
constexpr uint32_t kPixelFormatBytes = 32;
constexpr uint32_t kHasMipCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCc = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kCaps2CubeOrVolume = 0x200 | 0x200000;
constexpr uint32_t kFourCcExtendedHeader = 0x30315844;  // "DX10"

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The fields of the header that we use, by their byte offsets in the file.
struct DdsHeader {
  uint32_t height, width, mipCount, pixelFlags, fourCc, bitCount, masks[4];  // masks R, G, B, A
  // Reads as far as byte 115 without a length, so the caller must have checked the size first, as
  // ParseHeader does.
  bool Parse(const uint8_t* b) {
    if (std::memcmp(b, "DDS ", 4) != 0 || ReadU32(b + 4) != kDescriptionBytes) return false;
    if (ReadU32(b + 76) != kPixelFormatBytes) return false;
    height = ReadU32(b + 12);
    width = ReadU32(b + 16);
    // Without the flag the count field is ignored and the file has one level. A flagged count of 0
    // passes through here and is settled in ParseHeader.
    mipCount = (ReadU32(b + 8) & kHasMipCount) != 0 ? ReadU32(b + 28) : 1;
    pixelFlags = ReadU32(b + 80);
    fourCc = ReadU32(b + 84);
    bitCount = ReadU32(b + 88);
    for (int i = 0; i < 4; ++i) masks[i] = ReadU32(b + 92 + 4 * i);
    // Without the alpha flag the mask field is ignored. Clearing it here makes FormatOf choose
    // X8R8G8B8 and ToArgb fill in 255.
    if ((pixelFlags & kPixelAlpha) == 0) masks[3] = 0;
    return (ReadU32(b + 112) & kCaps2CubeOrVolume) == 0;
  }
};

bool IsByteMask(uint32_t mask) { return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u; }

// The file's format, or kUnknown for one we do not hold.
TextureFormat FormatOf(const DdsHeader& header) {
  if ((header.pixelFlags & kPixelFourCc) != 0) {
    // The DXT enumerators are the four-character codes themselves, so the cast suffices. A code
    // that happens to equal another enumerator, such as 21, has no DXT block size and is refused
    // below.
    const auto format = static_cast<TextureFormat>(header.fourCc);
    if (header.fourCc == kFourCcExtendedHeader || DxtBlockBytes(format) == 0) return TextureFormat::kUnknown;
    return format;
  }
  if ((header.pixelFlags & kPixelRgb) == 0 || header.bitCount != 32) return TextureFormat::kUnknown;
  // ToArgb shifts a channel down and keeps 8 bits, so a colour mask must cover exactly one whole
  // byte.
  for (int i = 0; i < 3; ++i)
    if (!IsByteMask(header.masks[i])) return TextureFormat::kUnknown;
  if (header.masks[3] != 0 && !IsByteMask(header.masks[3])) return TextureFormat::kUnknown;
  if ((header.masks[0] | header.masks[1] | header.masks[2] | header.masks[3]) !=
      (header.masks[0] ^ header.masks[1] ^ header.masks[2] ^ header.masks[3]))
    return TextureFormat::kUnknown;  // overlapping channels
  // Names the layout after ToArgb has run, not the channel order in the file.
  return header.masks[3] != 0 ? TextureFormat::kA8R8G8B8 : TextureFormat::kX8R8G8B8;
}

// Levels down to 1 by 1: for 256 by 64, bit_width(256) is 9, which counts 256, 128 and so on to 1.
uint32_t FullChainLength(uint32_t width, uint32_t height) {
  return static_cast<uint32_t>(std::bit_width(width > height ? width : height));
}

uint64_t LevelBytes(TextureFormat format, uint32_t width, uint32_t height) {
  return IsCompressedFormat(format) ? DxtLevelBytes(format, width, height) : static_cast<uint64_t>(width) * height * 4;
}

// A side stays at 1 while the other still shrinks: 8 by 2 goes to 4 by 1, 2 by 1, 1 by 1.
uint32_t Half(uint32_t side) { return side > 1 ? side / 2 : 1; }

bool Fail(const char* message, std::string& error) {
  error = std::string("DDS: ") + message;
  return false;
}

bool ParseHeader(const uint8_t* bytes, size_t size, DdsHeader& header, ImageInfo& info, std::string& error) {
  // The size test must come first, because Parse reads the header unchecked.
  if (size < kDdsHeaderBytes || !header.Parse(bytes)) return Fail("not a DDS file we can read", error);
  if (!ImageSizeAcceptable(header.width, header.height)) return Fail("image size out of range", error);
  info.format = FormatOf(header);
  if (info.format == TextureFormat::kUnknown) return Fail("pixel format not held", error);
  info.width = header.width;
  info.height = header.height;
  const uint32_t chain = FullChainLength(header.width, header.height);
  // A count above the full chain is cut to it, so 12 levels claimed for 256 by 64 become 9. This
  // also bounds the loops and the level vector in DecodeDds.
  info.mipLevels = header.mipCount == 0 ? 1 : (header.mipCount < chain ? header.mipCount : chain);
  info.fileType = ImageFileType::kDds;
  return true;
}

// Rearranges a level of 32-bit pixels with the file's channel masks into ARGB words.
void ToArgb(const DdsHeader& header, const uint8_t* source, TextureLevel& level) {
  // A mask of 0x00FF0000 gives shift 16. An alpha mask of 0 gives 32, which is not a valid shift
  // for a 32-bit word, so the loop tests that mask before using its shift.
  const int shifts[4] = {std::countr_zero(header.masks[0]), std::countr_zero(header.masks[1]),
                         std::countr_zero(header.masks[2]), std::countr_zero(header.masks[3])};
  // The level's bytes must already be sized to width * height * 4.
  uint32_t* out = level.Pixels();
  const size_t count = static_cast<size_t>(level.width) * level.height;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = ReadU32(source + i * 4);
    const uint32_t a = header.masks[3] != 0 ? (p >> shifts[3]) & 0xFF : 0xFF;
    // With red in the lowest byte, file bytes 10 20 30 FF (hex) read as 0xFF302010 and come out as
    // 0xFF102030.
    out[i] = (a << 24) | (((p >> shifts[0]) & 0xFF) << 16) | (((p >> shifts[1]) & 0xFF) << 8) | ((p >> shifts[2]) & 0xFF);
  }
}

}  // namespace

bool ReadDdsInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error) {
  DdsHeader header{};
  return ParseHeader(bytes, size, header, info, error);
}

bool DecodeDds(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error) {
  DdsHeader header{};
  if (!ParseHeader(bytes, size, header, image.info, error)) return false;
  const ImageInfo& info = image.info;
  // Every level must be present before any is allocated.
  uint64_t needed = 0;
  for (uint32_t i = 0, w = info.width, h = info.height; i < info.mipLevels; ++i, w = Half(w), h = Half(h))
    needed += LevelBytes(info.format, w, h);
  // The subtraction cannot wrap, since ParseHeader refused anything shorter than the header. Extra
  // bytes after the last level are accepted.
  if (needed > size - kDdsHeaderBytes) return Fail("file is truncated", error);

  image.levels.resize(info.mipLevels);
  const uint8_t* at = bytes + kDdsHeaderBytes;
  for (uint32_t i = 0, w = info.width, h = info.height; i < info.mipLevels; ++i, w = Half(w), h = Half(h)) {
    TextureLevel& level = image.levels[i];
    const size_t levelBytes = static_cast<size_t>(LevelBytes(info.format, w, h));
    level.width = w;
    level.height = h;
    if (IsCompressedFormat(info.format)) {
      level.bytes.assign(at, at + levelBytes);
    } else {
      level.bytes.resize(levelBytes);
      ToArgb(header, at, level);
    }
    // Levels follow each other without padding, so the next one starts where this one ends.
    at += levelBytes;
  }
  return true;
}
