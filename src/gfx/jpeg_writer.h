#pragma once
// Writes an image of 32-bit ARGB words (bytes B, G, R, A, rows top first) as a baseline colour JPEG
// through libjpeg-turbo; alpha is dropped. The same pixels and quality give the same bytes. The
// file is replaced atomically, so a reader never sees half of it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Encodes the image in memory at a quality of 1..100. Nothing for a zero-sized image, a pixel count
// that does not match width * height, a quality out of range, or an encoder error.
std::optional<std::string> EncodeJpeg(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, int quality);

// Encodes and writes the file. False (and the old file untouched) on any failure.
bool WriteJpeg(const std::filesystem::path& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
               int quality);
