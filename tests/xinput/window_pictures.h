// Shared by the real-window tests: finding the tools and the program, running a script of this
// folder on a virtual display of its own, and reading the window pictures (XWD) it takes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace window_pictures {

namespace fs = std::filesystem;

inline bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Empty when a tool is there; else why the test is skipped.
inline std::string MissingTool() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"})
    if (!OnPath(tool)) return std::string(tool) + " is not installed";
  return {};
}

inline fs::path ProgramPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path() / "vantrell";
}

struct ScriptRun {
  int status = -1;
  std::string log;
};

// Runs tests/xinput/<script> in a fresh X server of its own (on_own_display.sh) (a screen of that size) with the
// program, the output folder and the arguments (each quoted).
inline ScriptRun RunUnderXvfb(const std::string& script, const fs::path& program, const fs::path& out,
                              const std::vector<std::string>& arguments, const std::string& screen = "1280x1024x24") {
  const std::string folder = std::string(VT_FIXTURE_DIR) + "/../xinput/";
  std::string command = "'" + folder + "on_own_display.sh' " + screen + " '" + folder + script + "' '" +
                        program.string() + "' '" + out.string() + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " >'" + (out / "run.log").string() + "' 2>&1";
  ScriptRun run;
  run.status = std::system(command.c_str());
  std::ifstream log(out / "run.log");
  run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  return run;
}

// A window picture in X's dump format: 32-bit pixels, any byte order; 0xRRGGBB each.
struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The pixels of the blue ring the map draws round the selected hex, within 15 pixels of (x, y).
inline int SelectionRingPixels(const Picture& picture, int x, int y) {
  int count = 0;
  for (int py = y - 15; py < y + 15; ++py)
    for (int px = x - 15; px < x + 15; ++px) {
      const uint32_t p = picture.At(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
      count += (p & 0xFF) >= 0xE0 && (p >> 16 & 0xFF) < 0x20 && (p >> 8 & 0xFF) < 0x20;
    }
  return count;
}

inline std::optional<Picture> ReadXwd(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t index) -> uint32_t {
    const size_t at = index * 4;
    return at + 4 > bytes.size() ? 0
                                 : (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                       (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
  };
  const uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7);
  const uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  if (bitsPerPixel != 32 || width == 0 || height == 0 || bytesPerLine < width * 4) return std::nullopt;
  const size_t start = size_t(headerSize) + size_t(colours) * 12;
  if (start + size_t(bytesPerLine) * height > bytes.size()) return std::nullopt;
  Picture picture{width, height, {}};
  picture.pixels.reserve(size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &bytes[start + size_t(y) * bytesPerLine + size_t(x) * 4];
      const uint32_t value = byteOrder == 0 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16
                                            : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16;
      picture.pixels.push_back(value & 0xFFFFFF);
    }
  }
  return picture;
}

// A rectangle of the window: left and top inside, right and bottom outside.
struct Area {
  int left, top, right, bottom;
  int Size() const { return (right - left) * (bottom - top); }
};

// How many pixels of the area differ between two pictures; both must hold the area.
inline int DifferingPixels(const Picture& a, const Picture& b, const Area& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

// The smallest area holding every pixel of `within` that differs between two pictures; empty (right
// at or before left) when none differs.
inline Area DifferenceBounds(const Picture& a, const Picture& b, const Area& within) {
  Area bounds{within.right, within.bottom, within.left, within.top};
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (a.At(x, y) != b.At(x, y))
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
  return bounds;
}

// How many pixels of the area are light (each of red, green and blue above 0xA0): words drawn in a
// light colour on a dark ground.
inline int LightPixels(const Picture& picture, const Area& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t p = picture.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      count += (p >> 16 & 0xFF) > 0xA0 && (p >> 8 & 0xFF) > 0xA0 && (p & 0xFF) > 0xA0;
    }
  return count;
}

inline bool Holds(const Picture& picture, const Area& area) {
  return picture.width >= uint32_t(area.right) && picture.height >= uint32_t(area.bottom);
}

}  // namespace window_pictures
