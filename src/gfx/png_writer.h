#pragma once
// Writes an image of 32-bit ARGB words (the layout of TextureLevel: bytes B, G, R, A, rows top
// first) as an 8-bit RGBA PNG. The file is replaced atomically, so a reader never sees half of it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Encodes the image in memory. Nothing for a zero-sized image, a pixel count that does not match
// width * height, or an encoder error.
std::optional<std::string> EncodePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

// Encodes and writes the file. False (and the old file untouched) on any failure.
bool WritePng(const std::filesystem::path& path, uint32_t width, uint32_t height,
              const std::vector<uint32_t>& argb);

