#pragma once
// Image files by content: the first bytes tell PNG, JPEG and DDS apart, whatever the file is called.
// Game paths resolve under the content root ("\\" separators, any case); absolute paths stay.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/decoded_image.h"

ImageFileType DetectImageFileType(const uint8_t* bytes, size_t size);

// The real path of a game path.
std::filesystem::path ResolveImagePath(const std::string& gamePath);

// Reads a file whole (at most kMaxImageFileBytes). False with a message for a missing, empty or
// oversized file.
bool ReadImageFileBytes(const std::string& gamePath, std::vector<char>& bytes, std::string& error);

// The header of an image in memory.
bool ParseImageInfo(const uint8_t* bytes, size_t size, ImageInfo& info, std::string& error);

// The whole image in memory.
bool DecodeImage(const uint8_t* bytes, size_t size, DecodedImage& image, std::string& error);
