#include "gfx/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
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

bool StartPixels(jpeg_decompress_struct& info, JpegErrors& errors) {
  if (setjmp(errors.jump)) return false;
  jpeg_start_decompress(&info);
  if (info.output_components != 4 || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
    return false;
  }
  return true;
}

bool ReadRow(jpeg_decompress_struct& info, JpegErrors& errors, uint8_t* row) {
  if (setjmp(errors.jump)) return false;
  JSAMPROW rows[1] = {row};
  return jpeg_read_scanlines(&info, rows, 1) == 1;
}

bool FinishPixels(jpeg_decompress_struct& info, JpegErrors& errors) {
  if (setjmp(errors.jump)) return false;
  jpeg_finish_decompress(&info);
  return true;
}

// Huffman coding spends at least one bit on each 8 by 8 block of a component that a scan holds, and
// a file holds a scan of at least one component: fewer bytes than that component's blocks / 8
// cannot be the image the header claims.
bool FileCanHoldImage(const jpeg_decompress_struct& info, size_t fileBytes) {
  uint64_t fewestBlocks = UINT64_MAX;
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& component = info.comp_info[i];
    fewestBlocks = std::min(fewestBlocks, uint64_t{component.width_in_blocks} * component.height_in_blocks);
  }
  return fewestBlocks / 8 <= fileBytes;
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
    // Arithmetic coding has no such bound, and no picture of the game uses it.
    if (info_.arith_code) return Fail("arithmetic coding is not read", error);
    if (!FileCanHoldImage(info_, size_)) return Fail("image larger than the file can hold", error);
    info.width = info_.image_width;
    info.height = info_.image_height;
    info.mipLevels = 1;
    info.format = TextureFormat::kR8G8B8;
    info.fileType = ImageFileType::kJpeg;
    return true;
  }

  // Rows are stored as they arrive; the first warning (the data ran out or is damaged) ends the
  // read, so a file that ends early never costs the whole image.
  bool Pixels(TextureLevel& level, std::string& error) {
    if (!StartPixels(info_, errors_)) return Fail(errors_.message, error);
    if (errors_.manager.num_warnings > 0) return Fail("damaged or truncated data", error);
    level = TextureLevel{info_.image_width, info_.image_height, {}};
    const size_t rowBytes = static_cast<size_t>(level.width) * 4;
    for (uint32_t y = 0; y < level.height; ++y) {
      level.bytes.resize(level.bytes.size() + rowBytes);
      if (!ReadRow(info_, errors_, level.bytes.data() + y * rowBytes)) return Fail(errors_.message, error);
      if (errors_.manager.num_warnings > 0) return Fail("damaged or truncated data", error);
    }
    if (!FinishPixels(info_, errors_)) return Fail(errors_.message, error);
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
