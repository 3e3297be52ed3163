/*
 * Checks how settings are loaded from two key files, a machine-wide one and the user's, and how
 * they are saved to the user's. The tests prepare key files, call LoadSettings or SaveSettings
 * with one key path, and compare the fields of CApp and of the global network object, which
 * receives the player, session and address values. The fixture points both config folders into a
 * temporary folder and puts the network settings back afterwards. Several tests load into a
 * scrambled object, so that a field the load leaves alone shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/app_settings.h"
#include "app/subsystem_shell_services.h"
#include "data/table_file.h"
#include "net/net_stage.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace registry_settings_test {

constexpr const char* kKeyPath = "Software\\Quenmoor\\Vantrell Kelvane";
namespace bits = settings_bits;

// Every flag whose default is on.
constexpr uint32_t kDefaultFlags = bits::kNocutscene | bits::kNonumanim | bits::kNoswoosh | bits::kNosndpribufinit |
                                   bits::kVTBitshires | bits::kTbitshires | bits::kUbitshires | bits::kUnitbitshires |
                                   bits::kLoadingbitshires | bits::kMaptilehires | bits::kMapbasehires |
                                   bits::kBackbufvidmem | bits::kMinimapbasevidmem | bits::kUseAlwaysdraw |
                                   bits::kSoundSimAllow | bits::kSoundCLPriority | bits::kUseMSS |
                                   bits::kNobackgroundsound;
// Bits that no registry value sets.
constexpr uint32_t kUnstoredBits = (1u << 26) | (1u << 29) | (1u << 30) | (1u << 31);

// An application object whose every field differs from its default.
CApp Scrambled() {
  // The flags are the exact complement of the defaults: flags that default to on are off here and
  // all other bits are on, kUserKeyFound among them. Loading therefore has to clear bits as well
  // as set them.
  CApp app;
  app.settingsFlags = 0xFFFFFFFFu & ~kDefaultFlags;
  app.displayWidth = app.displayHeight = app.bitsPerPixel = app.adapterNumber = 77;
  app.refreshRate = app.antialiasLevel = app.depthBits = 77;
  app.mapDetailLevel = app.mapTilesLow = app.mapTilesHigh = app.simultaneousSounds = 77;
  app.soundMinOverlap = app.tickReportInterval = app.simulationSleep = app.skipSleep = app.timerPeriod = 77;
  app.languageFile = app.optionsFile = app.saveGamePath = app.mailGamePath = "scrambled";
  app.screenFolder = app.interfaceBitmapSet = app.versionCode = app.updateAddress = "scrambled";
  return app;
}

// Points the machine-wide and the user's settings folders at temporary folders.
class RegistrySettings : public testing::Test {
 protected:
  RegistrySettings() : savedNet_(NetStage()) {}
  // The cast selects the NetSessionSettings base part, so the assignment puts back the names and
  // addresses that loading writes and leaves the rest of the network object as it is.
  ~RegistrySettings() override { static_cast<NetSessionSettings&>(NetStage()) = savedNet_; }

  static std::filesystem::path UserFile() {
    return platform::SettingsKey::FileFor(platform::UserConfigFolder(), kKeyPath);
  }
  static std::filesystem::path MachineFile() {
    return platform::SettingsKey::FileFor(platform::MachineConfigFolder(), kKeyPath);
  }
  // A key file holding the values that `fill` writes.
  template <typename Fill>
  static void WriteKey(const std::filesystem::path& file, Fill fill) {
    // Goes through SettingsKey, so the file has the format that loading expects. The ASSERT macros
    // need a function returning void, and a failure leaves this helper, not the calling test.
    platform::SettingsKey key;
    ASSERT_TRUE(key.Create(file));
    fill(key);
    ASSERT_TRUE(key.Flush());
  }
  // Writes raw bytes without SettingsKey, for malformed contents. The folder is made first because
  // an ofstream does not create one, and the unnamed stream is closed at the end of its statement,
  // before the test loads the file.
  static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    ASSERT_TRUE(platform::CreateFolders(file.parent_path()));
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // Must stay declared before the two environment members: members are built in declaration order,
  // and their initialisers read its path. It is also destroyed after them.
  TempFolder folder_;

 private:
  ScopedEnvironment userConfig_{"XDG_CONFIG_HOME", (folder_.path() / "user").c_str()};
  ScopedEnvironment machineConfig_{"VT_MACHINE_CONFIG_DIR", (folder_.path() / "machine").c_str()};
  NetSessionSettings savedNet_;
};

void ExpectDefaults(const CApp& app) {
  // Loading leaves bits 26, 29, 30 and 31 as it found them, so the expected word is the defaults
  // plus whichever of those bits Scrambled() had on.
  EXPECT_EQ(app.settingsFlags, kDefaultFlags | (kUnstoredBits & Scrambled().settingsFlags));
  EXPECT_EQ(app.displayWidth, 0);
  EXPECT_EQ(app.displayHeight, 0);
  EXPECT_EQ(app.bitsPerPixel, 32);
  EXPECT_EQ(app.adapterNumber, 0);
  EXPECT_EQ(app.refreshRate, 0);
  EXPECT_EQ(app.antialiasLevel, 0);
  EXPECT_EQ(app.depthBits, 24);
  EXPECT_EQ(app.mapDetailLevel, 1u);
  EXPECT_EQ(app.mapTilesLow, 16u);
  EXPECT_EQ(app.mapTilesHigh, 32u);
  EXPECT_EQ(app.simultaneousSounds, 1u);
  EXPECT_EQ(app.soundMinOverlap, 100u);
  EXPECT_EQ(app.tickReportInterval, 15u);
  EXPECT_EQ(app.simulationSleep, 5u);
  EXPECT_EQ(app.skipSleep, 0u);
  EXPECT_EQ(app.timerPeriod, 0u);
  EXPECT_EQ(app.languageFile, "LOCALEN");
  EXPECT_EQ(app.versionCode, "VT7-XX-XX");
  EXPECT_EQ(app.updateAddress, "");  // updates are off until an address is configured
  EXPECT_EQ(app.optionsFile, "Options");
  EXPECT_EQ(app.saveGamePath, "Savegame\\");
  EXPECT_EQ(app.mailGamePath, "PBEM\\");
  EXPECT_EQ(app.screenFolder, "HAPS\\");
  EXPECT_EQ(app.interfaceBitmapSet, "VTBITS");
  EXPECT_EQ(NetStage().playerName, "PLAYER");
  EXPECT_EQ(NetStage().sessionName, "New Game");
  EXPECT_EQ(NetStage().preferredProvider, "");
  EXPECT_EQ(NetStage().lastHostAddress, "255.255.255.255");
  EXPECT_EQ(app.registryKey, nullptr);
}

TEST_F(RegistrySettings, MissingKeysGiveEveryDefault) {
  CApp app = Scrambled();
  NetStage().playerName = "scrambled";
  app.LoadSettings(kKeyPath);
  ExpectDefaults(app);
  EXPECT_FALSE(app.Flag(bits::kUserKeyFound));
}

TEST_F(RegistrySettings, CorruptKeysAreNotTrusted) {
  WriteBytes(MachineFile(), "VTSETTINGS 1\ntext \"Language File\" \"LOCALDE");
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end and leave the file empty.
  WriteBytes(UserFile(), std::string("\x00\xff garbage\n", 11));
  CApp app = Scrambled();
  app.LoadSettings(kKeyPath);
  ExpectDefaults(app);
  EXPECT_FALSE(app.Flag(bits::kUserKeyFound));
}

TEST_F(RegistrySettings, OneBadLineCostsOnlyItsOwnValueAndTheFileIsKeptBeforeItIsWritten) {
  const std::string userText =
      "VTSETTINGS 1\nnumber \"Gamerezx\" 1280 // wide\nnumber \"Gamerezy\" 960\ntext \"Player Name\" \"Bob\"\n";
  WriteBytes(UserFile(), userText);
  CApp app = Scrambled();
  testing::internal::CaptureStderr();
  app.LoadSettings(kKeyPath);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 2 cannot be read"), std::string::npos);
  EXPECT_TRUE(app.Flag(bits::kUserKeyFound));
  EXPECT_EQ(app.displayWidth, 0);  // its default
  EXPECT_EQ(app.displayHeight, 960);
  EXPECT_EQ(NetStage().playerName, "Bob");

  testing::internal::CaptureStderr();
  EXPECT_EQ(app.SaveSettings(kKeyPath), kResultOk);
  testing::internal::GetCapturedStderr();
  // The += operator appends to the file name without a separator, so the kept file lies beside the
  // key with .bad at its end. It holds the earlier text byte for byte, including the line that
  // could not be read.
  std::filesystem::path kept = UserFile();
  kept += ".bad";
  EXPECT_EQ(TempFolder::Read(kept), userText);
  platform::SettingsKey saved;
  ASSERT_TRUE(saved.Open(UserFile()));
  EXPECT_EQ(saved.ReadNumber("Gamerezy"), 960u);
  EXPECT_FALSE(saved.Damaged());
}

TEST_F(RegistrySettings, APartialUserKeyTakesItsValuesWithBoundsAndOnlyBitZeroOfFlags) {
  WriteKey(UserFile(), [](platform::SettingsKey& key) {
    // Loading raises a stored 0 to 1 for the first three values. SysACKSlices shows it most
    // clearly: its default is 15, so the 1 expected below can come from the bound alone.
    key.WriteNumber("SysACKSlices", 0);
    key.WriteNumber("MapHDLevel", 0);
    key.WriteNumber("SoundSimDef", 0);
    key.WriteNumber("SoundMinOverlap", 0);  // no bound
    key.WriteNumber("Gamerezx", 1280);
    key.WriteNumber("Gamerezaa", 0xFFFFFFFFu);
    key.WriteNumber("Nocutscene", 2);   // bit 0 clear: off
    key.WriteNumber("UseWindowed", 3);  // bit 0 set: on
    key.WriteNumber("Backbufvidmem", 0);  // the name bit 14 is written under, not read from
    key.WriteText("Gamerezy", "768");     // not a number: the default
    key.WriteText("Player Name", "Bob");
    key.WriteText("Session Name", "");                   // empty: the default
    key.WriteText("Options File", "SixteenCharsLong");  // longer than 15: the default
    key.WriteNumber("HAPS Directory", 5);               // not a text: the default
    key.WriteText("VersionCode", "VT7-99-99");          // read from the machine key only
    key.WriteText("UpdateAddress", "https://user.example/");  // likewise
    key.WriteText("LAN Search Address", "10.9.9.255");        // likewise
  });
  CApp app = Scrambled();
  app.LoadSettings(kKeyPath);

  EXPECT_TRUE(app.Flag(bits::kUserKeyFound));
  EXPECT_EQ(app.tickReportInterval, 1u);
  EXPECT_EQ(app.mapDetailLevel, 1u);
  EXPECT_EQ(app.simultaneousSounds, 1u);
  EXPECT_EQ(app.soundMinOverlap, 0u);
  EXPECT_EQ(app.displayWidth, 1280);
  EXPECT_EQ(app.antialiasLevel, -1);
  EXPECT_EQ(app.displayHeight, 0);
  // Both flags end up opposite to their defaults: 2 is binary 10 and turns off a flag that is on
  // by default, while 3 is binary 11 and turns on one that is off.
  EXPECT_FALSE(app.Flag(bits::kNocutscene));
  EXPECT_TRUE(app.Flag(bits::kUseWindowed));
  EXPECT_TRUE(app.Flag(bits::kBackbufvidmem));
  EXPECT_TRUE(app.Flag(bits::kNonumanim));
  EXPECT_EQ(NetStage().playerName, "Bob");
  EXPECT_EQ(NetStage().sessionName, "New Game");
  EXPECT_EQ(app.optionsFile, "Options");
  EXPECT_EQ(app.screenFolder, "HAPS\\");
  EXPECT_EQ(app.versionCode, "VT7-XX-XX");
  EXPECT_EQ(app.updateAddress, "");
  EXPECT_EQ(NetStage().localSearchAddress, "255.255.255.255");
  EXPECT_EQ(app.bitsPerPixel, 32);
}

TEST_F(RegistrySettings, TheMachineLanguageIsTheDefaultOfTheUsersLanguage) {
  WriteKey(MachineFile(), [](platform::SettingsKey& key) {
    key.WriteText("Language File", "LOCALDE");
    key.WriteText("VersionCode", "VT7-01-02");
    key.WriteText("UpdateAddress", "https://updates.example/vt/");
    key.WriteText("LAN Search Address", "192.168.7.255");  // the machine's network, where games are looked for
    key.WriteText("Player Name", "Machine");               // the user's values come from the user's key only
  });
  CApp app;
  app.LoadSettings(kKeyPath);
  EXPECT_EQ(app.languageFile, "LOCALDE");
  EXPECT_EQ(app.versionCode, "VT7-01-02");
  EXPECT_EQ(app.updateAddress, "https://updates.example/vt/");
  EXPECT_EQ(NetStage().localSearchAddress, "192.168.7.255");
  EXPECT_EQ(NetStage().playerName, "PLAYER");

  // Now both keys name a language. The second load on the same object takes the user's LOCALFR;
  // the machine's LOCALDE is a fallback for a user key without one.
  WriteKey(UserFile(), [](platform::SettingsKey& key) { key.WriteText("Language File", "LOCALFR"); });
  app.LoadSettings(kKeyPath);
  EXPECT_EQ(app.languageFile, "LOCALFR");
}

TEST_F(RegistrySettings, TheProgramReadsLocalisedDataFilesInTheLanguageOfItsSettings) {
  WriteKey(UserFile(), [](platform::SettingsKey& key) { key.WriteText("Language File", "LOCALDE"); });
  // Loading through the shell services also changes the data language, so the global application
  // object and the language are both kept here and put back at the end. A failed EXPECT does not
  // leave the test, so the restoring lines still run.
  const CApp programSettings = App();
  const std::string language = DataLanguage();
  SubsystemShellServices services;
  services.LoadSettings(kKeyPath);
  EXPECT_EQ(DataLanguage(), "LOCALDE");
  EXPECT_EQ(LocalizedFolder("FONTS\\"), "Localize\\LOCALDE\\FONTS\\");
  App() = programSettings;
  SetDataLanguage(language);
}

TEST_F(RegistrySettings, SavedSettingsLoadBackEqual) {
  CApp saved = Scrambled();
  // Sets the odd bits from 1 to 27, so flags that are on and off alternate. Bits 26, 29, 30 and 31
  // stay clear because no registry value could carry them over to the loaded object.
  saved.settingsFlags = 0x0AAAAAAAu & ~(1u << 26);
  saved.SetFlag(bits::kBackbufvidmem, false);
  // Saving leaves the version code out, so it must equal the default for the comparison after
  // loading to hold.
  saved.versionCode = "VT7-XX-XX";
  saved.mapDetailLevel = saved.simultaneousSounds = saved.tickReportInterval = 3;
  saved.displayWidth = -5;
  NetStage().playerName = "TwentyCharacterName!";  // cut to 15
  NetStage().sessionName = "Session, \"quoted\"";
  NetStage().preferredProvider = "TCP/IP";
  NetStage().lastHostAddress = "10.0.0.2";
  ASSERT_EQ(saved.SaveSettings(kKeyPath), kResultOk);
  EXPECT_EQ(saved.registryKey, nullptr);

  platform::SettingsKey file;
  ASSERT_TRUE(file.Open(UserFile()));
  EXPECT_EQ(file.ReadNumber("Backbufvidmem"), 0u);
  EXPECT_EQ(file.ReadNumber("Backbufhires"), std::nullopt);
  EXPECT_EQ(file.ReadText("VersionCode"), std::nullopt);
  EXPECT_EQ(file.ReadText("UpdateAddress"), std::nullopt);
  EXPECT_EQ(file.ReadText("LAN Search Address"), std::nullopt);  // the machine's, never the user's
  EXPECT_EQ(file.ReadText("Language File"), "scrambled");
  EXPECT_EQ(file.ReadNumber("Nocutscene"), 1u);
  EXPECT_EQ(file.ReadNumber("Nonumanim"), 0u);

  // Wipes the names and addresses from the global network object, so the values checked at the end
  // can come from the file alone.
  static_cast<NetSessionSettings&>(NetStage()) = NetSessionSettings{};
  CApp loaded;
  loaded.LoadSettings(kKeyPath);
  // Two bits may differ from what was saved. kUserKeyFound is set by loading because the file
  // exists, and kBackbufvidmem, saved as 0 under a name that loading does not read, returns to its
  // default of on.
  EXPECT_EQ(loaded.settingsFlags, saved.settingsFlags | bits::kUserKeyFound | bits::kBackbufvidmem);
  EXPECT_EQ(loaded.displayWidth, saved.displayWidth);
  EXPECT_EQ(loaded.displayHeight, saved.displayHeight);
  EXPECT_EQ(loaded.bitsPerPixel, saved.bitsPerPixel);
  EXPECT_EQ(loaded.adapterNumber, saved.adapterNumber);
  EXPECT_EQ(loaded.refreshRate, saved.refreshRate);
  EXPECT_EQ(loaded.antialiasLevel, saved.antialiasLevel);
  EXPECT_EQ(loaded.depthBits, saved.depthBits);
  EXPECT_EQ(loaded.mapDetailLevel, saved.mapDetailLevel);
  EXPECT_EQ(loaded.mapTilesLow, saved.mapTilesLow);
  EXPECT_EQ(loaded.mapTilesHigh, saved.mapTilesHigh);
  EXPECT_EQ(loaded.simultaneousSounds, saved.simultaneousSounds);
  EXPECT_EQ(loaded.soundMinOverlap, saved.soundMinOverlap);
  EXPECT_EQ(loaded.tickReportInterval, saved.tickReportInterval);
  EXPECT_EQ(loaded.simulationSleep, saved.simulationSleep);
  EXPECT_EQ(loaded.skipSleep, saved.skipSleep);
  EXPECT_EQ(loaded.timerPeriod, saved.timerPeriod);
  EXPECT_EQ(loaded.languageFile, saved.languageFile);
  EXPECT_EQ(loaded.versionCode, saved.versionCode);
  EXPECT_EQ(loaded.optionsFile, saved.optionsFile);
  EXPECT_EQ(loaded.saveGamePath, saved.saveGamePath);
  EXPECT_EQ(loaded.mailGamePath, saved.mailGamePath);
  EXPECT_EQ(loaded.screenFolder, saved.screenFolder);
  EXPECT_EQ(loaded.interfaceBitmapSet, saved.interfaceBitmapSet);
  EXPECT_EQ(NetStage().playerName, "TwentyCharacter");
  EXPECT_EQ(NetStage().sessionName, "Session, \"quoted\"");
  EXPECT_EQ(NetStage().preferredProvider, "TCP/IP");
  EXPECT_EQ(NetStage().lastHostAddress, "10.0.0.2");
}

TEST_F(RegistrySettings, ASaveThatCannotBeWrittenFails) {
  // An ordinary file stands where the config folder should be. No folder can be made below it, so
  // the save fails whatever rights the test runs with.
  WriteBytes(folder_.path() / "not-a-folder", "file");
  setenv("XDG_CONFIG_HOME", (folder_.path() / "not-a-folder").c_str(), 1);
  CApp app;
  EXPECT_EQ(app.SaveSettings(kKeyPath), kResultFail);
  EXPECT_EQ(app.registryKey, nullptr);
}

}  // namespace registry_settings_test
