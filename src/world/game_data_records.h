#pragma once
// Game-data records that the world allocates, stores and frees, filled from the scenario's data
// files: technologies ("TTR", "TTRTEXT"), leaders ("PEOPLE"), event definitions ("NEWSITEMS",
// "NEWSITEMSTEXT") and the world economy table ("WMDATA", "WMPRODDATA"). Each stored part keeps its
// layout byte for byte; texts live beside it. Columns are numbered from 0 after the leading index
// (arrays count as one column); fields named after an offset are columns whose meaning the code
// that reads them has not settled yet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/region_set.h"

struct StoredTech {
  uint8_t category;           // 0: column 0; 0 = not in play, else group 1..6
  uint8_t levelByte;          // 1: column 1
  int16_t word2;              // 2: column 2
  uint32_t nameText;          // 4: TechRecord::name
  uint32_t descriptionText;   // 8: TechRecord::description
  int16_t prerequisites[2];   // 12: column 3, technology ids
  uint8_t bytes16[2];         // 16: column 4
  uint8_t reserved18[2];
  float values20[2];          // 20: column 5
  float cost;                 // 28: column 6
  float time;                 // 32: column 7
  float values36[3];          // 36: columns 8..10
  uint32_t techFlags;         // 48: columns 11..16 (bits 0x1..0x20)
  float value52;              // 52: column 17
  RegionSet knownBy;          // 56: regions that know the technology
};
static_assert(sizeof(StoredTech) == 88);
static_assert(offsetof(StoredTech, nameText) == 4);
static_assert(offsetof(StoredTech, prerequisites) == 12);
static_assert(offsetof(StoredTech, bytes16) == 16);
static_assert(offsetof(StoredTech, values20) == 20);
static_assert(offsetof(StoredTech, cost) == 28);
static_assert(offsetof(StoredTech, values36) == 36);
static_assert(offsetof(StoredTech, techFlags) == 48);
static_assert(offsetof(StoredTech, value52) == 52);
static_assert(offsetof(StoredTech, knownBy) == 56);

struct TechRecord : StoredTech {  // a technology
  TechRecord() : StoredTech{} {}

  std::string name;         // "TTRTEXT" column 0
  std::string description;  // "TTRTEXT" column 1
};

struct StoredLeader {
  uint32_t number;            // 0: the leader's own index in the table
  int32_t status;             // 4: column 0; 1 = available as head of state
  uint32_t nameTexts[4];      // 8: columns 1..4 (LeaderRecord::names)
  uint32_t leaderFlags;       // 24: column 5 (bit 0x1: belongs to a later time)
  int32_t race;               // 28: column 6
  int32_t baseYear;           // 32: column 7, the leader's age when the game starts
  int32_t usable;             // 36: column 8; 0 = never chosen
  float politics;             // 40: column 9
  float values44[3];          // 44: columns 10..12
  int32_t secondHomeRegion;   // 56: column 13, a region id
  int32_t homeRegion;         // 60: column 14, a region id
  int32_t pictureNumber;      // 64: column 15, the portrait picture (0: the default portrait)
  float values68[2];          // 68: columns 16 and 17
  uint32_t word76;            // 76: column 18
  uint8_t reserved80[20];
  RegionSet takenBy;          // 100: regions that have the leader or may not take it
  uint32_t words132[6];       // 132: column 19
  uint8_t reserved156[40];
};
static_assert(sizeof(StoredLeader) == 196);
static_assert(offsetof(StoredLeader, status) == 4);
static_assert(offsetof(StoredLeader, nameTexts) == 8);
static_assert(offsetof(StoredLeader, leaderFlags) == 24);
static_assert(offsetof(StoredLeader, race) == 28);
static_assert(offsetof(StoredLeader, baseYear) == 32);
static_assert(offsetof(StoredLeader, usable) == 36);
static_assert(offsetof(StoredLeader, politics) == 40);
static_assert(offsetof(StoredLeader, secondHomeRegion) == 56);
static_assert(offsetof(StoredLeader, homeRegion) == 60);
static_assert(offsetof(StoredLeader, pictureNumber) == 64);
static_assert(offsetof(StoredLeader, values68) == 68);
static_assert(offsetof(StoredLeader, word76) == 76);
static_assert(offsetof(StoredLeader, takenBy) == 100);
static_assert(offsetof(StoredLeader, words132) == 132);

struct LeaderRecord : StoredLeader {  // a head of state or cabinet candidate
  LeaderRecord() : StoredLeader{} {}

  // The two name parts and two further texts.
  std::array<std::string, 4> names;
};

struct StoredEvent {
  uint16_t id;                // 0: the event number
  uint8_t deliveryFlags;      // 2: column 0
  uint8_t category;           // 3: column 1
  uint8_t level;              // 4: column 2; 0 = switched off
  uint8_t importance;         // 5: column 3
  uint8_t recurrenceKind;     // 6: column 4
  uint8_t recurrenceParameter;// 7: column 5
  uint8_t byte8;              // 8: column 6
  uint8_t reserved9[3];
  uint32_t eventFlags;        // 12: columns 7 and 8 (bits 0x1 and 0x4)
  uint32_t word16;            // 16: column 9
  uint16_t sound;             // 20: column 10
  uint16_t words22[4];        // 22: columns 11..14
  uint8_t parameterKinds[4];  // 30: column 15
  uint8_t reserved34[2];
  float values36[4];          // 36: columns 16..19
  uint8_t bytes52[4];         // 52: column 20
  uint8_t byte56;             // 56: column 21
  uint8_t bytes57[4];         // 57: column 22
  uint8_t reserved61[3];
  uint32_t textSlots[9];      // 64: EventDefinition::texts
  uint32_t newsSwitch;        // 100
  uint32_t followUpSwitch;    // 104
  uint32_t pauseFlags;        // 108
  uint32_t lastDay;           // 112
  int32_t skipped;            // 116
  uint8_t reserved120[36];
};
static_assert(sizeof(StoredEvent) == 156);
static_assert(offsetof(StoredEvent, deliveryFlags) == 2);
static_assert(offsetof(StoredEvent, byte8) == 8);
static_assert(offsetof(StoredEvent, eventFlags) == 12);
static_assert(offsetof(StoredEvent, word16) == 16);
static_assert(offsetof(StoredEvent, sound) == 20);
static_assert(offsetof(StoredEvent, words22) == 22);
static_assert(offsetof(StoredEvent, parameterKinds) == 30);
static_assert(offsetof(StoredEvent, values36) == 36);
static_assert(offsetof(StoredEvent, bytes52) == 52);
static_assert(offsetof(StoredEvent, byte56) == 56);
static_assert(offsetof(StoredEvent, bytes57) == 57);
static_assert(offsetof(StoredEvent, textSlots) == 64);
static_assert(offsetof(StoredEvent, newsSwitch) == 100);
static_assert(offsetof(StoredEvent, skipped) == 116);

struct EventDefinition : StoredEvent {  // a game event, by its u16 id
  EventDefinition() : StoredEvent{} {}

  // "NEWSITEMSTEXT": two texts, a run of three and a run of four.
  std::array<std::string, 9> texts;
};

// One world-market row per product ("WMPRODDATA", section number = product 0..11).
struct WorldMarketRow {
  float baseCost;             // 0: "wmbasecost"
  float fullCost;             // 4: "wmfullcost"
  float nodeProduction;       // 8: "wmnodeproduction"
  float prodPerPersonMax;     // 12: "wmprodperpersonmax"
  float prodPerPersonMin;     // 16: "wmprodperpersonmin"
  float urbanProduction;      // 20: "wmurbanproduction"
  float produceFrom[12];      // 24: "producefrom"
  float margin;               // 72: "wmmargin"
  float supply;               // 76
  float demand;               // 80
  float sellRatio;            // 84
  float buyRatio;             // 88
  float price;                // 92
  float previousPrice;        // 96
  float reserve;              // 100
  uint32_t terrainFlags;      // 104: "bwmterrain" (bit 0x1)
  uint8_t reserved108[88];
};
static_assert(sizeof(WorldMarketRow) == 196);
static_assert(offsetof(WorldMarketRow, produceFrom) == 24);
static_assert(offsetof(WorldMarketRow, margin) == 72);
static_assert(offsetof(WorldMarketRow, supply) == 76);
static_assert(offsetof(WorldMarketRow, price) == 92);
static_assert(offsetof(WorldMarketRow, reserve) == 100);
static_assert(offsetof(WorldMarketRow, terrainFlags) == 104);

inline constexpr int kWorldMarketRowCount = 12;

struct WorldEconomyTable {  // world-economy constants and the world-market rows ("WMDATA")
  float gdpcBase;             // 0: "gdpcbase"
  float worldGdpPerHead;      // 4
  float wmRelRate;            // 8: "wmrelrate"
  float primeRate;            // 12: "primerate"
  float battStrDefault[22];   // 16: "battstrdefault", the class scales
  float hexResMults[8];       // 104: "hexresmults"
  float socialDefaults[8];    // 136: "socialdefaults"
  uint8_t reserved168[16];
  WorldMarketRow rows[kWorldMarketRowCount];  // 184
  float socAdj;               // 2536: "socadj"
  float worldInflation;       // 2540
  float worldPopulation;      // 2544
  float worldGdp;             // 2548
};
static_assert(sizeof(WorldEconomyTable) == 2552);
static_assert(offsetof(WorldEconomyTable, primeRate) == 12);
static_assert(offsetof(WorldEconomyTable, battStrDefault) == 16);
static_assert(offsetof(WorldEconomyTable, hexResMults) == 104);
static_assert(offsetof(WorldEconomyTable, socialDefaults) == 136);
static_assert(offsetof(WorldEconomyTable, rows) == 184);
static_assert(offsetof(WorldEconomyTable, socAdj) == 2536);
static_assert(offsetof(WorldEconomyTable, worldInflation) == 2540);
static_assert(offsetof(WorldEconomyTable, worldGdp) == 2548);
