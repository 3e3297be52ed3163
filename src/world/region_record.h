#pragma once
// The stored region (nation) record: 43,604 bytes that game files and saved games carry byte for
// byte. This is the one field map of the record for every part of the program: a field is named here
// once, with its type, and its offset is checked below. Fields whose meaning is not known are carried
// as reserved bytes and survive every copy. Fields marked "day" are the day's working values that the
// end of the day publishes into the "shown" fields that the screens read.
// Pointer slots of the original layout hold 32-bit handles or 0 here (the name text lives beside the
// record, see CRegion).
#include <cstddef>
#include <cstdint>

#include "world/region_set.h"
#include "world/region_state.h"

// One product row of a region: 54 words, all floats but the flag word 53.
struct RegionProductRow {
  float word[53];
  uint32_t flags;  // word 53: bit 0 input short, bit 1 output short, bit 2 consumption not covered
};
static_assert(sizeof(RegionProductRow) == 216);

// Word indexes of RegionProductRow that the economy names.
namespace product_row {
inline constexpr int kStock = 0;
inline constexpr int kPrice = 1;
inline constexpr int kTotalDemand = 3;
inline constexpr int kProduction = 4;
inline constexpr int kOffered = 11;
inline constexpr int kCost = 12;
inline constexpr int kWanted = 13;
inline constexpr int kUnitCost = 14;
inline constexpr int kUsedToday = 19;
inline constexpr int kNeededToday = 20;
inline constexpr int kTradedAmount = 45;
inline constexpr int kTradedValue = 46;
}  // namespace product_row

// Values of RegionRecord::status.
namespace region_status {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kPlaceholder = 1;  // entry 0 of the region tables; also the neutral region
inline constexpr int32_t kActiveHuman = 2;
inline constexpr int32_t kActiveComputer = 3;
inline constexpr int32_t kEliminated = 5;
}  // namespace region_status

// Bits of RegionRecord::regionFlags.
namespace region_flags {
inline constexpr uint32_t kSpawnCommandUnit = 0x1;  // "spawncmdunit"
inline constexpr uint32_t kNoCapitalLand = 0x4;     // "nocapland"
inline constexpr uint32_t kMasterData = 0x8;        // "masterdata"
inline constexpr uint32_t kInScenario = 0x10;       // "inscenario"
inline constexpr uint32_t kNonPlayable = 0x20;      // "nonplayable"
inline constexpr uint32_t kTimeoutVictory = 0x40;   // "timeoutvictory"
inline constexpr uint32_t kLossForceEnd = 0x80;     // "lossforceend"
inline constexpr uint32_t kKeepRegion = 0x100;      // "keepregion"
inline constexpr uint32_t kNeutralToBlocs = 0x200;
inline constexpr uint32_t kDependent = 0x400;
inline constexpr uint32_t kTruceOnPeace = 0x800;
}  // namespace region_flags

// Entries of RegionRecord::departmentAverages: the departments' ratings of how they are doing, read
// by the deal code and the scheduled actions. The order differs from the department rows.
namespace department_average {
inline constexpr int kResearch = 0;
inline constexpr int kTreasury = 1;
inline constexpr int kState = 2;
inline constexpr int kOperations = 3;
inline constexpr int kDefence = 4;
inline constexpr int kLand = 5;
}  // namespace department_average

struct RegionRecord {
  int32_t status;                      // 0: region_status
  uint8_t regionNumber;                // 4: the player slot
  uint8_t blockNum;                    // 5: "blocknum"
  uint8_t altBlockNum;                 // 6: "altblocknum"
  uint8_t continentNum;                // 7: "continentnum"
  uint16_t regionId;                   // 8
  int16_t flagNum;                     // 10: "flagnum"
  uint8_t reserved12[4];
  uint8_t musicTrack[4];               // 16: "musictrack"
  uint32_t regionColor;                // 20: "regioncolor"
  uint8_t govType;                     // 24: "govtype"
  uint8_t reserved25;
  uint8_t playerAgenda;                // 26: "playeragenda"
  uint8_t playerAiStance;              // 27: "playeraistance"
  uint8_t startDraws[3];               // 28: three draws 0..5 of the session's start (no stated offset)
  uint8_t reserved31;
  float policyShares[4];               // 32
  uint32_t nameText;                   // 48: "regionname" (a string-block offset in a file, 0 in memory)
  int32_t territoryTotal;              // 52
  int32_t hexCount;                    // 56
  uint32_t largestCityPosition;        // 60: hex position, published after each batch of days
  uint32_t independenceTarget;         // 64: "independencetarget"
  uint8_t theatreHome;                 // 68: "theatrehome"
  uint8_t reserved69;
  uint16_t parentRegion;               // 70: "parentregion", a region id (0 = none)
  int32_t builtUpCount;                // 72: hexes with built-up terrain or a city
  int32_t hexCountCopy;                // 76
  int32_t builtUpCountCopy;            // 80
  uint8_t reserved84[4];
  uint32_t theatreMask;                // 88: bit t = the region holds hexes of theatre t
  uint8_t reserved92[36];
  int32_t spendingPriority;            // 128
  float politic;                       // 132: "politic"
  uint32_t worldAvailMask;             // 136: "worldavail"
  uint32_t mapColour;                  // 140
  uint32_t regionFlags;                // 144: region_flags
  uint8_t reserved148[4];
  uint32_t armsAvailMask;              // 152: "armsavail"
  float fanaticism;                    // 156: "fanaticism"
  uint8_t racePrimary;                 // 160: "RacePrimary"
  uint8_t raceSecondary;               // 161: "RaceSecondary"
  uint16_t leaderIndex;                // 162
  float coupPossibility;               // 164: "couppossibility"
  float revoltPossibility;             // 168: "revoltpossibility"
  float independenceDesire;            // 172: "independencedesire"
  float parentLoyalty;                 // 176: "parentloyalty"
  float sphere;                        // 180: "sphere"
  float civilianSphere;                // 184: "civiliansphere"
  float governmentSupport[8];          // 188: support per government type
  uint32_t chanceCityPosition;         // 220: a city hex picked by the daily hex pass
  RegionState working;                 // 224
  RegionState confirmed;               // 15812: the region section's state keys fill this copy
  float nationalStanding;              // 31400
  float internationalStanding;         // 31404
  float worldIntegrity;                // 31408: "worldintegrity"
  float treatyIntegrity;               // 31412: "treatyintegrity"
  uint8_t reserved31416[4];
  float civApproval;                   // 31420: "civapproval"
  float milApproval;                   // 31424: "milapproval"
  float envRating;                     // 31428: "envrating"
  float domSubsidyRating;              // 31432: "domsubsidyrating " (the key ends in a blank)
  float milSubsidyRating;              // 31436: "milsubsidyrating"
  float creditRating;                  // 31440: "creditrating"
  float tourismRating;                 // 31444: "tourismrating"
  float literacy;                      // 31448: "literacy"
  float lifeExp;                       // 31452: "lifeexp"
  float crimeRate;                     // 31456: "crimerate"
  float populationGrowthTotal;         // 31460: the first further population total
  float populationRawTotal;            // 31464: the second further population total
  float loyalty;                       // 31468: "loyalty"
  float refPopulation;                 // 31472: "refpopulation"
  float refPopulationCopy;             // 31476
  float populationRawTotalCopy;        // 31480
  float ruralPopulation;               // 31484: shown
  float unplacedPopulation;            // 31488: starting population still to place
  float hexPopulation;                 // 31492: shown sum of the hexes' population values
  float popTotalArmy;                  // 31496: "poptotalarmy"
  float popMinReserve;                 // 31500: "popminreserve"
  float unemployment;                  // 31504: "unemployment"
  float emigration;                    // 31508
  float immigration;                   // 31512
  float births;                        // 31516
  float deaths;                        // 31520
  float populationAverage;             // 31524: population-weighted average
  uint8_t reserved31528[8];
  float treasury;                      // 31536: "treasury"
  float nationalDebt;                  // 31540
  float loansLent;                     // 31544: shown
  float loanPrincipal;                 // 31548
  uint8_t reserved31552[8];
  uint16_t loansTaken;                 // 31560
  uint16_t missionCounter;             // 31562: strength out on missions of base-bound units
  float nationalDebtGdp;               // 31564: "nationaldebtgdp"
  uint8_t reserved31568[8];
  float overdraftInterest;             // 31576
  float interestReceived;              // 31580: shown
  float interestPaid;                  // 31584: shown
  uint8_t reserved31588[8];
  float marketSales;                   // 31596: shown
  float marketPurchases;               // 31600: shown
  float constructionSpending;          // 31604: shown
  float extraIncome[5];                // 31608: shown
  float offeredSurplusValue;           // 31628: shown
  float wantedPurchaseValue;           // 31632: shown
  float facilityUpkeep;                // 31636: shown
  float structureUpkeep;               // 31640: shown
  float socialCostRates[8];            // 31644
  uint8_t reserved31676[32];
  float gdp;                           // 31708: per day
  float gdpc;                          // 31712: "gdpc"
  float previousGdpc;                  // 31716
  uint8_t reserved31720[8];
  float inflation;                     // 31728: "inflation"
  float priceIndex;                    // 31732
  float gdpcGrowthWeight;              // 31736
  float extraSocialBaseShown;          // 31740
  float unpaidConstruction;            // 31744: shown
  float shownValue43148;               // 31748
  float shownValue43152;               // 31752
  float researchCostRates[3];          // 31756
  float relationCostRates[4];          // 31768
  float loanShortfall;                 // 31784: shown
  float researchUnpaid;                // 31788: shown
  float linkUpkeepShown[2];            // 31792: links of kind 21903, 21904
  uint32_t linkCountShown[2];          // 31800
  float linkUpkeep[2];                 // 31808: yearly upkeep of the links of kind 21903, 21904
  uint32_t linkCount[2];               // 31816
  uint32_t supranationalFlags;         // 31824
  float alertLevel;                    // 31828: "alertlevel"
  float techLevel;                     // 31832: "techlevel"
  uint8_t reserved31836[4];
  float conscripts;                    // 31840
  float recruits;                      // 31844
  float milSalaryCostBase;             // 31848
  float milOperationsCostRate;         // 31852
  float milIntelligenceCostRate;       // 31856
  float researchRate;                  // 31860
  int32_t intelligenceUnits;           // 31864: intelligence units in service (fixed yearly cost)
  uint8_t reserved31868[4];
  float intelligenceYearlyCost;        // 31872
  uint8_t reserved31876[16];
  float shownValue43268;               // 31892
  float centreQualityInput;            // 31896
  float centreFactorInput;             // 31900
  uint8_t reserved31904[20];
  float territoryLost[3];              // 31924: by cause
  float territoryGained[3];            // 31936
  float unitsRemoved[3];               // 31948
  float combatCounts[3];               // 31960
  float manpowerLosses[7];             // 31972
  float combatTotals[4];               // 32000
  float prodEfficiency;                // 32016: "prodefficiency"
  float productionBase;                // 32020
  RegionProductRow productRows[12];    // 32024: products 0..10 and row 11
  uint8_t reserved34616[4];
  float imports;                       // 34620
  float exports;                       // 34624
  float departmentAverages[2][6];      // 34628: two 50-day averages per department, by department_average
  float socialEffects[8];              // 34676: e0..e7
  uint8_t reserved34708[32];
  float programmeDaysLeft[3];          // 34740
  uint16_t unitsInServiceFirst[4];     // 34752
  uint16_t unitCounters[2];            // 34760: [0] the shown manpower count
  uint16_t unitsInServiceSecond[4];    // 34764
  uint16_t previousFacilityCounts[4];  // 34772: kinds 1..4
  uint16_t researchEntriesSelected;    // 34780
  uint8_t reserved34782[6];
  float researchOutputShown;           // 34788
  float shownGroup43272[4];            // 34792
  int32_t unitCountersA[4];            // 34808
  uint16_t unitLimitBase;              // 34824
  uint16_t word34826;                  // 34826
  uint32_t effectFlags;                // 34828: technology effect codes 200..231
  uint32_t unitLimitFlags;             // 34832: bit 0 over the unit limit
  float researchProgressPerEntry;      // 34836
  uint16_t branchManpower[4];          // 34840
  uint16_t branchCounterBytes[4];      // 34848
  uint16_t programmeUsed[3];           // 34856
  uint16_t programmeStock[3];          // 34862
  float programmeReadiness[3];         // 34868
  float unitLimitFactor;               // 34880
  float programmePaidShown;            // 34884
  float shownGroup43304[4];            // 34888
  int32_t unitCountersB[4];            // 34904
  uint16_t branchCentreCounts[4];      // 34920
  uint16_t branchCounters[4];          // 34928
  uint32_t commandUnitId;              // 34936: the region's command unit
  float researchPaidShown;             // 34940
  uint16_t unitsUnderRepair;           // 34944
  // Units held in the reserve at bases on the map, and attached units held in the reserve (no stored
  // offset is given for them; they lie in a stretch no other rule uses).
  uint16_t mapReserveCount;            // 34946
  uint16_t attachedReserveCount;       // 34948
  uint8_t reserved34950[2];
  // The region's units in refit (their confirmed refit bit set); in the same unused stretch, so that
  // saved games and the digest carry it.
  int32_t refitCount;                  // 34952
  // The money the region paid for deploying units from the reserve, its readiness byte per unit
  // branch and its tempo level (the same unused stretch).
  float deploymentSpending;            // 34956
  uint8_t branchReadiness[4];          // 34960
  int32_t tempoLevel;                  // 34964
  uint8_t reserved34968[32];
  float regard[256];                   // 35000: toward region r
  float opinion[256];                  // 36024: of region r
  float tension[256];                  // 37048: toward region r
  float religionValues[12];           // 38072: "REGIONRELIGIONS", religion 0..11
  uint16_t groupList[32];             // 38120: region ids of the region's group ("GROUPING")
  // The clock's region values (no stored offset is given for them; they lie in a stretch no other
  // rule uses, docs/clock.md).
  RegionSet dayContactSet;             // 38184: regions met by the hex sweep today
  RegionSet borderSet;                 // 38216: yesterday's contact set: the regions bordering this one
  float reconnaissanceFactor;          // 38248: the local player's sight bonus is 20 x this
  uint32_t electionDay;                // 38252: day number of the next election (0 = none)
  uint8_t band;                        // 38256: the band in power (an index of the policy shares)
  uint8_t reserved38257[3];
  float strainValues[2];               // 38260: alerts 9 and 296 above 1.0
  float demandAlerts[3][3];            // 38268: a demand and its two supplies: alerts 10, 295, 340
  float unrest;                        // 38304: alert 86 above 0.8
  uint32_t reviewDay;                  // 38308: day number of the region's next review (session start)
  // The military day's values (no stored offset is given for them; they lie in a stretch no other
  // rule uses, docs/units.md "Unit production").
  float militaryRatings[2];            // 38312: the first and the second military rating
  float strengthTotals[2];             // 38320: the two strength totals the ratings rest on
  float ratingInputs[4];               // 38328: m, r, c and d of the ratings
  uint8_t baseSharing;                 // 38344: bit 0 units count as based on shared bases
  uint8_t reserved38345;
  uint16_t attachedReserveCapacity;    // 38346: attached units the reserve holds
  int32_t productionCount;             // 38348: above 2 it speeds up the building of units
  float unmetProduction;               // 38352: money of the building days that could not be paid
  float productionSpent;               // 38356: money spent on building units
  float branchProductionSpending[4];   // 38360: the same by branch class of the units
  // The capital a region falls back on when it loses the one it has (the scenario's capital, kept
  // at session set-up; both 0 = none). The same unused stretch.
  int16_t savedCapitalX;               // 38376
  int16_t savedCapitalY;               // 38378
  uint8_t reserved38380[2620];
  // The region's current rate and level values (both 0..1; a scheduled action scales them) and the
  // expected pair each day's reset derives from them. No stored offset is given for them; they lie
  // in the stretch no other rule uses, apart from the fields above so that each group stays whole.
  float currentRate;                   // 41000
  float currentLevel;                  // 41004
  float expectedRate;                  // 41008: twice the current rate, set at each day's reset
  float expectedLevel;                 // 41012: the current level, set at each day's reset
  // The player's attitude (-1..1; the band follows it) and portrait (a picture number, 0 = none),
  // chosen in the lobby and exchanged with the peers in a player's settings. The same stretch.
  float attitude;                      // 41016
  uint16_t portrait;                   // 41020
  uint8_t reserved41022[122];
  RegionSet declarationMarkerSet;      // 41144
  RegionSet incidentSetA;              // 41176
  RegionSet incidentSetB;              // 41208
  RegionSet unprovokedWarSet;          // 41240
  RegionSet announcedWarSet;           // 41272
  RegionSet targetRegionSet;           // 41304: regions whose units were seen on this region's
                                       // ground: its units' map-wide search takes theirs in (as
                                       // enemies where the contact test finds them so)
  uint8_t reserved41336[64];
  uint32_t dailyValues64[4][2];        // 41400: four 8-byte values
  uint32_t previousDailyValues64[4][2];// 41432
  uint8_t reserved41464[32];
  uint8_t influence[4];                // 41496: "influence"
  float influenceVal[4];               // 41500: "influenceval"
  float politicalEffectAccumulator;    // 41516: score of victory type 4
  float internationalEffectAccumulator;// 41520: type 5
  float economyScore;                  // 41524: type 6
  float researchScore;                 // 41528: type 7
  float civilianApprovalAccumulator;   // 41532: type 8
  float militaryApprovalAccumulator;   // 41536: type 9
  uint8_t reserved41540[20];
  float placementWeightSum;            // 41560
  uint32_t techRank;                   // 41564
  uint32_t conquestFlags;              // 41568
  uint8_t reserved41572[76];
  uint32_t unitCounter;                // 41648: the placeholder's holds the ids the world draws itself
  uint32_t commandSequence;            // 41652
  uint8_t reserved41656[184];
  uint32_t dailyFlags;                 // 41840: bit 0x8000 cleared at each day's end
  uint8_t reserved41844[2];
  uint8_t facilitiesKind2Today;        // 41846
  uint8_t inactiveFacilitiesKind2;     // 41847
  uint8_t reserved41848[28];
  uint16_t buildPoints[4];             // 41876: ground, air, naval, fourth branch
  uint8_t reserved41884[53];
  uint8_t captureCounter;              // 41937
  // The AI's own fields (41938..41945, world/region_ai_fields.h): written by the region AI where it
  // runs; the digest across machines leaves them out.
  uint8_t aiAttackTarget;              // 41938: a region the AI gathers forces against (0 = none)
  uint8_t aiLandingTarget;             // 41939: a region to reach over the sea (0 = none)
  uint32_t aiFlags;                    // 41940: region_ai_flags
  uint8_t aiSharedEnemy;               // 41944: the region the last war decision of any AI named
  uint8_t aiPhaseDays;                 // 41945: days in the mobilisation and landing phases
  uint8_t reserved41946[1030];
  int16_t outstandingChanges;          // 42976
  uint8_t reserved42978[2];
  uint32_t changeCounter42980;         // 42980: cleared with the outstanding changes
  uint8_t reserved42984[4];
  float previousTreasury;              // 42988
  float previousLoanPrincipal;         // 42992
  float previousRefPopulation;         // 42996
  float previousCivApproval;           // 43000
  float previousMilApproval;           // 43004
  float previousDayGdpc;               // 43008
  int32_t previousTerritory;           // 43012
  int32_t previousDefcon;              // 43016
  float previousResearchRate;          // 43020
  uint32_t previousTechRank;           // 43024
  float previousSphere;                // 43028
  uint8_t reserved43032[8];
  float stability;                     // 43040
  float militaryMorale;                // 43044
  int32_t dayTerritory;                // 43048
  int32_t daySpecialHexes;             // 43052
  uint8_t reserved43056[4];
  float extraSocialBase;               // 43060
  float dayMilitaryCostRates[3];       // 43064: salary base, operations, intelligence
  float population;                    // 43076
  float dayHexPopulation;              // 43080
  float dayArmyPopulation;             // 43084
  float dayRuralPopulation;            // 43088
  float dayMarketSales;                // 43092
  float dayMarketPurchases;            // 43096
  float dayConstructionSpending;       // 43100
  float dayExtraIncome[5];             // 43104
  uint16_t dayUnitsInServiceFirst[4];  // 43124
  uint16_t dayManpower;                // 43132
  uint16_t reserved43134;
  uint16_t dayUnitsInServiceSecond[4]; // 43136
  float dayUnpaidConstruction;         // 43144
  float dayValue43148;                 // 43148
  float dayValue43152;                 // 43152
  float dayLoanShortfall;              // 43156
  uint32_t dayLargestCityPosition;     // 43160
  float dayLargestCityValue;           // 43164
  uint16_t dayFacilityCounts[4];       // 43168: kinds 1..4; [0] is the research capacity
  float dayResearchOutput;             // 43176
  float yearlyTechnologyCost;          // 43180
  float yearlyItemCost;                // 43184
  float yearlyResearchSpending;        // 43188
  float dayRelationCosts[4];           // 43192
  float dayOfferedSurplusValue;        // 43208
  float dayWantedPurchaseValue;        // 43212
  uint8_t reserved43216[20];
  float dayValue43236;                 // 43236
  uint8_t reserved43240[12];
  float dayFacilityUpkeep;             // 43252
  float dayStructureUpkeep;            // 43256
  float dayInterestReceived;           // 43260
  float dayInterestPaid;               // 43264
  float dayValue43268;                 // 43268
  float dayGroup43272[4];              // 43272
  int32_t dayUnitCountersA[4];         // 43288
  float dayGroup43304[4];              // 43304
  int32_t dayUnitCountersB[4];         // 43320
  float dayNationalDebt;               // 43336
  float dayLoansLent;                  // 43340
  float dayLoanPrincipal;              // 43344
  float dayResearchUnpaid;             // 43348
  float dayValue43352;                 // 43352
  float dayProgrammePaid;              // 43356
  float meanLoanRate;                  // 43360
  float dayResearchPaid;               // 43364
  uint8_t reserved43368[56];
  RegionSet dependencySet;             // 43424: dependents and parent
  uint8_t reserved43456[80];
  uint32_t netSlot;                    // 43536: network slot of the holding player (0 = none)
  uint16_t absorbedRegionIds[32];      // 43540: ids of regions folded into this one at game start (0 = empty)
};

static_assert(sizeof(RegionRecord) == 43604);
static_assert(alignof(RegionRecord) == 4);

#define VT_REGION_AT(field, offset) static_assert(offsetof(RegionRecord, field) == (offset))
VT_REGION_AT(regionNumber, 4);
VT_REGION_AT(blockNum, 5);
VT_REGION_AT(altBlockNum, 6);
VT_REGION_AT(continentNum, 7);
VT_REGION_AT(regionId, 8);
VT_REGION_AT(flagNum, 10);
VT_REGION_AT(musicTrack, 16);
VT_REGION_AT(regionColor, 20);
VT_REGION_AT(govType, 24);
VT_REGION_AT(playerAgenda, 26);
VT_REGION_AT(playerAiStance, 27);
VT_REGION_AT(startDraws, 28);
VT_REGION_AT(policyShares, 32);
VT_REGION_AT(nameText, 48);
VT_REGION_AT(territoryTotal, 52);
VT_REGION_AT(hexCount, 56);
VT_REGION_AT(builtUpCount, 72);
VT_REGION_AT(builtUpCountCopy, 80);
VT_REGION_AT(refPopulationCopy, 31476);
VT_REGION_AT(populationRawTotalCopy, 31480);
VT_REGION_AT(populationAverage, 31524);
VT_REGION_AT(largestCityPosition, 60);
VT_REGION_AT(independenceTarget, 64);
VT_REGION_AT(theatreHome, 68);
VT_REGION_AT(parentRegion, 70);
VT_REGION_AT(theatreMask, 88);
VT_REGION_AT(spendingPriority, 128);
VT_REGION_AT(politic, 132);
VT_REGION_AT(worldAvailMask, 136);
VT_REGION_AT(mapColour, 140);
VT_REGION_AT(regionFlags, 144);
VT_REGION_AT(armsAvailMask, 152);
VT_REGION_AT(fanaticism, 156);
VT_REGION_AT(racePrimary, 160);
VT_REGION_AT(mapReserveCount, 34946);
VT_REGION_AT(attachedReserveCount, 34948);
VT_REGION_AT(refitCount, 34952);
VT_REGION_AT(deploymentSpending, 34956);
VT_REGION_AT(branchReadiness, 34960);
VT_REGION_AT(tempoLevel, 34964);
VT_REGION_AT(raceSecondary, 161);
VT_REGION_AT(leaderIndex, 162);
VT_REGION_AT(coupPossibility, 164);
VT_REGION_AT(revoltPossibility, 168);
VT_REGION_AT(independenceDesire, 172);
VT_REGION_AT(parentLoyalty, 176);
VT_REGION_AT(sphere, 180);
VT_REGION_AT(civilianSphere, 184);
VT_REGION_AT(governmentSupport, 188);
VT_REGION_AT(chanceCityPosition, 220);
VT_REGION_AT(working, 224);
VT_REGION_AT(confirmed, 15812);
VT_REGION_AT(nationalStanding, 31400);
VT_REGION_AT(internationalStanding, 31404);
VT_REGION_AT(worldIntegrity, 31408);
VT_REGION_AT(treatyIntegrity, 31412);
VT_REGION_AT(civApproval, 31420);
VT_REGION_AT(milApproval, 31424);
VT_REGION_AT(envRating, 31428);
VT_REGION_AT(domSubsidyRating, 31432);
VT_REGION_AT(milSubsidyRating, 31436);
VT_REGION_AT(creditRating, 31440);
VT_REGION_AT(tourismRating, 31444);
VT_REGION_AT(literacy, 31448);
VT_REGION_AT(lifeExp, 31452);
VT_REGION_AT(crimeRate, 31456);
VT_REGION_AT(loyalty, 31468);
VT_REGION_AT(refPopulation, 31472);
VT_REGION_AT(ruralPopulation, 31484);
VT_REGION_AT(unplacedPopulation, 31488);
VT_REGION_AT(hexPopulation, 31492);
VT_REGION_AT(popTotalArmy, 31496);
VT_REGION_AT(popMinReserve, 31500);
VT_REGION_AT(unemployment, 31504);
VT_REGION_AT(emigration, 31508);
VT_REGION_AT(immigration, 31512);
VT_REGION_AT(births, 31516);
VT_REGION_AT(deaths, 31520);
VT_REGION_AT(treasury, 31536);
VT_REGION_AT(nationalDebt, 31540);
VT_REGION_AT(loansLent, 31544);
VT_REGION_AT(loanPrincipal, 31548);
VT_REGION_AT(loansTaken, 31560);
VT_REGION_AT(nationalDebtGdp, 31564);
VT_REGION_AT(overdraftInterest, 31576);
VT_REGION_AT(interestReceived, 31580);
VT_REGION_AT(interestPaid, 31584);
VT_REGION_AT(marketSales, 31596);
VT_REGION_AT(marketPurchases, 31600);
VT_REGION_AT(constructionSpending, 31604);
VT_REGION_AT(extraIncome, 31608);
VT_REGION_AT(offeredSurplusValue, 31628);
VT_REGION_AT(wantedPurchaseValue, 31632);
VT_REGION_AT(facilityUpkeep, 31636);
VT_REGION_AT(structureUpkeep, 31640);
VT_REGION_AT(socialCostRates, 31644);
VT_REGION_AT(gdp, 31708);
VT_REGION_AT(gdpc, 31712);
VT_REGION_AT(previousGdpc, 31716);
VT_REGION_AT(inflation, 31728);
VT_REGION_AT(priceIndex, 31732);
VT_REGION_AT(gdpcGrowthWeight, 31736);
VT_REGION_AT(extraSocialBaseShown, 31740);
VT_REGION_AT(unpaidConstruction, 31744);
VT_REGION_AT(shownValue43148, 31748);
VT_REGION_AT(shownValue43152, 31752);
VT_REGION_AT(researchCostRates, 31756);
VT_REGION_AT(relationCostRates, 31768);
VT_REGION_AT(loanShortfall, 31784);
VT_REGION_AT(researchUnpaid, 31788);
VT_REGION_AT(linkUpkeepShown, 31792);
VT_REGION_AT(linkCountShown, 31800);
VT_REGION_AT(linkUpkeep, 31808);
VT_REGION_AT(linkCount, 31816);
VT_REGION_AT(supranationalFlags, 31824);
VT_REGION_AT(alertLevel, 31828);
VT_REGION_AT(techLevel, 31832);
VT_REGION_AT(conscripts, 31840);
VT_REGION_AT(recruits, 31844);
VT_REGION_AT(milSalaryCostBase, 31848);
VT_REGION_AT(milOperationsCostRate, 31852);
VT_REGION_AT(milIntelligenceCostRate, 31856);
VT_REGION_AT(researchRate, 31860);
VT_REGION_AT(intelligenceYearlyCost, 31872);
VT_REGION_AT(shownValue43268, 31892);
VT_REGION_AT(centreQualityInput, 31896);
VT_REGION_AT(centreFactorInput, 31900);
VT_REGION_AT(territoryLost, 31924);
VT_REGION_AT(territoryGained, 31936);
VT_REGION_AT(unitsRemoved, 31948);
VT_REGION_AT(combatCounts, 31960);
VT_REGION_AT(manpowerLosses, 31972);
VT_REGION_AT(combatTotals, 32000);
VT_REGION_AT(prodEfficiency, 32016);
VT_REGION_AT(productionBase, 32020);
VT_REGION_AT(productRows, 32024);
VT_REGION_AT(imports, 34620);
VT_REGION_AT(exports, 34624);
VT_REGION_AT(departmentAverages, 34628);
VT_REGION_AT(socialEffects, 34676);
VT_REGION_AT(programmeDaysLeft, 34740);
VT_REGION_AT(unitsInServiceFirst, 34752);
VT_REGION_AT(unitCounters, 34760);
VT_REGION_AT(unitsInServiceSecond, 34764);
VT_REGION_AT(previousFacilityCounts, 34772);
VT_REGION_AT(researchEntriesSelected, 34780);
VT_REGION_AT(researchOutputShown, 34788);
VT_REGION_AT(shownGroup43272, 34792);
VT_REGION_AT(unitCountersA, 34808);
VT_REGION_AT(unitLimitBase, 34824);
VT_REGION_AT(word34826, 34826);
VT_REGION_AT(effectFlags, 34828);
VT_REGION_AT(unitLimitFlags, 34832);
VT_REGION_AT(researchProgressPerEntry, 34836);
VT_REGION_AT(branchManpower, 34840);
VT_REGION_AT(branchCounterBytes, 34848);
VT_REGION_AT(programmeUsed, 34856);
VT_REGION_AT(programmeStock, 34862);
VT_REGION_AT(programmeReadiness, 34868);
VT_REGION_AT(unitLimitFactor, 34880);
VT_REGION_AT(programmePaidShown, 34884);
VT_REGION_AT(shownGroup43304, 34888);
VT_REGION_AT(unitCountersB, 34904);
VT_REGION_AT(branchCentreCounts, 34920);
VT_REGION_AT(branchCounters, 34928);
VT_REGION_AT(commandUnitId, 34936);
VT_REGION_AT(researchPaidShown, 34940);
VT_REGION_AT(unitsUnderRepair, 34944);
VT_REGION_AT(regard, 35000);
VT_REGION_AT(opinion, 36024);
VT_REGION_AT(tension, 37048);
VT_REGION_AT(religionValues, 38072);
VT_REGION_AT(groupList, 38120);
VT_REGION_AT(dayContactSet, 38184);
VT_REGION_AT(borderSet, 38216);
VT_REGION_AT(reconnaissanceFactor, 38248);
VT_REGION_AT(electionDay, 38252);
VT_REGION_AT(band, 38256);
VT_REGION_AT(strainValues, 38260);
VT_REGION_AT(demandAlerts, 38268);
VT_REGION_AT(militaryRatings, 38312);
VT_REGION_AT(strengthTotals, 38320);
VT_REGION_AT(ratingInputs, 38328);
VT_REGION_AT(baseSharing, 38344);
VT_REGION_AT(attachedReserveCapacity, 38346);
VT_REGION_AT(productionCount, 38348);
VT_REGION_AT(unmetProduction, 38352);
VT_REGION_AT(productionSpent, 38356);
VT_REGION_AT(branchProductionSpending, 38360);
VT_REGION_AT(savedCapitalX, 38376);
VT_REGION_AT(savedCapitalY, 38378);
VT_REGION_AT(unrest, 38304);
VT_REGION_AT(reviewDay, 38308);
VT_REGION_AT(declarationMarkerSet, 41144);
VT_REGION_AT(incidentSetA, 41176);
VT_REGION_AT(incidentSetB, 41208);
VT_REGION_AT(unprovokedWarSet, 41240);
VT_REGION_AT(announcedWarSet, 41272);
VT_REGION_AT(targetRegionSet, 41304);
VT_REGION_AT(dailyValues64, 41400);
VT_REGION_AT(previousDailyValues64, 41432);
VT_REGION_AT(influence, 41496);
VT_REGION_AT(influenceVal, 41500);
VT_REGION_AT(politicalEffectAccumulator, 41516);
VT_REGION_AT(internationalEffectAccumulator, 41520);
VT_REGION_AT(currentRate, 41000);
VT_REGION_AT(currentLevel, 41004);
VT_REGION_AT(expectedRate, 41008);
VT_REGION_AT(expectedLevel, 41012);
VT_REGION_AT(attitude, 41016);
VT_REGION_AT(portrait, 41020);
VT_REGION_AT(economyScore, 41524);
VT_REGION_AT(researchScore, 41528);
VT_REGION_AT(civilianApprovalAccumulator, 41532);
VT_REGION_AT(militaryApprovalAccumulator, 41536);
VT_REGION_AT(placementWeightSum, 41560);
VT_REGION_AT(techRank, 41564);
VT_REGION_AT(conquestFlags, 41568);
VT_REGION_AT(unitCounter, 41648);
VT_REGION_AT(commandSequence, 41652);
VT_REGION_AT(dailyFlags, 41840);
VT_REGION_AT(facilitiesKind2Today, 41846);
VT_REGION_AT(inactiveFacilitiesKind2, 41847);
VT_REGION_AT(buildPoints, 41876);
VT_REGION_AT(captureCounter, 41937);
VT_REGION_AT(aiAttackTarget, 41938);
VT_REGION_AT(aiLandingTarget, 41939);
VT_REGION_AT(aiFlags, 41940);
VT_REGION_AT(aiSharedEnemy, 41944);
VT_REGION_AT(aiPhaseDays, 41945);
VT_REGION_AT(outstandingChanges, 42976);
VT_REGION_AT(changeCounter42980, 42980);
VT_REGION_AT(previousTreasury, 42988);
VT_REGION_AT(previousLoanPrincipal, 42992);
VT_REGION_AT(previousRefPopulation, 42996);
VT_REGION_AT(previousCivApproval, 43000);
VT_REGION_AT(previousMilApproval, 43004);
VT_REGION_AT(previousDayGdpc, 43008);
VT_REGION_AT(previousTerritory, 43012);
VT_REGION_AT(previousDefcon, 43016);
VT_REGION_AT(previousResearchRate, 43020);
VT_REGION_AT(previousTechRank, 43024);
VT_REGION_AT(previousSphere, 43028);
VT_REGION_AT(stability, 43040);
VT_REGION_AT(militaryMorale, 43044);
VT_REGION_AT(dayTerritory, 43048);
VT_REGION_AT(daySpecialHexes, 43052);
VT_REGION_AT(extraSocialBase, 43060);
VT_REGION_AT(dayMilitaryCostRates, 43064);
VT_REGION_AT(population, 43076);
VT_REGION_AT(dayHexPopulation, 43080);
VT_REGION_AT(dayArmyPopulation, 43084);
VT_REGION_AT(dayRuralPopulation, 43088);
VT_REGION_AT(dayMarketSales, 43092);
VT_REGION_AT(dayMarketPurchases, 43096);
VT_REGION_AT(dayConstructionSpending, 43100);
VT_REGION_AT(dayExtraIncome, 43104);
VT_REGION_AT(dayUnitsInServiceFirst, 43124);
VT_REGION_AT(dayManpower, 43132);
VT_REGION_AT(dayUnitsInServiceSecond, 43136);
VT_REGION_AT(dayUnpaidConstruction, 43144);
VT_REGION_AT(dayValue43148, 43148);
VT_REGION_AT(dayValue43152, 43152);
VT_REGION_AT(dayLoanShortfall, 43156);
VT_REGION_AT(dayLargestCityPosition, 43160);
VT_REGION_AT(dayLargestCityValue, 43164);
VT_REGION_AT(dayFacilityCounts, 43168);
VT_REGION_AT(dayResearchOutput, 43176);
VT_REGION_AT(yearlyTechnologyCost, 43180);
VT_REGION_AT(yearlyItemCost, 43184);
VT_REGION_AT(yearlyResearchSpending, 43188);
VT_REGION_AT(dayRelationCosts, 43192);
VT_REGION_AT(dayOfferedSurplusValue, 43208);
VT_REGION_AT(dayWantedPurchaseValue, 43212);
VT_REGION_AT(dayValue43236, 43236);
VT_REGION_AT(dayFacilityUpkeep, 43252);
VT_REGION_AT(dayStructureUpkeep, 43256);
VT_REGION_AT(dayInterestReceived, 43260);
VT_REGION_AT(dayInterestPaid, 43264);
VT_REGION_AT(dayValue43268, 43268);
VT_REGION_AT(dayGroup43272, 43272);
VT_REGION_AT(dayUnitCountersA, 43288);
VT_REGION_AT(dayGroup43304, 43304);
VT_REGION_AT(dayUnitCountersB, 43320);
VT_REGION_AT(dayNationalDebt, 43336);
VT_REGION_AT(dayLoansLent, 43340);
VT_REGION_AT(dayLoanPrincipal, 43344);
VT_REGION_AT(dayResearchUnpaid, 43348);
VT_REGION_AT(dayValue43352, 43352);
VT_REGION_AT(dayProgrammePaid, 43356);
VT_REGION_AT(meanLoanRate, 43360);
VT_REGION_AT(dayResearchPaid, 43364);
VT_REGION_AT(dependencySet, 43424);
VT_REGION_AT(netSlot, 43536);
VT_REGION_AT(absorbedRegionIds, 43540);
#undef VT_REGION_AT
