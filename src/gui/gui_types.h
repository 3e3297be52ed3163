#pragma once
#include <cstdint>

// GUI object type numbers that have a class.
namespace gui_type {
inline constexpr uint16_t kNull = 0;
inline constexpr uint16_t kBox = 1;
inline constexpr uint16_t kString = 3;
inline constexpr uint16_t kDdBitmap = 6;
inline constexpr uint16_t kEdit = 17;
inline constexpr uint16_t kListBox = 19;
inline constexpr uint16_t kScrollBar = 20;
inline constexpr uint16_t kSlideBar = 21;
inline constexpr uint16_t kWordList = 23;
}  // namespace gui_type
