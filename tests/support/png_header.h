#pragma once
// What a PNG file's signature and header chunk say: enough for tests that check a generated
// picture's size and pixel format without decoding it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t colourType = 0;  // 6: RGB with alpha
};

inline bool ReadPngHeader(const std::filesystem::path& path, PngHeader& header) {
  std::array<unsigned char, 26> bytes{};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return false;
  static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (!std::equal(std::begin(kStart), std::end(kStart), bytes.begin())) return false;
  const auto big = [&](size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  header = {big(16), big(20), bytes[25]};
  return true;
}
