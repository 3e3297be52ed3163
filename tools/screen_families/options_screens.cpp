// The options "POP_SETTINGS", which the main menu's and the game's Options (and F10) open: the
// screen size and window of the next start, the volumes and the game's options. The machine's
// settings are kept when the program ends, the options in the options file.
#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr int32_t kWidth = 520, kHeight = 528;
constexpr int32_t kDisplaySizes = 8;  // the sizes the screen size names show
constexpr int32_t kColumn = 252;      // the second column of check boxes

// An option of the four flag words, by bit number (word x 32 + bit), as 1200 switches and shows it.
struct OptionBit {
  const char* name;
  const char* caption;
  int32_t bit;
};

Cobddbitmap& OptionCheck(ScreenBuilder& s, Cobjects& root, int32_t x, int32_t y, const OptionBit& option) {
  Cobddbitmap& box = s.CheckBox(root, option.name, x, y, 210, option.caption, action::kOptionBit, display::kOptionBit);
  box.udef = option.bit;
  return box;
}

void ScreenSection(ScreenBuilder& s, Cobjects& root) {
  s.Text(root, "ScreenHead", At(16, 62, 240, 22), style::kHeading, "Screen");
  s.Text(root, "SizeCaption", At(16, 88, 130, 18), style::kSmallText, "Size now");
  s.Text(root, "SizeNow", At(150, 86, 200, 20), style::kText, "").data = display::kCurrentDisplaySize;
  Cobbox& sizes = s.Group(root, "Sizes", At(16, 110, 488, 56), display::kDisplaySizeChoice, action::kDisplaySize);
  for (int32_t size = 0; size < kDisplaySizes; ++size)
    s.RadioEntry(sizes, ("Size" + std::to_string(size)).c_str(), At((size % 4) * 122, (size / 4) * 30, 118, 26), "",
                 size, display::kDisplaySizeName);
  s.CheckBox(root, "Windowed", 16, 176, 300, "Play in a window (not full screen)", action::kWindowed,
             display::kWindowed);
  s.Text(root, "NextStart", At(16, 198, 488, 16), style::kSmallText,
         "A new size or window takes effect when the game starts again.");
}

void SoundSection(ScreenBuilder& s, Cobjects& root) {
  s.Text(root, "SoundHead", At(16, 224, 240, 22), style::kHeading, "Sound");
  const struct {
    const char* name;
    const char* caption;
    int32_t volume;
  } bars[] = {{"Effects", "Effects", 0}, {"Music", "Music", 1}, {"Interface", "Interface", 2}};
  int32_t y = 252;
  for (const auto& bar : bars) {
    s.Text(root, (std::string(bar.name) + "Text").c_str(), At(16, y, 120, 18), style::kText, bar.caption);
    Cobslidebar& slide = s.SlideBar(root, bar.name, At(140, y - 2, 364, 22), action::kVolume, display::kVolume);
    slide.udef = bar.volume;
    y += 28;
  }
  OptionCheck(s, root, 16, 340, {"MuteSound", "Mute the sounds", 2 * 32 + 22});
  OptionCheck(s, root, kColumn, 340, {"MuteMusic", "Mute the music", 2 * 32 + 23});
}

void GameSection(ScreenBuilder& s, Cobjects& root) {
  s.Text(root, "GameHead", At(16, 370, 240, 22), style::kHeading, "Game");
  const OptionBit options[] = {
      {"Grid", "Show the hex grid", 1 * 32 + 5},         {"Borders", "Show the borders", 1 * 32 + 6},
      {"CityNames", "Show the city names", 1 * 32 + 20}, {"WheelZoom", "Reverse the wheel's zoom", 2 * 32 + 4},
      {"Clock24", "24-hour clock", 2 * 32 + 17},         {"NoTips", "No tip at the start", 3 * 32 + 16},
  };
  int32_t index = 0;
  for (const OptionBit& option : options) {
    OptionCheck(s, root, index % 2 == 0 ? 16 : kColumn, 398 + (index / 2) * 24, option);
    ++index;
  }
}

}  // namespace

void OptionsScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_SETTINGS", Centred(kWidth, kHeight), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, "Options", nullptr);
  ScreenSection(s, root);
  SoundSection(s, root);
  GameSection(s, root);
  s.Button(root, "Done", At((kWidth - 140) / 2, kHeight - 48, 140, kButtonHeight), "Done", action::kClosePopups, 0,
           "Close the options; they are kept for the next start");
}
