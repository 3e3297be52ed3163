#pragma once
// The player's options: one block for the program, reset to fixed defaults, read from the options
// file ("<name>.INI" in the user's game folder, one "OPTIONS" key per line) at start-up and written
// back when they change and at shutdown. A flag key sets or clears one bit of the four flag words;
// the other keys fill the named fields below in key order. Fields after "speedrateslices:" are
// run-time state that the file does not keep.
#include <array>
#include <cstdint>
#include <string>

#include "platform/result_codes.h"

struct GameOptions {
  // Word 0 unit switches, word 1 map overlays, words 2 and 3 interface switches. "syncpause:" (word
  // 3, 0x80) is on: a network game whose machines parted stops where the players see why.
  std::array<uint32_t, 4> flagWords{0x96FCE00Au, 0x83700840u, 0x0034DC22u, 0x40D200D0u};
  // `OptionFlagsExtra`: the fifth flag word, which no key carries: the console's cheat flags
  // (0x2 .. 0x80) and run-time switches.
  uint32_t flagWordAfter = 0;
  uint8_t popupAlpha = 150;             // "popupalpha:"
  uint8_t unitDiscAlpha = 150;          // "unitdiscalpha:"
  uint8_t minimapButtons = 74;          // "minimapbuts:"
  uint8_t prodGraphStock = 0;           // "prodgraphstock:"
  std::array<uint32_t, 20> optionColors{// "optioncolors:" (ARGB)
                                        0xFFFFFF64, 0xFFAAAAAA, 0xFF64FF64, 0xC800FF00, 0xC8FF6464,
                                        0xC80000FF, 0xC80000FF, 0xC800BE00, 0xC8BE4B4B, 0xC80000D2,
                                        0xC80000D2, 0xFF285028, 0xFFFF64FF, 0xFFFF0000, 0xFF00FF00,
                                        0xFFFF0000, 0xFFFF0000, 0x60000000, 0x80000000, 0x90000000};
  std::array<uint32_t, 256> playerColors = DefaultPlayerColors();  // "playercolor:" by region number
  std::array<int32_t, 8> fontStyles{3, 3, 5, 1, 72, 29, 42, 0};    // "fontstyles:"
  std::array<int32_t, 4> showLevels{21, 21, 21, 50};               // "showlevels:": news importance thresholds
  int32_t newsDelDays = 7;                                         // "newsdeldays:"
  int32_t chatShowLines = 6;                                       // "chatshowlines:"
  int32_t chatSaveHistory = 32;                                    // "chatsavehistory:"
  int32_t chatSoundNum = 4;                                        // "chatsoundnum:"
  int32_t mailSoundNum = 0;                                        // "mailsoundnum:"
  int32_t statLineLoc = 0;                                         // "statlineloc:"
  int32_t statLineHistory = 40;                                    // "statlinehistory:"
  int32_t statShowLines = 6;                                       // "statshowlines:"
  int32_t listSliderWidth = 0;                                     // "listsliderwidth:"
  int32_t unitOrderDefault = 1;  // "unitorderdefault:": order kind given to a new selection
  // "zoomvalues:": 0 and 1 zoom limits, 2/3 grid fade, 4/5 border fade, 10/11 highlight fade,
  // 12 pitch and 3D-terrain limit.
  std::array<float, 14> zoomValues{0.06f, 40.0f, 2.6f, 1.8f, 6.0f, 2.5f, 2.6f,
                                   1.6f,  2.6f,  1.6f, 4.0f, 2.5f, 0.6f, 1.4f};
  float mapPitchMax = 55.0f;       // "mappitchmax:"
  float zoomWheelFactor = 360.0f;  // "zoomwheelfactor:"
  float zoomMultFactor = 0.48f;    // "zoommultfactor:"
  float mapScrollSpeed = 1.0f;     // "mapscrollspeed:"
  float gammaLevel = 1.0f;         // "gammalevel:"
  float unitScaleAdj = 1.0f;       // "unitscaleadj:"
  // "opdelaysms:" milliseconds: auto-repeat first delay, auto-repeat rate, tooltip show delay,
  // tooltip hide delay, ..., the seventh the hover-popup delay.
  std::array<uint32_t, 8> opDelaysMs{250, 100, 200, 400, 40, 10000, 100, 600};
  std::array<uint8_t, 4> useCurrency{};  // "usecurr:"
  int32_t useDateOrder = 0;              // "usedateorder:"
  // "savegameloc:": 1 keeps saved games in the "SaveGame Path" setting's folder.
  int32_t saveGameLocation = 0;
  uint32_t ovShowTags = 0;        // "ovshowtags:"
  uint32_t emailFilterMask = 31;  // "emailfiltmask:"
  uint32_t emailDelDays = 30;     // "emaildeldays:"
  int32_t autosaveTurns = 7;      // "autosaveturns:" (days)
  int32_t nextTipOfDay = 0;       // "nexttipofday:"
  int32_t defaultTurnType = 0;    // "opdef_turntype:"
  int32_t turnLength = 1440;      // "opturnlength:"
  int32_t turnTimer = 180;        // "optbtimer:"
  int32_t startupTimer = 0;       // "opstartuptimer:"
  uint8_t difficulty = 2;         // "opdifficulty:"
  uint8_t resources = 2;          // "opresources:"
  uint8_t initialFunds = 2;       // "opinitialfunds:"
  uint8_t reserveLimit = 0;       // "opreservelimit:"
  uint8_t aiStance = 2;           // "opaistance:"
  // Option bytes with no key in the options file that the session settings carry: after the
  // difficulty (economy level, AI activity, chance events) and after the AI stance.
  std::array<uint8_t, 3> difficultyFollowers{};
  std::array<uint8_t, 2> aiStanceFollowers{};
  // "opvolume:" by position: 1 sound, 2 music, 3 default interface, 8 military, 11 minimum distance
  // factor, 12..16 the military volume classes 0..4.
  std::array<float, 16> volumes{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                1.0f, 1.0f, 0.2f, 1.0f, 0.4f, 0.6f, 0.2f, 0.0f};
  std::array<int32_t, 7> speedRateSlices{0, 5, 10, 30, 80, 1600, 2000};  // "speedrateslices:"

  // Run-time state.
  uint32_t mapRuntimeFlags = 0;    // 0x10000 no 3D terrain meshes; 0x20000, 0x40000 zone overlays
  uint8_t hudOverlayHideBits = 0;  // bits 1, 2, 4, 8, 0x10 hide the HUD overlay families
  uint8_t optionBits = 0;          // `OptionBits`: eight switches set by the screens
  std::string shortText;           // the player settings' short text (at most 14 characters)

  bool operator==(const GameOptions&) const = default;

  static constexpr uint32_t kOutLogDefBit = 1u << 1;          // word 3, "outlogdef:"
  static constexpr uint32_t kMuteMinimizeBit = 1u << 3;       // word 3, "bmuteminimize:"
  static constexpr uint32_t kMuteUserSwitchBit = 1u << 4;     // word 3, "bmuteuserswitch:"
  static constexpr uint32_t kReverseNameBit = 1u << 25;       // word 3, "breversename:"
  static constexpr uint32_t kLoggingCompanionBit = 1u << 22;  // flagWordAfter: logging is on

  // The console's cheat switches in flagWordAfter; each takes effect where it is read.
  static constexpr uint32_t kCheatAllUnits = 0x2;      // "cheat allunit"
  static constexpr uint32_t kCheatOneDayBuild = 0x4;   // "cheat onedaybuild"
  static constexpr uint32_t kCheatEndDay = 0x8;        // "cheat endday": days without minute ticks
  static constexpr uint32_t kCheatEventNow = 0x10;     // "cheat eventnow"
  static constexpr uint32_t kCheatBreakGround = 0x20;  // "cheat breakground"
  static constexpr uint32_t kCheatMoreOffers = 0x40;   // "cheat moreoffers"
  static constexpr uint32_t kCheatNoMove = 0x80;       // "cheat nomove"
  // The switches a scenario's set-up turns off; the others last until toggled or the program ends.
  static constexpr uint32_t kCheatsClearedBySetup = kCheatAllUnits | kCheatOneDayBuild | kCheatEndDay | kCheatEventNow;

  // 32 colours repeated eight times.
  static std::array<uint32_t, 256> DefaultPlayerColors();
};

// The one options block of the program.
GameOptions& Options();

// Every field back to its default, run-time state included.
void ResetGameOptions(GameOptions& options);

// Resets the options and reads "<name>.INI" in the user's game folder as if it began inside an
// "OPTIONS" section; a missing file leaves the defaults. 0.
ResultCode LoadOptionsFile(GameOptions& options, const char* name);
// Writes the "OPTIONS" section (a header line, then all 170 keys in table order) to "<name>.INI" in
// the user's game folder. 0, or kResultFail when the file could not be written (the old file then
// stays as it was).
ResultCode SaveOptionsFile(const GameOptions& options, const char* name);
