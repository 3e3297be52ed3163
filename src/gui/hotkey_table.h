#pragma once
// The hot-key table: one 20-byte entry per screen class (0 in game, 1 map editor, 2 main menu),
// modifier state (0 none, 1 Ctrl, 2 Shift, 3 Alt, 4 Ctrl+Shift) and virtual key 0..255, filled from
// the "Hotkeys" data file ("HOTKEYS"); "HOTKEYSTEXT" gives rows of three texts by number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kHotkeyScreenClasses = 3;
inline constexpr int kHotkeyModifierStates = 5;
inline constexpr int kHotkeyEntryCount = kHotkeyScreenClasses * kHotkeyModifierStates * 256;
inline constexpr int kHotkeyTextRows = 256;

struct StoredHotkey {
  int32_t actionId;      // 0: column 0; 0 = no hot key
  int32_t arguments[2];  // 4: columns 1 and 3
  int32_t word12;        // 12: column 4
  uint32_t textSlot;     // 16: HotkeyEntry::text (column 2)
};
static_assert(sizeof(StoredHotkey) == 20);

struct HotkeyEntry : StoredHotkey {
  HotkeyEntry() : StoredHotkey{} {}

  std::string text;
};

// The entry index of a key: ((modifier + 5 x screen class) x 256 + key).
inline int HotkeyIndex(int screenClass, int modifier, int key) {
  return (modifier + kHotkeyModifierStates * screenClass) * 256 + key;
}

// The modifier state of the held keys: Ctrl+Shift wins over Alt, Alt over Shift and Ctrl alone.
inline int HotkeyModifier(bool ctrl, bool shift, bool alt) {
  if (ctrl && shift) return 4;
  if (alt) return 3;
  if (shift) return 2;
  return ctrl ? 1 : 0;
}

struct HotkeyTextRow {
  std::array<std::string, 3> texts;
};
