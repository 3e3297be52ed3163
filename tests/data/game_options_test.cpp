// The options block and its file: the reset's defaults, one bit per flag key, a saved file that
// loads back equal, and a missing file that leaves the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/data_sections.h"
#include "data/game_options.h"
#include "data/schema_reader.h"
#include "platform/folders.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace game_options_test {

// The position in the list gives the bit, so entries in kWords cannot be moved or left out; a bit
// without a key keeps its place through a null key.
struct FlagKey {
  const char* key;
  bool on;  // set by the reset
};

// The flag keys of the four words, bit 0 upward; a null key stands for a bit without a key.
const std::vector<FlagKey> kWords[4] = {
    {{"tabstay:", false}, {"tabturnstay:", true}, {"sidescreens:", false}, {"minimapfloattop:", true},
     {"blistboxstyle:", false}, {"bigmaps:", false}, {"bunitcolor:", false}, {"bunitpcolor:", false},
     {"bnewsatbottom:", false}, {"bnewsheadonly:", false}, {"bnoconfirmturn:", false}, {"bspeeddouble:", false},
     {"bshowequipinlists:", false}, {"bshowmixedinlists:", true}, {"bshowallulistob:", true},
     {"bshowequipulistob:", true}, {"bfullzoom:", false}, {"bfullmapshow:", false}, {"bunithudon:", true},
     {"bunithudmulti:", true}, {"bunithudcenter:", true}, {"bunithudnozoom:", true}, {"bunithudpcolor:", true},
     {"bunithudssize:", true}, {"bunithudthinbar:", false}, {"bunitnozoom:", true}, {"bunitdiscon:", true},
     {"bunittoponly:", false}, {"buniteffecton:", true}, {"bunitallpath:", false}, {"bdistancehexes:", false},
     {"bunithudflag:", true}},
    {{"buiresetubuilddef:", false}, {"buishowspecsliders:", false}, {"buiprogbarstyle:", false},
     {"bchatpname:", false}, {"chatplayercol:", false}, {"ovshowgrid:", false}, {"ovshowborders:", true},
     {"ovshowresources:", false}, {"ovshowsupply:", false}, {"ovshowloyalty:", false}, {"ovshowownership:", false},
     {"ovshowlos:", true}, {"ovshowhighground:", false}, {"ovshowwater:", false}, {"ovshowmunitions:", false},
     {"ovshowweather:", false}, {"ovshowgrounddef:", false}, {"ovshowclosecombat:", false},
     {"ovshowrangecircle:", false}, {"ovshowrangeline:", false}, {"ovshowcitynames:", true},
     {"ovshowupgrades:", true}, {"ovshowunits:", true}, {"mapnoedgerot:", false}, {"bautomappitch:", true},
     {"bmouseptzoom:", true}, {"ovshowgridnolos:", false}, {"ovshowtagsset:", false}, {"bmapshowugsmall:", false},
     {"ovshowgarrisons:", false}, {"ovshowcurrbord:", false}, {"ovshowhotspots:", true}},
    {{"bautoselstack:", false}, {"bautoselrband:", true}, {"bautoselsingle:", false}, {"bunitorderdef:", false},
     {"brevwheelzoom:", false}, {"brevmousebuts:", true}, {"brevmapdrag:", false}, {"brevmousesecbuts:", false},
     {"bclicklmaptab:", false}, {"bclickrmaptab:", false}, {"bclickrmenu:", true}, {"bmapautopanel2:", true},
     {"bmapkeepopen:", true}, {"bspacecentre:", false}, {"bspacepanels:", true}, {"bshowprevpane:", true},
     {"bpanelslide:", false}, {"b24hformat:", false}, {"dayannual:", true}, {"bautopicknext:", false},
     {"bautodeployset:", true}, {"bcontinuousset:", true}, {"bsoundmute:", false}, {"bmusicmute:", false},
     {"bsoundmuteui:", false}, {"bsoundmutestatus:", false}, {"bsoundmuteemail:", false},
     {"bsoundmutenews:", false}, {"bsoundmutevoice:", false}, {"bsoundmuteshot:", false},
     {"bsoundmutemove:", false}, {"bsoundmutechat:", false}},
    {{nullptr, false}, {"outlogdef:", false}, {"statlinetooltips:", false}, {"bmuteminimize:", false},
     {"bmuteuserswitch:", true}, {nullptr, false}, {"fastturn:", true}, {"syncpause:", true},
     {"nomplayautosave:", false}, {"bfilterunits:", false}, {"bfilterunitsunres:", false},
     {"bfilterunitsviewfav:", false}, {"bfilterunitsviewrep:", false}, {"bfilterunitsviewexclude:", false},
     {"bfilterunitsviewobsol:", false}, {"bfiltershownbc:", false}, {"bemaildelonreply:", false},
     {"brepeatplace:", true}, {"bnotipshow:", false}, {"bshowmapettemtpy:", false}, {"bshowmapettzoomout:", true},
     {"bshowmapettextended:", false}, {"bdippopdclick:", true}, {"bformationmoveshift:", true},
     {"bbattlegroupten:", false}, {"breversename:", false}, {"bpauseonevent:", false},
     {"bformationmovespeed:", false}, {nullptr, false}, {"bextemails:", false}, {"bextbgett:", true},
     {"bomneffectoff:", false}},
};

GameOptions ReadOptionsText(const std::string& text) {
  GameOptions options;
  SectionRegistry registry;
  // The options are registered alone, and the registry is filled before the catalogue is made from
  // it.
  RegisterDataSections(registry, {.options = &options});
  SectionCatalogue sections(registry);
  CDataReader reader;
  reader.OpenText(text);
  // Reading starts in the options section by its slot, so the text can consist of bare key lines
  // without a &&OPTIONS header. Keys that are not in the text leave the defaults that the record
  // was built with.
  CSchemaReader(reader, sections, section_slot::kOptions).ReadFile();
  return options;
}

class OptionsFile : public testing::Test {
 protected:
  // XDG_DATA_HOME decides where the user's game folder lies on Linux. Pointing it at the temporary
  // folder keeps the tests away from real options. folder_ must stay declared before dataHome_,
  // which takes its path.
  OptionsFile() : dataHome_("XDG_DATA_HOME", folder_.path().c_str()) {}

  TempFolder folder_;
  ScopedEnvironment dataHome_;
};

TEST(GameOptionsBlock, TheResetGivesTheDefaultsOfEveryKey) {
  GameOptions options;
  // The fields spoiled here are of different kinds, flag words, a number, an array's last entry,
  // the state word and a text, so a reset that forgets one of them shows up in the comparison.
  options.flagWords.fill(0);
  options.popupAlpha = 1;
  options.volumes[15] = 3.0f;
  options.flagWordAfter = 0x400000;
  options.shortText = "mine";
  ResetGameOptions(options);
  EXPECT_EQ(options, GameOptions{});

  // The words are worked out from the table first and then compared with fixed numbers below, so a
  // mistake in the table and one in the reset cannot hide each other. In word 0, bits 1 and 3 give
  // the last digit A, and bits 13 to 15 give the E.
  for (int word = 0; word < 4; ++word) {
    uint32_t expected = 0;
    for (size_t bit = 0; bit < kWords[word].size(); ++bit)
      if (kWords[word][bit].on) expected |= 1u << bit;
    EXPECT_EQ(options.flagWords[static_cast<size_t>(word)], expected) << "word " << word;
  }
  EXPECT_EQ(options.flagWords, (std::array<uint32_t, 4>{0x96FCE00A, 0x83700840, 0x0034DC22, 0x40D200D0}));
  EXPECT_EQ(options.minimapButtons, 74);
  EXPECT_EQ(options.optionColors[3], 0xC800FF00u);
  EXPECT_EQ(options.playerColors[0], 0xFF646464u);
  // Entry 33 is entry 1 of the second round, since 33 - 32 = 1.
  EXPECT_EQ(options.playerColors[33], 0xFF0064FFu);  // 32 colours repeated
  EXPECT_EQ(options.fontStyles[4], 72);
  EXPECT_FLOAT_EQ(options.zoomValues[13], 1.4f);
  EXPECT_EQ(options.opDelaysMs[5], 10000u);
  EXPECT_EQ(options.emailFilterMask, 31u);
  EXPECT_EQ(options.turnLength, 1440);
  EXPECT_EQ(options.aiStance, 2);
  EXPECT_FLOAT_EQ(options.volumes[10], 0.2f);
  EXPECT_EQ(options.speedRateSlices[6], 2000);
  EXPECT_EQ(options.flagWordAfter, 0u);
  // Ties the named constant to the table, where "bmuteuserswitch:" is on by default.
  EXPECT_EQ(options.flagWords[3] & GameOptions::kMuteUserSwitchBit, GameOptions::kMuteUserSwitchBit);
}

TEST(GameOptionsBlock, EachFlagKeySetsOrClearsExactlyItsBit) {
  const GameOptions defaults;
  for (size_t word = 0; word < 4; ++word) {
    for (size_t bit = 0; bit < kWords[word].size(); ++bit) {
      const FlagKey& flag = kWords[word][bit];
      // A bit without a key cannot be reached from a text, so there is nothing to flip.
      if (flag.key == nullptr) continue;
      SCOPED_TRACE(flag.key);
      // Each key flips its bit away from its default.
      const GameOptions read = ReadOptionsText(std::string(flag.key) + (flag.on ? " 0" : " 1") + "\r\n");
      std::array<uint32_t, 4> expected = defaults.flagWords;
      // The whole set of words is compared, so a key that also touched a neighbour or the same bit
      // of another word would fail. For "bsoundmute:" bit 22 of word 2 goes from off to on, and
      // 0x0034DC22 becomes 0x0074DC22.
      expected[word] ^= 1u << bit;
      EXPECT_EQ(read.flagWords, expected);
    }
  }
}

TEST(GameOptionsBlock, KeysWithoutTheirColonAndTheHeaderLineAreIgnored) {
  // The colon is part of the key, so "bsoundmute 1" names no known key and is passed over. The
  // header's own number must not end up in a field either.
  const GameOptions read = ReadOptionsText("&&OPTIONS\t0, \r\nbsoundmute 1\r\npopupalpha 7\r\n");
  EXPECT_EQ(read, GameOptions{});
}

TEST_F(OptionsFile, SavedOptionsLoadBackEqual) {
  GameOptions saved;
  // The words mix full, empty and scattered patterns, and the values below favour the last entry
  // of an array, so a list that is written or read one entry short does not come back equal.
  saved.flagWords = {0x12345678, 0xFFFFFFFF, 0, 0x80000002};
  saved.popupAlpha = 200;
  saved.optionColors[19] = 0x01020304;
  saved.playerColors[255] = 0xDEADBEEF;
  saved.fontStyles[7] = -3;
  saved.zoomValues[0] = 0.125f;
  saved.mapPitchMax = 12.5f;
  // This delay is above the largest signed 32-bit value, so it comes back whole only if it stays
  // unsigned on both ways.
  saved.opDelaysMs[7] = 4000000000u;
  saved.useCurrency = {1, 2, 3, 255};
  saved.saveGameLocation = 1;
  saved.emailDelDays = 9;
  saved.reserveLimit = 4;
  saved.volumes[15] = 0.75f;
  saved.speedRateSlices[0] = -1;
  ASSERT_EQ(SaveOptionsFile(saved, "Options"), kResultOk);

  GameOptions loaded;
  loaded.flagWordAfter = 0x400000;  // run-time state does not come from the file
  EXPECT_EQ(LoadOptionsFile(loaded, "Options"), kResultOk);
  // Bits without a key are not in the file either.
  saved.flagWords[3] = (saved.flagWords[3] & ~(1u | 1u << 5 | 1u << 28)) | (GameOptions{}.flagWords[3] & (1u | 1u << 5 | 1u << 28));
  // Bits 0, 5 and 28 of the last word have no key. The line above puts their defaults into the
  // expectation, because loading starts from the defaults and the file cannot change those bits.
  EXPECT_EQ(loaded, saved);

  const std::string text = TempFolder::Read(platform::UserGameFolder() / "Options.INI");
  // rfind with position 0 can match just at the start, so this checks how the file begins. The
  // first key gives 0 because bit 0 of 0x12345678 is off.
  EXPECT_EQ(text.rfind("&&OPTIONS\t0, \r\ntabstay:\t0, \r\n", 0), 0u) << text.substr(0, 80);
  // The delays are written in hexadecimal; the first one kept its default of 250, which is 0xFA.
  EXPECT_NE(text.find("opdelaysms:\t0xFA, "), std::string::npos);
}

TEST_F(OptionsFile, AMissingOrEmptyFileLeavesTheDefaults) {
  GameOptions options;
  // The changed value shows that loading resets the record first: without a file the result is the
  // defaults, not what the record held before, and the call still reports success.
  options.popupAlpha = 3;
  EXPECT_EQ(LoadOptionsFile(options, "Absent"), kResultOk);
  EXPECT_EQ(options, GameOptions{});

  // These three bytes are what the writer's Close adds at the end, so the file stands for a saved
  // one without content. The explicit length keeps the NUL in it.
  folder_.Write("Vantrell Kelvane/Empty.INI", std::string_view("\r\n\0", 3));
  options.popupAlpha = 3;
  EXPECT_EQ(LoadOptionsFile(options, "Empty"), kResultOk);
  EXPECT_EQ(options, GameOptions{});

  // A file with a single key is valid: that key is taken and the rest stays at the defaults.
  folder_.Write("Vantrell Kelvane/Mute.INI", "bsoundmute: 1\r\n");
  LoadOptionsFile(options, "Mute");
  GameOptions expected;
  expected.flagWords[2] |= 1u << 22;
  EXPECT_EQ(options, expected);
}

}  // namespace game_options_test
