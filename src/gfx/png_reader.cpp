#include "gfx/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The state libpng's callbacks reach through their io and error pointers. Plain data only: libpng
// leaves by longjmp, which must not skip a destructor.
struct PngSource {
  const uint8_t* bytes;
  size_t size;
  size_t offset;
  char message[128];
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->offset) png_error(png, "file is truncated");
  std::memcpy(out, source->bytes + source->offset, length);
  source->offset += length;
}

void RecordError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Deflate gives at most 1,032 bytes for each byte it reads: the image data of a file cannot be
// larger than that many times the file.
constexpr uint64_t kMaxDeflateRatio = 1032;
// What any file may decode to (2,048 by 2,048 ARGB words). Beyond it the decoded words, not only the
// stored bits, must be within deflate's ratio of the file: a grey image of one bit per pixel is
// stored in a thirty-second of its decoded size, so a few kilobytes could otherwise claim hundreds
// of megabytes.
constexpr uint64_t kDecodedBytesOfAnyFile = 16ull << 20;

// What the header says, before the transforms.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint64_t pixelBits = 0;  // the image's pixels as stored, in bits
  bool hasAlpha = false;
  int passes = 1;  // 7 for an interlaced file
};

// Reads the header and sets the transforms that give 8-bit B, G, R, A bytes.
bool ReadHeader(png_structp png, png_infop info, PngHeader& header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxTextureSide, kMaxTextureSide);
  png_read_info(png, info);
  header.width = png_get_image_width(png, info);
  header.height = png_get_image_height(png, info);
  header.pixelBits =
      uint64_t{header.width} * header.height * png_get_channels(png, info) * png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  header.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  header.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<size_t>(header.width) * 4;
}

uint32_t ReadU32BigEndian(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

// Whether the chunks after the signature run whole up to the end chunk, so a file cut short is
// known before its pixels are made.
bool ChunksRunToTheEnd(const uint8_t* bytes, size_t size) {
  constexpr size_t kSignatureBytes = 8, kChunkFrameBytes = 12;  // length, type, then the checksum
  for (size_t at = kSignatureBytes; size - at >= kChunkFrameBytes;) {
    const uint32_t length = ReadU32BigEndian(bytes + at);
    if (length > size - at - kChunkFrameBytes) return false;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
    at += kChunkFrameBytes + length;
  }
  return false;
}

bool ReadRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_row(png, row, nullptr);
  return true;
}

bool ReadImage(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool ReadEnd(png_structp png) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_end(png, nullptr);
  return true;
}

class PngDecoder {
 public:
  PngDecoder(const uint8_t* bytes, size_t size) : source_{bytes, size, 0, {}} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, RecordError, IgnoreWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ != nullptr) png_set_read_fn(png_, &source_, ReadFromMemory);
  }
  ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  bool Header(ImageInfo& info, std::string& error) {
    if (source_.size < 8 || png_sig_cmp(source_.bytes, 0, 8) != 0) return Fail("not a PNG file", error);
    if (info_ == nullptr) return Fail("out of memory", error);
    if (!ReadHeader(png_, info_, header_)) return Fail(source_.message, error);
    if (!ImageSizeAcceptable(header_.width, header_.height)) return Fail("image size out of range", error);
    const uint64_t decodedBytes = uint64_t{header_.width} * header_.height * 4;
    if (header_.pixelBits / 8 > kMaxDeflateRatio * source_.size ||
        decodedBytes > std::max(kDecodedBytesOfAnyFile, kMaxDeflateRatio * source_.size))
      return Fail("image larger than the file can hold", error);
    info.width = header_.width;
    info.height = header_.height;
    info.mipLevels = 1;
    info.format = header_.hasAlpha ? TextureFormat::kA8R8G8B8 : TextureFormat::kR8G8B8;
    info.fileType = ImageFileType::kPng;
    return true;
  }

  // A plain file's rows are stored as they arrive, so a file that ends early never costs the
  // whole image; an interlaced one revisits every row in each pass and needs them all at once, so
  // a file cut short is refused before they are made.
  bool Pixels(TextureLevel& level, std::string& error) {
    if (!ChunksRunToTheEnd(source_.bytes, source_.size)) return Fail("file is truncated", error);
    const size_t rowBytes = static_cast<size_t>(header_.width) * 4;
    if (header_.passes > 1) {
      level = MakeArgbLevel(header_.width, header_.height);
      std::vector<png_bytep> rows(header_.height);
      for (uint32_t y = 0; y < header_.height; ++y) rows[y] = level.bytes.data() + y * rowBytes;
      if (!ReadImage(png_, rows.data())) return Fail(source_.message, error);
    } else {
      level = TextureLevel{header_.width, header_.height, {}};
      for (uint32_t y = 0; y < header_.height; ++y) {
        level.bytes.resize(level.bytes.size() + rowBytes);
        if (!ReadRow(png_, level.bytes.data() + y * rowBytes)) return Fail(source_.message, error);
      }
    }
    if (!ReadEnd(png_)) return Fail(source_.message, error);
    return true;
  }

 private:
  static bool Fail(const char* message, std::string& error) {
    error = std::string("PNG: ") + (message[0] != '\0' ? message : "unreadable");
    return false;
  }

  PngSource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  PngHeader header_;
};

}  // namespace

bool ReadPngInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error) {
  PngDecoder decoder(bytes, size);
  return decoder.Header(info, error);
}

bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error) {
  PngDecoder decoder(bytes, size);
  if (!decoder.Header(image.info, error)) return false;
  image.levels.resize(1);
  return decoder.Pixels(image.levels[0], error);
}
