#pragma once
// Image files made by the tests themselves: PNG through the project's writer, JPEG through libjpeg,
// DDS laid out here byte by byte.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/device_texture.h"

// A width by height image whose pixel (x, y) is `pattern(x, y)`.
std::vector<uint32_t> MakePixels(uint32_t width, uint32_t height, uint32_t (*pattern)(uint32_t, uint32_t));

// Writes a PNG and returns its path; fails the test when writing fails.
std::filesystem::path WriteTestPng(const std::filesystem::path& path, uint32_t width, uint32_t height,
                                   const std::vector<uint32_t>& argb);

// A baseline JPEG of an RGB image (alpha ignored), best quality.
std::string EncodeTestJpeg(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

// A DDS file: the header for the format and size, then `levelBytes` as they are. format A8R8G8B8 or
// X8R8G8B8 writes 32-bit RGB masks; DXT formats write the FOURCC.
std::string MakeTestDds(TextureFormat format, uint32_t width, uint32_t height, uint32_t mipCount,
                        const std::string& levelBytes);

// A grey PNG of `bitDepth` bits per pixel (1, 2, 4 or 8) whose pixel (x, y) has grey level
// (x + y) modulo 2^bitDepth, interlaced (Adam7) or not, encoded through libpng.
std::string EncodeTestGreyPng(uint32_t width, uint32_t height, int bitDepth, bool interlaced);

// A PNG file with the size fields of its header changed (and the header's checksum made right), so
// only the size is wrong.
std::string WithPngSize(std::string png, uint32_t width, uint32_t height);

// A JPEG file with the size fields of its frame header changed.
std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height);

// The ARGB words of a texture level.
std::vector<uint32_t> LevelPixels(const TextureLevel& level);
