/*
 * Turns 32-bit pixels into JPEG bytes in memory, then hands the finished bytes to an atomic file
 * write. EncodeJpeg checks its arguments and owns the compressor and output buffer; Encode drives
 * libjpeg, and an error raised there jumps back to its setjmp and comes out as false.
 */
#include "gfx/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/files.h"

namespace {

// libjpeg reports errors by longjmp; plain data only.
struct JpegErrors {
  // Must stay the first member: info->err points here, and ExitByJump casts that pointer back to
  // JpegErrors to reach jump.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void ExitByJump(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void Silent(j_common_ptr, int) {}

// Runs the encoder into libjpeg's own buffer; kept free of C++ objects with destructors.
bool Encode(jpeg_compress_struct& info, JpegErrors& errors, const uint8_t* pixels, uint32_t width, uint32_t height,
            int quality, unsigned char** buffer, unsigned long* size) {
  // Returns 0 when called directly and 1 when ExitByJump lands here.
  if (setjmp(errors.jump)) return false;
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRA;
  // Chooses its defaults from in_color_space, so the input fields come first; the quality then
  // replaces the default tables.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Widened before multiplying: at 40000 x 40000, row 30000 starts at byte 4,800,000,000, past
    // 32 bits.
    JSAMPROW row[1] = {const_cast<uint8_t*>(pixels + static_cast<size_t>(info.next_scanline) * width * 4)};
    jpeg_write_scanlines(&info, row, 1);
  }
  // Flushes the last bytes and stores the final buffer address and length through the caller's
  // pointers.
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

std::optional<std::string> EncodeJpeg(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, int quality) {
  if (width == 0 || height == 0 || argb.size() != static_cast<size_t>(width) * height) return std::nullopt;
  if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION || quality < 1 || quality > 100) return std::nullopt;
  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = ExitByJump;
  errors.manager.emit_message = Silent;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok =
      Encode(info, errors, reinterpret_cast<const uint8_t*>(argb.data()), width, height, quality, &buffer, &size);
  jpeg_destroy_compress(&info);
  std::optional<std::string> out;
  if (ok && buffer != nullptr) out.emplace(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

bool WriteJpeg(const std::filesystem::path& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
               int quality) {
  const auto encoded = EncodeJpeg(width, height, argb, quality);
  return encoded && platform::WriteFileAtomically(path, *encoded);
}
