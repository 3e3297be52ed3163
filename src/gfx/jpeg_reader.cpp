#include "gfx/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// libjpeg's error manager, extended with the place to jump to. Plain data only, because of the
// longjmp.
struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ExitByJump(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  longjmp(errors->jump, 1);
}

// Warnings are counted by libjpeg (num_warnings) and checked after decoding; nothing is printed.
void CountOnly(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

bool ReadHeader(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* bytes, size_t size) {
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  return true;
}

bool ReadPixels(jpeg_decompress_struct& info, JpegErrors& errors, uint8_t* pixels, uint32_t width) {
  if (setjmp(errors.jump)) return false;
  jpeg_start_decompress(&info);
  if (info.output_components != 4 || info.output_width != width) {
    std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + static_cast<size_t>(info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

class JpegDecoder {
 public:
  JpegDecoder(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = ExitByJump;
    errors_.manager.emit_message = CountOnly;
    errors_.message[0] = '\0';
    jpeg_create_decompress(&info_);
  }
  ~JpegDecoder() { jpeg_destroy_decompress(&info_); }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  bool Header(ImageInfo& info, std::string& error) {
    if (size_ < 3 || bytes_[0] != 0xFF || bytes_[1] != 0xD8) return Fail("not a JPEG file", error);
    if (!ReadHeader(info_, errors_, bytes_, size_)) return Fail(errors_.message, error);
    if (!ImageSizeAcceptable(info_.image_width, info_.image_height)) return Fail("image size out of range", error);
    info.width = info_.image_width;
    info.height = info_.image_height;
    info.mipLevels = 1;
    info.format = TextureFormat::kR8G8B8;
    info.fileType = ImageFileType::kJpeg;
    return true;
  }

  bool Pixels(TextureLevel& level, std::string& error) {
    level = MakeArgbLevel(info_.image_width, info_.image_height);
    if (!ReadPixels(info_, errors_, level.bytes.data(), level.width)) return Fail(errors_.message, error);
    if (errors_.manager.num_warnings > 0) return Fail("damaged or truncated data", error);
    return true;
  }

 private:
  static bool Fail(const char* message, std::string& error) {
    error = std::string("JPEG: ") + (message[0] != '\0' ? message : "unreadable");
    return false;
  }

  const uint8_t* bytes_;
  size_t size_;
  JpegErrors errors_;
  jpeg_decompress_struct info_{};
};

}  // namespace

bool ReadJpegInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error) {
  JpegDecoder decoder(bytes, size);
  return decoder.Header(info, error);
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error) {
  JpegDecoder decoder(bytes, size);
  if (!decoder.Header(image.info, error)) return false;
  image.levels.resize(1);
  return decoder.Pixels(image.levels[0], error);
}
