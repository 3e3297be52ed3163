#pragma once
// Writes an image of 32-bit ARGB words (rows top first) as an uncompressed A8R8G8B8 DDS file with
// one level: the 128-byte header and the pixels as bytes B, G, R, A. What dds_reader.h reads back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The file's bytes; nothing for a zero-sized image or a pixel count that is not width * height.
std::optional<std::string> EncodeDds(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

// Encodes and writes the file (replaced atomically). False, the old file untouched, on failure.
bool WriteDds(const std::filesystem::path& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);
