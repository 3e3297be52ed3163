// Real pointer events on a real window: under xvfb-run, xdotool moves the pointer onto a main-menu
// button and presses it; pictures of the window show the button lit while the pointer rests on it
// and pressed while the button is held. Skipped where xvfb-run, xdotool or xwd are missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The "Options" button of the main menu: its panel at (362, 250), the button at (30, 230) in it,
// 240 by 32.
constexpr int kButtonLeft = 392, kButtonTop = 480, kButtonRight = 632, kButtonBottom = 512;

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

fs::path ProgramPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path() / "vantrell";
}

// A window picture in X's dump format: 32-bit pixels, any byte order; 0xRRGGBB each.
struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

std::optional<Picture> ReadXwd(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t index) -> uint32_t {
    const size_t at = index * 4;
    return at + 4 > bytes.size() ? 0 : (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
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

// How many pixels of the button's face differ between two pictures.
int DifferingPixels(const Picture& a, const Picture& b) {
  int count = 0;
  for (int y = kButtonTop + 2; y < kButtonBottom - 2; ++y)
    for (int x = kButtonLeft + 2; x < kButtonRight - 2; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

TEST(MenuPointer, HoverLightsAMainMenuButtonAndAClickPressesIt) {
  for (const char* tool : {"xvfb-run", "xdotool", "xwd"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const std::string script = std::string(VT_FIXTURE_DIR) + "/../xinput/menu_pointer.sh";
  const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' '" + script + "' '" + program.string() +
                              "' '" + out.path().string() + "' " + std::to_string((kButtonLeft + kButtonRight) / 2) +
                              " " + std::to_string((kButtonTop + kButtonBottom) / 2) + " >'" +
                              (out.path() / "run.log").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream log(out.path() / "run.log");
  const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  ASSERT_EQ(status, 0) << logText;

  const auto idle = ReadXwd(out.path() / "idle.xwd");
  const auto hover = ReadXwd(out.path() / "hover.xwd");
  const auto pressed = ReadXwd(out.path() / "pressed.xwd");
  ASSERT_TRUE(idle && hover && pressed) << logText;
  ASSERT_GE(idle->width, uint32_t(kButtonRight));
  ASSERT_GE(idle->height, uint32_t(kButtonBottom));
  const int buttonArea = (kButtonRight - kButtonLeft - 4) * (kButtonBottom - kButtonTop - 4);
  EXPECT_GT(DifferingPixels(*idle, *hover), buttonArea / 4) << "the button does not light up under the pointer";
  EXPECT_GT(DifferingPixels(*hover, *pressed), buttonArea / 4) << "the button does not look pressed";
}

}  // namespace
