/*
 * Turns ARGB words into RGBA bytes, has libpng encode them into a string and writes that string to
 * disk. EncodePng owns the pixels, row pointers and libpng structs, while Encode makes the calls
 * that may jump out on an error. WritePng goes to the disk only after encoding has succeeded.
 */
#include "gfx/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "platform/files.h"

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// The output is a string, so there is nothing to flush; libpng's default flush would take the io
// pointer for a FILE.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; warnings are not worth a message here.
void IgnoreWarning(png_structp, png_const_charp) {}

// Runs the encoder; kept free of C++ objects with destructors because of the longjmp.
bool Encode(png_structp png, png_infop info, uint32_t width, uint32_t height,
            std::vector<png_bytep>& rows, std::string& out) {
  // Must come before the calls below: an error in any of them jumps back here and becomes a false
  // result.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> EncodePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  if (width == 0 || height == 0 || argb.size() != static_cast<size_t>(width) * height) return std::nullopt;
  // Keeps a row's four bytes per pixel within 31 bits.
  if (width > 0x7fffffffu / 4) return std::nullopt;
  std::vector<uint8_t> rgba(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    // For example, 0x80FF4020 becomes the bytes FF, 40, 20, 80.
    const uint32_t p = argb[i];
    rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  std::vector<png_bytep> rows(height);
  // The rows point into rgba, so it must not be resized before encoding ends.
  for (uint32_t y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  std::string out;
  const bool ok = Encode(png, info, width, height, rows, out);
  // Comes before the test of ok, so both outcomes free the structs.
  png_destroy_write_struct(&png, &info);
  if (!ok) return std::nullopt;
  return out;
}

bool WritePng(const std::filesystem::path& path, uint32_t width, uint32_t height,
              const std::vector<uint32_t>& argb) {
  const auto encoded = EncodePng(width, height, argb);
  return encoded && platform::WriteFileAtomically(path, *encoded);
}

