/*
 * Turns a game path into the bytes of an image file and hands such bytes to the reader for their
 * type. ReadImageFileBytes loads the file whole; ParseImageInfo and DecodeImage each look at the
 * first bytes themselves, so neither depends on the file's name or on a call to the other.
 * Failures come back as false with a message in `error`.
 */
#include "gfx/image_file.h"

#include <cstring>
#include <utility>

#include "gfx/dds_reader.h"
#include "gfx/jpeg_reader.h"
#include "gfx/png_reader.h"
#include "platform/files.h"

ImageFileType DetectImageFileType(const uint8_t* bytes, size_t size) {
  static const uint8_t kPngSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  // Each test checks the size first, so a short or empty buffer is never read past its end and
  // falls through to kUnknown.
  if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0) return ImageFileType::kPng;
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileType::kJpeg;
  if (size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0) return ImageFileType::kDds;
  return ImageFileType::kUnknown;
}

// Like every content file, relative to the current folder, which start-up makes the content root.
std::filesystem::path ResolveImagePath(const std::string& gamePath) { return platform::ResolvePath(gamePath); }

bool ReadImageFileBytes(const std::string& gamePath, std::vector<char>& bytes, std::string& error) {
  if (gamePath.empty()) {
    error = "no file name";
    return false;
  }
  const std::filesystem::path path = ResolveImagePath(gamePath);
  auto read = platform::ReadFileBytes(path, kMaxImageFileBytes);
  if (!read) {
    // Content may leave out pictures nothing draws yet: say plainly which case this is.
    std::error_code ignored;
    // `exists` takes the error code so that it does not throw; a path that cannot be examined
    // counts as missing.
    error = (std::filesystem::exists(path, ignored) ? "empty, unreadable or oversized file " : "no file ") + gamePath;
    return false;
  }
  // Reached only on success: after a failure the caller's `bytes` keep what they held.
  bytes = std::move(*read);
  return true;
}

bool ParseImageInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error) {
  switch (DetectImageFileType(bytes, size)) {
    case ImageFileType::kPng: return ReadPngInfo(bytes, size, info, error);
    case ImageFileType::kJpeg: return ReadJpegInfo(bytes, size, info, error);
    case ImageFileType::kDds: return ReadDdsInfo(bytes, size, info, error);
    case ImageFileType::kUnknown: break;
  }
  error = "not a PNG, JPEG or DDS file";
  return false;
}

bool DecodeImage(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error) {
  switch (DetectImageFileType(bytes, size)) {
    case ImageFileType::kPng: return DecodePng(bytes, size, image, error);
    case ImageFileType::kJpeg: return DecodeJpeg(bytes, size, image, error);
    case ImageFileType::kDds: return DecodeDds(bytes, size, image, error);
    case ImageFileType::kUnknown: break;
  }
  error = "not a PNG, JPEG or DDS file";
  return false;
}
