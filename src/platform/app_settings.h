#pragma once
// The application object: the machine settings kept in the settings store (the registry's role),
// loaded once at start and saved once at exit by the program shell (app/registry_settings.cpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/result_codes.h"

namespace platform { class SettingsKey; }

// Bits of the settings flag word.
namespace settings_bits {
inline constexpr uint32_t kUserKeyFound = 1u << 0;
inline constexpr uint32_t kNocutscene = 1u << 1;
inline constexpr uint32_t kNonumanim = 1u << 2;
inline constexpr uint32_t kNoswoosh = 1u << 3;
inline constexpr uint32_t kNosoundinit = 1u << 4;
inline constexpr uint32_t kNomusicinit = 1u << 5;
inline constexpr uint32_t kNosndpribufinit = 1u << 6;
inline constexpr uint32_t kVTBitshires = 1u << 7;
inline constexpr uint32_t kTbitshires = 1u << 8;
inline constexpr uint32_t kUbitshires = 1u << 9;
inline constexpr uint32_t kUnitbitshires = 1u << 10;
inline constexpr uint32_t kLoadingbitshires = 1u << 11;
inline constexpr uint32_t kMaptilehires = 1u << 12;
inline constexpr uint32_t kMapbasehires = 1u << 13;
inline constexpr uint32_t kBackbufvidmem = 1u << 14;
inline constexpr uint32_t kMinimapbasevidmem = 1u << 15;
inline constexpr uint32_t kUseHWCursor = 1u << 16;
inline constexpr uint32_t kUseVideofix = 1u << 17;
inline constexpr uint32_t kUseAlwaysdraw = 1u << 18;
inline constexpr uint32_t kOverrideSqTex = 1u << 19;
inline constexpr uint32_t kOverrideCurThreadDef = 1u << 20;
inline constexpr uint32_t kSoundSimAllow = 1u << 21;
inline constexpr uint32_t kSoundCLPriority = 1u << 22;
inline constexpr uint32_t kUseMSS = 1u << 23;
inline constexpr uint32_t kNobackgroundsound = 1u << 24;
inline constexpr uint32_t kUseWindowed = 1u << 25;
inline constexpr uint32_t kUseHWVertex = 1u << 27;
inline constexpr uint32_t kMapeditNoAutoBackup = 1u << 28;
}  // namespace settings_bits

struct CApp {
  uint32_t settingsFlags = 0;
  int32_t displayWidth = 0;       // "Gamerezx"
  int32_t displayHeight = 0;      // "Gamerezy"
  int32_t bitsPerPixel = 32;      // "Gamerezbpp"
  int32_t adapterNumber = 0;      // "Gameadapternum"
  int32_t refreshRate = 0;        // "Gamerezref"
  int32_t antialiasLevel = 0;     // "Gamerezaa"
  int32_t depthBits = 24;         // "Gamerezdepth"
  uint32_t mapDetailLevel = 1;    // "MapHDLevel"
  uint32_t mapTilesLow = 16;      // "MapHDTileslw"
  uint32_t mapTilesHigh = 32;     // "MapHDTileshw"
  uint32_t simultaneousSounds = 1;  // "SoundSimDef"
  uint32_t soundMinOverlap = 100;   // "SoundMinOverlap"
  uint32_t tickReportInterval = 15; // "SysACKSlices"
  uint32_t simulationSleep = 5;     // "SysSleepTurnprocDef"
  uint32_t skipSleep = 0;           // "SysSleepSkipDef"
  uint32_t timerPeriod = 0;         // "SysTimePeriod"
  uint32_t peerTimeoutMs = 10000;   // "SysPeerTimeout": a network peer silent this long is dropped
  uint32_t hostSearchMs = 60000;    // "SysHostSearch": how long "-client" looks for its host
  std::string languageFile = "LOCALEN";   // at most 15 characters
  std::string optionsFile = "Options";    // 15
  std::string saveGamePath = "Savegame\\";  // 255
  std::string mailGamePath = "PBEM\\";      // 255
  std::string screenFolder = "HAPS\\";      // 255, "HAPS Directory"
  std::string interfaceBitmapSet = "VTBITS";  // 15, "GUIsetting"
  std::string versionCode = "VT7-XX-XX";      // 31
  std::string updateAddress;  // 255, machine only: the updater endpoint's base address; none turns updates off
  uint32_t updateFlags = 0;  // the updater's flag word (bit 3: start the downloaded updater at exit)
  // A line for the player that the lobby shows: why the last game did not load. Window thread.
  std::string messageText;
  platform::SettingsKey* registryKey = nullptr;  // open only during a load or a save

  bool Flag(uint32_t bit) const { return (settingsFlags & bit) != 0; }
  void SetFlag(uint32_t bit, bool on) { settingsFlags = on ? (settingsFlags | bit) : (settingsFlags & ~bit); }

  // Fills the settings from the machine-wide key (read only) and the user's key.
  void LoadSettings(const char* keyPath);
  // Writes them to the user's key; 0 or kResultFail.
  ResultCode SaveSettings(const char* keyPath);
  // Reads a text value of the open key into `destination`: the stored text, or the default (cut to
  // maxChars) when there is no key, no such value, an empty one or one longer than maxChars. The
  // default may be the destination itself. Returns the length of the text stored.
  size_t ReadRegString(const char* valueName, std::string& destination, size_t maxChars, const char* def);
};

// The one application object of the program.
CApp& App();
