// The machine settings in the settings store: the machine-wide key is read only, the user's key is
// read at start and written at exit.
#include <algorithm>
#include <optional>

#include "platform/app_settings.h"
#include "net/net_stage.h"
#include "platform/folders.h"
#include "platform/settings_store.h"

namespace {

namespace bits = settings_bits;

// A 32-bit value of the user's key: a flag of the settings word (only bit 0 of the stored value
// counts) or a number field with its lower bound.
struct DwordSetting {
  const char* name;
  uint32_t flagBit;  // 0 for a number
  uint32_t defaultValue;
  // Applied on loading only, and only to numbers; StoredDword writes the field as it stands.
  uint32_t lowerBound = 0;
  // A number sets exactly one of these two pointers and a flag sets neither; StoredDword relies on
  // this when it uses the signed pointer without a test.
  uint32_t CApp::*unsignedField = nullptr;
  int32_t CApp::*signedField = nullptr;
};

constexpr DwordSetting Flag(const char* name, uint32_t bit, bool on) { return {name, bit, on ? 1u : 0u}; }
// The bound raises values that are too small: SysPeerTimeout, with default 10000 and bound 1000,
// becomes 1000 when 200 is stored and 10000 when nothing is stored.
constexpr DwordSetting Unsigned(const char* name, uint32_t CApp::*field, uint32_t def, uint32_t bound = 0) {
  return {name, 0, def, bound, field, nullptr};
}
// Signed numbers travel as their 32-bit pattern and get bound 0, which leaves that pattern
// unchanged, so a stored negative value is not corrected.
constexpr DwordSetting Signed(const char* name, int32_t CApp::*field, int32_t def) {
  return {name, 0, static_cast<uint32_t>(def), 0, nullptr, field};
}

// The text is the name in the user's file: changing it makes values already stored there go
// unread. The last argument is the state used when the file or the value is missing.
constexpr DwordSetting kNocutscene = Flag("Nocutscene", bits::kNocutscene, true);
constexpr DwordSetting kNonumanim = Flag("Nonumanim", bits::kNonumanim, true);
constexpr DwordSetting kNoswoosh = Flag("Noswoosh", bits::kNoswoosh, true);
constexpr DwordSetting kNosoundinit = Flag("Nosoundinit", bits::kNosoundinit, false);
constexpr DwordSetting kNomusicinit = Flag("Nomusicinit", bits::kNomusicinit, false);
constexpr DwordSetting kNosndpribufinit = Flag("Nosndpribufinit", bits::kNosndpribufinit, true);
constexpr DwordSetting kVTBitshires = Flag("VTBitshires", bits::kVTBitshires, true);
constexpr DwordSetting kTbitshires = Flag("Tbitshires", bits::kTbitshires, true);
constexpr DwordSetting kUbitshires = Flag("Ubitshires", bits::kUbitshires, true);
constexpr DwordSetting kUnitbitshires = Flag("Unitbitshires", bits::kUnitbitshires, true);
constexpr DwordSetting kLoadingbitshires = Flag("Loadingbitshires", bits::kLoadingbitshires, true);
constexpr DwordSetting kMaptilehires = Flag("Maptilehires", bits::kMaptilehires, true);
constexpr DwordSetting kMapbasehires = Flag("Mapbasehires", bits::kMapbasehires, true);
// Bit 14 is read under one name and written under another: it does not survive a save and load.
constexpr DwordSetting kBackbufhires = Flag("Backbufhires", bits::kBackbufvidmem, true);
constexpr DwordSetting kBackbufvidmem = Flag("Backbufvidmem", bits::kBackbufvidmem, true);
constexpr DwordSetting kMinimapbasevidmem = Flag("Minimapbasevidmem", bits::kMinimapbasevidmem, true);
constexpr DwordSetting kUseHWCursor = Flag("UseHWCursor", bits::kUseHWCursor, false);
constexpr DwordSetting kUseVideofix = Flag("UseVideofix", bits::kUseVideofix, false);
constexpr DwordSetting kUseAlwaysdraw = Flag("UseAlwaysdraw", bits::kUseAlwaysdraw, true);
constexpr DwordSetting kOverrideSqTex = Flag("OverrideSqTex", bits::kOverrideSqTex, false);
constexpr DwordSetting kOverrideCurThreadDef = Flag("OverrideCurThreadDef", bits::kOverrideCurThreadDef, false);
constexpr DwordSetting kSoundSimAllow = Flag("SoundSimAllow", bits::kSoundSimAllow, true);
constexpr DwordSetting kSoundCLPriority = Flag("SoundCLPriority", bits::kSoundCLPriority, true);
constexpr DwordSetting kUseMSS = Flag("useMSS", bits::kUseMSS, true);
constexpr DwordSetting kNobackgroundsound = Flag("Nobackgroundsound", bits::kNobackgroundsound, true);
constexpr DwordSetting kUseWindowed = Flag("UseWindowed", bits::kUseWindowed, false);
constexpr DwordSetting kUseHWVertex = Flag("UseHWVertex", bits::kUseHWVertex, false);
constexpr DwordSetting kMapeditNoAutoBackup = Flag("MapeditNoAutoBackup", bits::kMapeditNoAutoBackup, false);

constexpr DwordSetting kGamerezx = Signed("Gamerezx", &CApp::displayWidth, 0);
constexpr DwordSetting kGamerezy = Signed("Gamerezy", &CApp::displayHeight, 0);
constexpr DwordSetting kGamerezbpp = Signed("Gamerezbpp", &CApp::bitsPerPixel, 32);
constexpr DwordSetting kGameadapternum = Signed("Gameadapternum", &CApp::adapterNumber, 0);
constexpr DwordSetting kGamerezref = Signed("Gamerezref", &CApp::refreshRate, 0);
constexpr DwordSetting kGamerezaa = Signed("Gamerezaa", &CApp::antialiasLevel, 0);
constexpr DwordSetting kGamerezdepth = Signed("Gamerezdepth", &CApp::depthBits, 24);
constexpr DwordSetting kMapHDLevel = Unsigned("MapHDLevel", &CApp::mapDetailLevel, 1, 1);
constexpr DwordSetting kMapHDTileslw = Unsigned("MapHDTileslw", &CApp::mapTilesLow, 16);
constexpr DwordSetting kMapHDTileshw = Unsigned("MapHDTileshw", &CApp::mapTilesHigh, 32);
constexpr DwordSetting kSoundSimDef = Unsigned("SoundSimDef", &CApp::simultaneousSounds, 1, 1);
constexpr DwordSetting kSoundMinOverlap = Unsigned("SoundMinOverlap", &CApp::soundMinOverlap, 100);
constexpr DwordSetting kSysACKSlices = Unsigned("SysACKSlices", &CApp::tickReportInterval, 15, 1);
constexpr DwordSetting kSysSleepTurnprocDef = Unsigned("SysSleepTurnprocDef", &CApp::simulationSleep, 5);
constexpr DwordSetting kSysSleepSkipDef = Unsigned("SysSleepSkipDef", &CApp::skipSleep, 0);
constexpr DwordSetting kSysTimePeriod = Unsigned("SysTimePeriod", &CApp::timerPeriod, 0);
constexpr DwordSetting kSysPeerTimeout = Unsigned("SysPeerTimeout", &CApp::peerTimeoutMs, 10000, 1000);
constexpr DwordSetting kSysHostSearch = Unsigned("SysHostSearch", &CApp::hostSearchMs, 60000, 100);

// LoadSettings goes through this table alone, so a setting that is not listed here is not loaded
// and not even given its default.
constexpr const DwordSetting* kReadOrder[] = {
    &kNocutscene,       &kNonumanim,         &kNoswoosh,        &kNosoundinit,         &kNomusicinit,
    &kNosndpribufinit,  &kGamerezx,          &kGamerezy,        &kGamerezbpp,          &kGameadapternum,
    &kGamerezref,       &kGamerezaa,         &kGamerezdepth,    &kVTBitshires,         &kMapbasehires,
    &kTbitshires,       &kUbitshires,        &kUnitbitshires,   &kBackbufhires,        &kMinimapbasevidmem,
    &kMaptilehires,     &kLoadingbitshires,  &kUseHWCursor,     &kUseVideofix,         &kUseAlwaysdraw,
    &kOverrideSqTex,    &kOverrideCurThreadDef, &kUseWindowed,  &kUseHWVertex,         &kMapeditNoAutoBackup,
    &kSoundSimDef,      &kSoundMinOverlap,   &kSoundSimAllow,   &kSoundCLPriority,     &kUseMSS,
    &kNobackgroundsound, &kSysACKSlices,     &kSysSleepTurnprocDef, &kSysSleepSkipDef, &kSysTimePeriod,
    &kMapHDLevel,       &kMapHDTileslw,      &kMapHDTileshw,    &kSysPeerTimeout,      &kSysHostSearch,
};

// SaveSettings goes through this table alone; a new setting needs an entry here as well as in the
// read table.
constexpr const DwordSetting* kWriteOrder[] = {
    &kNocutscene,       &kNonumanim,         &kNoswoosh,        &kNosoundinit,         &kNomusicinit,
    &kNosndpribufinit,  &kGamerezx,          &kGamerezy,        &kGamerezbpp,          &kGameadapternum,
    &kGamerezref,       &kGamerezaa,         &kGamerezdepth,    &kVTBitshires,         &kMapbasehires,
    &kTbitshires,       &kUbitshires,        &kUnitbitshires,   &kMaptilehires,        &kLoadingbitshires,
    &kBackbufvidmem,    &kMinimapbasevidmem, &kUseHWCursor,     &kUseVideofix,         &kUseAlwaysdraw,
    &kOverrideSqTex,    &kOverrideCurThreadDef, &kUseWindowed,  &kUseHWVertex,         &kMapeditNoAutoBackup,
    &kSoundSimDef,      &kSoundSimAllow,     &kSoundCLPriority, &kUseMSS,              &kNobackgroundsound,
    &kSoundMinOverlap,  &kSysACKSlices,      &kSysSleepTurnprocDef, &kSysSleepSkipDef, &kSysTimePeriod,
    &kMapHDLevel,       &kMapHDTileslw,      &kMapHDTileshw,    &kSysPeerTimeout,      &kSysHostSearch,
};

// A text value of the user's key; the field lives in the application or the network object.
struct TextSetting {
  const char* name;
  // Saving cuts a longer text to this length, whereas loading drops a longer one and takes the
  // default.
  size_t maxChars;
  const char* defaultValue;  // null: the field's value before the read (the machine's language)
  // Exactly one of the two pointers is set; Field tests this one and otherwise follows the other
  // without a test.
  std::string CApp::*appField = nullptr;
  std::string NetSessionSettings::*netField = nullptr;
};

// With no default of its own, this setting keeps the language that LoadSettings has just read from
// the machine's key.
constexpr TextSetting kLanguageFile{"Language File", 15, nullptr, &CApp::languageFile};
constexpr TextSetting kPlayerName{"Player Name", 15, "PLAYER", nullptr, &NetSessionSettings::playerName};
constexpr TextSetting kSessionName{"Session Name", 259, "New Game", nullptr, &NetSessionSettings::sessionName};
constexpr TextSetting kPreferredProvider{"Preferred Provider", 259, "", nullptr, &NetSessionSettings::preferredProvider};
constexpr TextSetting kLastHostIp{"Last Host IP", 259, "255.255.255.255", nullptr, &NetSessionSettings::lastHostAddress};
constexpr TextSetting kHapsDirectory{"HAPS Directory", 255, "HAPS\\", &CApp::screenFolder};
constexpr TextSetting kOptionsFile{"Options File", 15, "Options", &CApp::optionsFile};
constexpr TextSetting kSaveGamePath{"SaveGame Path", 255, "Savegame\\", &CApp::saveGamePath};
constexpr TextSetting kPbemGamePath{"PBEMGame Path", 255, "PBEM\\", &CApp::mailGamePath};
constexpr TextSetting kGuiSetting{"GUIsetting", 15, "VTBITS", &CApp::interfaceBitmapSet};

// Returns the field itself, so LoadSettings can fill it through the reference and SaveSettings can
// read it without knowing which object owns it.
std::string& Field(const TextSetting& setting, CApp& app, CNetStage& net) {
  return setting.appField ? app.*setting.appField : net.*setting.netField;
}

constexpr const TextSetting* kTextReadOrder[] = {
    &kLanguageFile, &kPlayerName,  &kSessionName, &kPreferredProvider, &kLastHostIp,
    &kHapsDirectory, &kOptionsFile, &kSaveGamePath, &kPbemGamePath,     &kGuiSetting,
};

constexpr const TextSetting* kTextWriteOrder[] = {
    &kLanguageFile, &kPlayerName,   &kSessionName,  &kPreferredProvider, &kLastHostIp,
    &kSaveGamePath, &kPbemGamePath, &kOptionsFile,  &kHapsDirectory,     &kGuiSetting,
};

void LoadDword(CApp& app, const platform::SettingsKey& key, const DwordSetting& setting) {
  uint32_t value = setting.defaultValue;
  // A key that is not open and a value that is not there both leave the default in place, so every
  // listed setting ends up with a value.
  if (key.IsOpen()) value = key.ReadNumber(setting.name).value_or(value);
  if (setting.flagBit != 0) {
    // Only the lowest bit decides: a stored 3 switches the flag on and a stored 2 switches it off.
    app.SetFlag(setting.flagBit, (value & 1) != 0);
    return;
  }
  // The comparison is unsigned, so a value written as -1 counts as 4294967295 and passes a lower
  // bound.
  value = std::max(value, setting.lowerBound);
  if (setting.unsignedField) app.*setting.unsignedField = value;
  if (setting.signedField) app.*setting.signedField = static_cast<int32_t>(value);
}

// The reverse of LoadDword: a flag becomes 1 or 0, and a signed -1 becomes 4294967295, which the
// cast in LoadDword turns back into -1.
uint32_t StoredDword(const CApp& app, const DwordSetting& setting) {
  if (setting.flagBit != 0) return app.Flag(setting.flagBit) ? 1 : 0;
  if (setting.unsignedField) return app.*setting.unsignedField;
  return static_cast<uint32_t>(app.*setting.signedField);
}

}  // namespace

size_t CApp::ReadRegString(const char* valueName, std::string& destination, size_t maxChars, const char* def) {
  // The default is copied before the destination is cleared because it may point into the
  // destination itself: LoadSettings passes the field's own c_str() for the language file, and
  // clearing first would leave an empty default. A null default means there is none.
  const std::optional<std::string> fallback = def ? std::optional<std::string>(def) : std::nullopt;
  destination.clear();
  if (registryKey && registryKey->IsOpen()) {
    if (std::optional<std::string> stored = registryKey->ReadText(valueName)) {
      // Seven stored characters with a terminator at index 3 are cut to three. Without a
      // terminator find returns npos, the larger value, and the size stays as it is.
      stored->resize(std::min(stored->size(), stored->find('\0')));  // a text ends at its terminator
      // A text over the limit is refused whole, not shortened: a player name of 16 characters
      // against the limit of 15 leaves the destination empty, and the default PLAYER is used.
      if (stored->size() <= maxChars) destination = std::move(*stored);
    }
  }
  // An empty stored text is treated like a missing one, so a setting with a default cannot be kept
  // empty. The default is itself cut to the limit.
  if (destination.empty() && fallback) destination = fallback->substr(0, maxChars);
  // The length is 0 when neither the key nor the default gave a text.
  return destination.size();
}

void CApp::LoadSettings(const char* keyPath) {
  CNetStage& net = NetStage();

  platform::SettingsKey machineKey;
  // The result of opening is not needed: ReadRegString checks IsOpen and falls back to the
  // defaults given below.
  machineKey.Open(platform::SettingsKey::FileFor(platform::MachineConfigFolder(), keyPath));
  registryKey = &machineKey;
  // This value is the fallback for the user's own language setting, so the order is the user's
  // key, then the machine's, then LOCALEN. The machine's key must therefore be read first.
  ReadRegString("Language File", languageFile, 15, "LOCALEN");
  ReadRegString("VersionCode", versionCode, 31, "VT7-XX-XX");
  ReadRegString("UpdateAddress", updateAddress, 255, "");
  ReadRegString("LAN Search Address", net.localSearchAddress, 259, "255.255.255.255");
  machineKey.Close();

  platform::SettingsKey userKey;
  // Kept for the flag at the end; a missing user file is no error, as all settings then take their
  // defaults.
  const bool userKeyFound =
      userKey.Open(platform::SettingsKey::FileFor(platform::UserConfigFolder(), keyPath));
  registryKey = &userKey;
  for (const TextSetting* setting : kTextReadOrder) {
    std::string& field = Field(*setting, *this, net);
    // For a setting without a default this points into the field that ReadRegString is about to
    // overwrite; that method copies it first.
    const char* def = setting->defaultValue ? setting->defaultValue : field.c_str();
    ReadRegString(setting->name, field, setting->maxChars, def);
  }
  for (const DwordSetting* setting : kReadOrder) LoadDword(*this, userKey, *setting);
  // The key is a local object, so the member must not keep pointing at it after the return.
  // ReadRegString accepts a null key and then gives the default.
  registryKey = nullptr;
  // This flag records whether the user's file was opened; it is in neither table, so it is worked
  // out anew at each load and not stored.
  SetFlag(settings_bits::kUserKeyFound, userKeyFound);
}

ResultCode CApp::SaveSettings(const char* keyPath) {
  CNetStage& net = NetStage();
  platform::SettingsKey userKey;
  // Returns before registryKey is set, so a failed creation leaves the member unchanged.
  if (!userKey.Create(platform::SettingsKey::FileFor(platform::UserConfigFolder(), keyPath))) return kResultFail;
  registryKey = &userKey;
  for (const TextSetting* setting : kTextWriteOrder) {
    const std::string& value = Field(*setting, *this, net);
    // Cutting here keeps the text loadable: a path of 300 characters is written as its first 255,
    // while the full text would be refused at the next start and replaced by the default.
    userKey.WriteText(setting->name, std::string_view(value).substr(0, setting->maxChars));
  }
  for (const DwordSetting* setting : kWriteOrder) userKey.WriteNumber(setting->name, StoredDword(*this, *setting));
  // The single writes are not checked; the result of the flush decides what the caller is told.
  // The pointer to the local key is cleared in both cases.
  const bool written = userKey.Flush();
  registryKey = nullptr;
  return written ? kResultOk : kResultFail;
}
