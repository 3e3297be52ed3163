#pragma once
// The settings of the game session: the rules that every peer plays by, sent to the peers as the
// body of network message 0x20003 and kept in saved games (the stored record, 168 bytes), followed
// by the scenario part that the scenario file's "GMC" keys fill and that stays on this machine.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The program version (7.3.7), and as the session record carries it: major << 16 | minor << 8 | build.
inline constexpr uint32_t kProgramVersionMajor = 7;
inline constexpr uint32_t kProgramVersionMinor = 3;
inline constexpr uint32_t kProgramVersionBuild = 7;
inline constexpr uint32_t kSessionProgramVersion =
    kProgramVersionMajor << 16 | kProgramVersionMinor << 8 | kProgramVersionBuild;

inline constexpr uint32_t kSessionSettingsMessage = 0x20003;
// The ticks between the posting of a game command and its due tick that a session starts with: long
// enough for a command to reach every peer before any of them runs it.
inline constexpr uint32_t kDefaultTickWindow = 25;

// Bits of SessionSettingsRecord::optionFlags ("GMC" word A).
namespace session_options {
inline constexpr uint32_t kFogOfWar = 0x1;           // "fogofwar:": limited sighting
inline constexpr uint32_t kGameSpeedLock = 0x2;      // "gamespeedlock:"
inline constexpr uint32_t kTeamPlay = 0x4;           // "teamplay:"
inline constexpr uint32_t kNoRangeMult = 0x8;        // "norangemult:"
inline constexpr uint32_t kAdvFogOfWar = 0x10;       // "advfogofwar:"
inline constexpr uint32_t kNoMisRangeMult = 0x20;    // "nomisrangemult:"
inline constexpr uint32_t kCheatsAllowed = 0x40;     // cleared when a scenario is set up
inline constexpr uint32_t kRegionEquip = 0x80;       // "regionequip:"
inline constexpr uint32_t kNoSpotRangeMult = 0x100;  // "nospotrangemult:"
inline constexpr uint32_t kNoCapitalMove = 0x200;    // "nocapitalmove:"
inline constexpr uint32_t kLimitDarEffect = 0x400;   // "limitdareffect:"
inline constexpr uint32_t kLimitMarEffect = 0x800;   // "limitmareffect:"
inline constexpr uint32_t kWmInvolve = 0x1000;       // "wminvolve:"
inline constexpr uint32_t kWmdUse = 0x2000;          // "wmduse:"
inline constexpr uint32_t kFastBuild = 0x4000;       // "fastbuild:"
inline constexpr uint32_t kGovChoice = 0x8000;       // "govchoice:"
inline constexpr uint32_t kOnlyHostSpeed = 0x10000;  // "onlyhostspeed:"
inline constexpr uint32_t kTbClockType = 0x20000;    // "tbclocktype:"
inline constexpr uint32_t kElimObserve = 0x40000;    // "elimobserve:"
inline constexpr uint32_t kGroupLoyaltyMerge = 0x80000;    // "grouployaltymerge:"
inline constexpr uint32_t kGroupResearchMerge = 0x100000;  // "groupresearchmerge:"
inline constexpr uint32_t kMissileNoLimit = 0x200000;      // "missilenolimit:"
inline constexpr uint32_t kAlliedVictory = 0x400000;       // "alliedvictory:"
inline constexpr uint32_t kRestrictTechTrade = 0x800000;   // "restricttechtrade:"
inline constexpr uint32_t kLockSpLoad = 0x1000000;         // "lockspload:"
inline constexpr uint32_t kLimitInScenario = 0x40000000;   // "limitinscenario:"
inline constexpr uint32_t kHotRelations = 0x80000000;      // "hotrelations:"
}  // namespace session_options

// Bits of SessionSettingsRecord::setupFlags ("GMC" word B).
namespace session_setup {
inline constexpr uint32_t kDebtFree = 0x1;           // "debtfree:"
inline constexpr uint32_t kNoUnits = 0x2;            // "nounits:"
inline constexpr uint32_t kRegionFallUnitDie = 0x4;  // "regionfallunitdie:"
inline constexpr uint32_t kThirdPartyRel = 0x8;      // "thirdpartyrel:": world ripple of treaty changes
inline constexpr uint32_t kUnExpulsion = 0x10;       // "unexpulsion:": expulsion from membership allowed
inline constexpr uint32_t kDipUnitReal = 0x20;       // "dipunitreal:"
inline constexpr uint32_t kNoElecSale = 0x40;        // "noelecsale:"
}  // namespace session_setup

// Bits of SessionSettings::scenarioFlags ("GMC" word C).
namespace scenario_flags {
inline constexpr uint32_t kCampaignStart = 0x1;  // "campaignstart:"
inline constexpr uint32_t kMapMission = 0x2;     // "mapmission:"
inline constexpr uint32_t kOldFormat = 0x4;      // "oldformat:"
inline constexpr uint32_t kBuildCache = 0x8;     // build the scenario cache
}  // namespace scenario_flags

struct SessionSettingsRecord {
  uint32_t messageId;        // 0: 0x20003
  uint32_t messageSize;      // 4: 168
  uint32_t tickWindow;       // 8: command delay in ticks
  uint32_t sessionKind;      // 12: 0 single player, 1 hot seat, 2 network
  uint32_t turnType;         // 16
  uint8_t mapMusic;          // 20: "mapmusic:"
  uint8_t victoryType;       // 21: "svictorycond:"
  uint8_t difficulty[3];     // 22: "difficulty:": difficulty, economy level, AI activity
  uint8_t resources;         // 25: "resources:", production level
  uint8_t gameLength;        // 26: "gamelength:" in months; 255 = until the victory date
  uint8_t techTreeDefault;   // 27: "techtreedefault:"
  uint32_t optionFlags;      // 28: session_options ("GMC" word A)
  uint32_t setupFlags;       // 32: session_setup ("GMC" word B)
  int32_t startYear;         // 36: "startyear:"
  uint8_t reserved40[4];
  uint32_t word44;           // 44
  int32_t turnLength;        // 48: "turnlength:", ticks
  int32_t turnTimer;         // 52
  int32_t startupTimer;      // 56
  uint8_t initialFunds;      // 60: "initialfunds:", funds mode
  uint8_t reserveLimit;      // 61: "reservelimit:"
  uint8_t aiStance;          // 62: "aistance:"
  uint8_t approvalEffect;    // 63: "approvaleff:", political effect option B
  uint8_t unitInitSetting;   // 64
  uint8_t relationsEffect;   // 65: "relationseffect:"
  uint8_t randomEvents;      // 66: "randomevents:", chance-event frequency (0 = none)
  uint8_t wmdEffect;         // 67: "wmdeff:"
  uint16_t defaultRegion;    // 68: "defaultregion:", the region id played in single player
  uint8_t byte70;            // 70
  uint8_t posture;           // 71
  uint16_t word72;           // 72
  uint8_t reserved74[2];
  uint32_t sessionRandom;    // 76: drawn by the host; mixed into the daily chance decisions
  uint32_t programVersion;   // 80: kSessionProgramVersion of the sender
  uint8_t reserved84[84];
};
static_assert(sizeof(SessionSettingsRecord) == 168);
#define VT_SESSION_AT(field, offset) static_assert(offsetof(SessionSettingsRecord, field) == (offset))
VT_SESSION_AT(tickWindow, 8);
VT_SESSION_AT(sessionKind, 12);
VT_SESSION_AT(turnType, 16);
VT_SESSION_AT(mapMusic, 20);
VT_SESSION_AT(victoryType, 21);
VT_SESSION_AT(difficulty, 22);
VT_SESSION_AT(resources, 25);
VT_SESSION_AT(gameLength, 26);
VT_SESSION_AT(techTreeDefault, 27);
VT_SESSION_AT(optionFlags, 28);
VT_SESSION_AT(setupFlags, 32);
VT_SESSION_AT(startYear, 36);
VT_SESSION_AT(word44, 44);
VT_SESSION_AT(turnLength, 48);
VT_SESSION_AT(initialFunds, 60);
VT_SESSION_AT(reserveLimit, 61);
VT_SESSION_AT(aiStance, 62);
VT_SESSION_AT(approvalEffect, 63);
VT_SESSION_AT(unitInitSetting, 64);
VT_SESSION_AT(relationsEffect, 65);
VT_SESSION_AT(randomEvents, 66);
VT_SESSION_AT(wmdEffect, 67);
VT_SESSION_AT(defaultRegion, 68);
VT_SESSION_AT(posture, 71);
VT_SESSION_AT(word72, 72);
VT_SESSION_AT(sessionRandom, 76);
VT_SESSION_AT(programVersion, 80);
#undef VT_SESSION_AT

// A date as a scenario file gives it ("startymd:" year, month, day).
struct ScenarioDate {
  int16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;

  bool IsSet() const { return year != 0 || month != 0 || day != 0; }
};

struct SessionSettings : SessionSettingsRecord {
  SessionSettings() : SessionSettingsRecord{} {
    messageId = kSessionSettingsMessage;
    messageSize = sizeof(SessionSettingsRecord);
  }

  // The scenario part (its first four members are the record's heap texts).
  std::string scenarioFolder;
  std::string inclFile;        // "inclfile:", the data-file list; "AllLoad" when not given
  std::string playSetFile;     // "playsetfile:"; "DEFAULT" when not given
  std::string nextUpMap;       // "nextupmap:"
  int32_t mapLevel = 0;        // "maplevel:"
  ScenarioDate startYmd;       // "startymd:"
  ScenarioDate victoryYmd;     // "victoryymd:"
  uint32_t startDay = 0;       // the start date as a day number (0 = none)
  uint32_t victoryDay = 0;     // the victory date as a day number (0 = none)
  int16_t victoryHex[2] = {};  // "victoryhex:" column, row
  int32_t victoryTech = 0;     // "victorytech:"
  int16_t regionAllies = 0;    // "regionallies:", id of the first bloc leader
  int16_t regionAxis = 0;      // "regionaxis:", id of the second bloc leader
  float fastForwardDays = 0;   // "fastfwddays:"
  uint32_t startHex = 0;       // the hex the session starts at (0 = none), into the game state at set-up
  uint32_t secondStartWord = 0;  // copied beside it
  uint32_t scenarioFlags = 0;  // scenario_flags ("GMC" word C)
  uint8_t campaignVictory = 0; // "cvictorycond:"
  uint8_t winChoices = 0;      // "numwinchoice:"
  uint8_t loseChoices = 0;     // "numlosechoice:"
  uint8_t scenarioList = 0;    // the scenario-list selection the scenario was chosen from
  // The single player's attitude (-1..1) chosen in the lobby, which sets his region's band at the
  // game's set-up; none chosen leaves the region's own. A network game exchanges the players' own
  // settings instead.
  std::optional<float> startAttitude;
};
