/*
 * Builds small images in memory for tests. Pixels are row-major ARGB words, which the encoders
 * turn into PNG or JPEG bytes, while the DDS header is filled in at fixed offsets. WithPngSize and
 * WithJpegSize take an already encoded file by value and overwrite its size fields, leaving the
 * compressed data alone. Failures are reported through gtest expectations, so the helpers return
 * to the test even then.
 */
#include "shell_support/image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "gfx/png_writer.h"

std::vector<uint32_t> MakePixels(uint32_t width, uint32_t height, uint32_t (*pattern)(uint32_t, uint32_t)) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pattern(x, y);
  return pixels;
}

std::filesystem::path WriteTestPng(const std::filesystem::path& path, uint32_t width, uint32_t height,
                                   const std::vector<uint32_t>& argb) {
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(WritePng(path, width, height, argb)) << path;
  return path;
}

std::string EncodeTestJpeg(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Starting from null makes libjpeg allocate the output with malloc and grow it as needed; the
  // caller frees it below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is both the loop's counter and the source
  // row.
  while (info.next_scanline < height) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(info.next_scanline) * width + x];
      // Reorders one ARGB word into R, G, B bytes: 0xFF102030 becomes 10 20 30.
      row[x * 3] = static_cast<unsigned char>(p >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(p);
    }
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&info, &rowPointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer and size are final only after jpeg_finish_compress, so the copy waits until here.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  free(buffer);
  return out;
}

namespace {

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Kept free of objects with destructors: libpng leaves by longjmp.
bool WriteGreyPng(png_structp png, png_infop info, uint32_t width, uint32_t height, int bitDepth, bool interlaced,
                  png_bytepp rows, std::string* out) {
  // A libpng error inside any call below jumps back to this line, which then returns false; the
  // caller still destroys the png structures.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendPngBytes, NoFlush);
  png_set_IHDR(png, info, width, height, bitDepth, PNG_COLOR_TYPE_GRAY,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodeTestGreyPng(uint32_t width, uint32_t height, int bitDepth, bool interlaced) {
  // Rows are padded to whole bytes: 5 pixels of 2 bits are 10 bits, so (10 + 7) / 8 = 2 bytes.
  const size_t rowBytes = (static_cast<size_t>(width) * bitDepth + 7) / 8;
  std::vector<uint8_t> pixels(rowBytes * height, 0);
  const uint32_t levels = 1u << bitDepth, perByte = 8u / static_cast<uint32_t>(bitDepth);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = pixels.data() + y * rowBytes;
    // The grey level depends on y only modulo levels, so at 1 bit just rows 0 and 1 are computed
    // and the rest are copied.
    if (y >= levels) {  // row y repeats row y - levels
      std::memcpy(row, row - levels * rowBytes, rowBytes);
      continue;
    }
    for (uint32_t x = 0; x < width; ++x) {
      // PNG packs the leftmost pixel into the highest bits. At 2 bits, perByte is 4, so pixel 1 is
      // shifted by (4 - 1 - 1) * 2 = 4.
      const uint32_t grey = (x + y) % levels, shift = (perByte - 1 - x % perByte) * static_cast<uint32_t>(bitDepth);
      row[x / perByte] |= static_cast<uint8_t>(grey << shift);
    }
  }
  // png_write_image wants one pointer per row and makes the Adam7 passes from the full image
  // itself.
  std::vector<png_bytep> rows(height);
  for (uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  EXPECT_TRUE(WriteGreyPng(png, info, width, height, bitDepth, interlaced, rows.data(), &out));
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

void PutU32(std::string& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>(value >> (8 * i));
}

// PNG stores its numbers highest byte first, unlike DDS, which uses PutU32: 640 is written 00 00
// 02 80.
void PutU32BigEndian(std::string& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The CRC-32 that PNG chunks use, worked bit by bit without a table. 0u - (crc & 1) is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied only then.
uint32_t Crc32(const char* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint8_t>(data[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

}  // namespace

std::string WithPngSize(std::string png, uint32_t width, uint32_t height) {
  // After the 8-byte signature and the 4-byte length, the IHDR type is at 12, the width at 16, the
  // height at 20 and the checksum at 29. The input must hold at least these 33 bytes, and both
  // sizes must be in place before the checksum is taken.
  PutU32BigEndian(png, 16, width);
  PutU32BigEndian(png, 20, height);
  PutU32BigEndian(png, 29, Crc32(png.data() + 12, 17));  // over the chunk type and its 13 bytes
  return png;
}

std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height) {
  // Starts past the two-byte start marker and takes the first FF C0 pair, the baseline frame
  // header. Its length (2 bytes) and precision (1 byte) follow, so the height is at i + 5 and the
  // width after it at i + 7. The bound keeps i + 8 inside the data.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (static_cast<uint8_t>(jpeg[i]) == 0xFF && static_cast<uint8_t>(jpeg[i + 1]) == 0xC0) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

std::string MakeTestDds(TextureFormat format, uint32_t width, uint32_t height, uint32_t mipCount,
                        const std::string& levelBytes) {
  // 4 bytes of magic and the 124-byte header; fields not written below stay zero.
  std::string out(128, '\0');
  std::memcpy(out.data(), "DDS ", 4);
  PutU32(out, 4, 124);
  // The flags declare caps, height, width and pixel format; the mip count flag is added only when
  // there is more than one level.
  PutU32(out, 8, 0x1007 | (mipCount > 1 ? 0x20000 : 0));
  PutU32(out, 12, height);
  PutU32(out, 16, width);
  PutU32(out, 28, mipCount);
  PutU32(out, 76, 32);
  if (IsCompressedFormat(format)) {
    PutU32(out, 80, 0x4);
    // The enum's value is itself the four-character code, so it is written without a lookup.
    PutU32(out, 84, static_cast<uint32_t>(format));
  } else {
    // Every other uncompressed format is written without the alpha flag and with a zero alpha
    // mask.
    const bool alpha = format == TextureFormat::kA8R8G8B8;
    PutU32(out, 80, 0x40 | (alpha ? 0x1 : 0));
    PutU32(out, 88, 32);
    PutU32(out, 92, 0x00FF0000);
    PutU32(out, 96, 0x0000FF00);
    PutU32(out, 100, 0x000000FF);
    PutU32(out, 104, alpha ? 0xFF000000 : 0);
  }
  PutU32(out, 108, 0x1000);
  return out + levelBytes;
}

// Reads width * height words in one run, so the level's rows must follow each other without
// padding.
std::vector<uint32_t> LevelPixels(const TextureLevel& level) {
  return std::vector<uint32_t>(level.Pixels(), level.Pixels() + static_cast<size_t>(level.width) * level.height);
}
