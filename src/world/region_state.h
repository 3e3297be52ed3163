#pragma once
// The part of a region that game commands change. Every region holds it twice: the working copy that
// this machine's interface shows and the confirmed copy that the simulation obeys (see CRegion).
// A stored record: game files carry it byte for byte inside the region image; every named offset is
// checked below. Stretches without a known meaning are carried as reserved bytes.
#include <cstddef>
#include <cstdint>

#include "world/region_set.h"

// The world's products, numbered 0..10.
inline constexpr int kProductCount = 11;

// Settings of one product (commands 51 to 68); the setters store argument words unchanged.
struct ProductBlock {
  float word[11];
};
static_assert(sizeof(ProductBlock) == 44);

// This region's policy toward one other region, indexed by that region's number.
struct PolicyRow {
  int32_t value;         // +0: per-region value read by the reaction to intrusions
  uint32_t word4;        // +4
  uint32_t mask;         // +8: bit 31 answers incidents by war; 0x20, 0x100000..0x800000 relation costs
  uint8_t bytes12[3];    // +12
  uint8_t costLevel;     // +15: relation-cost level (command 191)
  uint8_t byte16;        // +16: command 192
  uint8_t byte17;        // +17: command 193
  uint8_t reserved18[22];
};
static_assert(sizeof(PolicyRow) == 40);
static_assert(offsetof(PolicyRow, mask) == 8);
static_assert(offsetof(PolicyRow, costLevel) == 15);
static_assert(offsetof(PolicyRow, byte17) == 17);

// One of the six cabinet post rows (commands 256 to 261): a department's record. Its minister acts
// for the region only while the post is filled and the minister is in charge (both words not 0).
struct SettingRow {
  uint8_t filled;        // +0: 1 when a leader holds the post (with byte1, the "enabled" word)
  uint8_t byte1;         // +1
  uint16_t standing;     // +2: the minister is in charge while not 0; 10000 on appointment (command 257)
  uint32_t leaderIndex;  // +4: the minister (command 256)
  uint32_t options;      // +8: option bits (commands 259 and 261)
  uint32_t orders;       // +12: standing-order bits that the player sets (command 258)
  uint32_t advice;       // +16: the department's advice, rebuilt by its daily step
};
static_assert(sizeof(SettingRow) == 20);
static_assert(offsetof(SettingRow, leaderIndex) == 4);
static_assert(offsetof(SettingRow, orders) == 12);
static_assert(offsetof(SettingRow, advice) == 16);

// The departments' rows of RegionState::settingRows, in their stored order.
namespace department {
inline constexpr int kLand = 0;
inline constexpr int kResearch = 1;
inline constexpr int kTreasury = 2;
inline constexpr int kState = 3;
inline constexpr int kOperations = 4;
inline constexpr int kDefence = 5;
}  // namespace department

// Bits of RegionState::stateFlags.
namespace state_flags {
inline constexpr uint32_t kWorldMarketMember = 0x1;  // "bwmmember"
inline constexpr uint32_t kWorldMarketChangePending = 0x4;
inline constexpr uint32_t kConscription = 0x40;      // "bconscript"
inline constexpr uint32_t kStrikeUnderWay = 0x2000;
}  // namespace state_flags

// "defcon" as war and peace allow it: at most 3 at peace, at least 2 at war.
inline int32_t DefconWithinWarLimits(const RegionSet& warSet, int32_t defcon) {
  if (!warSet.Any() && defcon > 3) return 3;
  if (warSet.Any() && defcon < 2) return 2;
  return defcon;
}

struct RegionState {
  uint8_t pendingGovType;            // 0: 0 = none
  uint8_t reserved1[3];
  RegionSet alliedSet;               // 4
  RegionSet warSet;                  // 36
  int16_t capitalX;                  // 68: "capitalx" (both 0 = no capital)
  int16_t capitalY;                  // 70: "capitaly"
  float budgetRates[8];              // 72: command 19 (state floats 18..25)
  float budgetValue8;                // 104: command 20
  float budgetValue9;                // 108: command 21
  float budgetLines[10];             // 112: the economy totals' lines (state floats 28..37)
  float socialSpending[8];           // 152: command 25 (state floats 38..45)
  float reserved184[3];              // 184: state floats 46..48
  float budgetBalance;               // 196: state float 49, added to the treasury daily
  float incomeTotal;                 // 200: state float 50
  float expenseTotal;                // 204: state float 51
  float reserved208;                 // 208: state float 52
  uint32_t stateFlags;               // 212: state_flags bits; 0x100..0x800 automation (command 158)
  int32_t defcon;                    // 216: "defcon"
  uint8_t forcesPlan;                // 220: "forcesplan"
  uint8_t reserved221[3];
  float milSpendSalary;              // 224: "milspendsalary"
  float milSpendMaint;               // 228: "milspendmaint"
  float milSpendIntelligence;        // 232: command 133
  float militaryCostScale;           // 236: state float 59
  float reserved240;                 // 240: state float 60
  float researchLevels[3];           // 244: command 136; the first is "milspendresearch"
  float relationCostLevels[4];       // 256: command 188 (state floats 64..67)
  uint32_t defaultOrderMode;         // 272: command 260; a new unit's order word 13 (bit 31 set)
  uint32_t defaultOrderSettings;     // 276: command 260; the order settings word (setting 6 restored on cancel)
  uint8_t bytes280[4];               // 280: command 159
  uint8_t bytes284[4];               // 284: command 159
  uint8_t byte288;                   // 288: command 160
  uint8_t byte289;                   // 289: command 160
  uint8_t reserved290;
  uint8_t strikeSetting;             // 291: command 190 (low two bits)
  uint8_t programmesOnOrder[3];      // 292: command 277, never below 0
  uint8_t newsFlags;                 // 295: command 276
  uint8_t reserved296[4];
  uint8_t religionState;             // 300: "religionstate"
  uint8_t reserved301[2];
  uint8_t annexationTarget;          // 303
  ProductBlock productBlocks[kProductCount];  // 304: products 0..10
  uint8_t reserved788[44];
  uint32_t flags832;                 // 832: command 69 (bit 0x2)
  uint8_t reserved836[8];
  float consumptionValue;            // 844: state float 211
  float productionValue;             // 848: state float 212
  float economyValue213;             // 852: state float 213
  uint32_t reserved856;
  uint32_t sharingFlags;             // 860: policy word (commands 144 to 162)
  uint32_t productPolicyMask;        // 864: command 155; bit k for product k
  // 868: rows by region number. Row 0 names no partner; its first bytes carry the values of
  // commands 142 (bytes from 868) and 135 (the word at 872).
  PolicyRow policyRows[256];
  uint8_t reserved11108[8];
  RegionSet treatySets[128];         // 11116: bit r = this region holds treaty t with region r
  SettingRow settingRows[6];         // 15212: cabinet posts
  RegionSet sharingSet13;            // 15332: written in the confirmed copy only
  RegionSet sharingSet14;            // 15364
  RegionSet sharingSet15;            // 15396
  RegionSet sharingSet30;            // 15428
  RegionSet truceSet;                // 15460: treaty 3
  RegionSet markerSet;               // 15492: command 165
  uint32_t baseHexes[16];            // 15524: command 184; first three for categories 0..2
};

static_assert(sizeof(RegionState) == 15588);
static_assert(offsetof(RegionState, alliedSet) == 4);
static_assert(offsetof(RegionState, warSet) == 36);
static_assert(offsetof(RegionState, capitalX) == 68);
static_assert(offsetof(RegionState, capitalY) == 70);
static_assert(offsetof(RegionState, budgetRates) == 72);
static_assert(offsetof(RegionState, budgetValue8) == 104);
static_assert(offsetof(RegionState, budgetValue9) == 108);
static_assert(offsetof(RegionState, budgetLines) == 112);
static_assert(offsetof(RegionState, socialSpending) == 152);
static_assert(offsetof(RegionState, budgetBalance) == 196);
static_assert(offsetof(RegionState, incomeTotal) == 200);
static_assert(offsetof(RegionState, expenseTotal) == 204);
static_assert(offsetof(RegionState, stateFlags) == 212);
static_assert(offsetof(RegionState, defcon) == 216);
static_assert(offsetof(RegionState, forcesPlan) == 220);
static_assert(offsetof(RegionState, milSpendSalary) == 224);
static_assert(offsetof(RegionState, milSpendMaint) == 228);
static_assert(offsetof(RegionState, milSpendIntelligence) == 232);
static_assert(offsetof(RegionState, militaryCostScale) == 236);
static_assert(offsetof(RegionState, researchLevels) == 244);
static_assert(offsetof(RegionState, relationCostLevels) == 256);
static_assert(offsetof(RegionState, defaultOrderMode) == 272);
static_assert(offsetof(RegionState, defaultOrderSettings) == 276);
static_assert(offsetof(RegionState, bytes280) == 280);
static_assert(offsetof(RegionState, bytes284) == 284);
static_assert(offsetof(RegionState, byte288) == 288);
static_assert(offsetof(RegionState, byte289) == 289);
static_assert(offsetof(RegionState, strikeSetting) == 291);
static_assert(offsetof(RegionState, programmesOnOrder) == 292);
static_assert(offsetof(RegionState, newsFlags) == 295);
static_assert(offsetof(RegionState, religionState) == 300);
static_assert(offsetof(RegionState, annexationTarget) == 303);
static_assert(offsetof(RegionState, productBlocks) == 304);
static_assert(offsetof(RegionState, flags832) == 832);
static_assert(offsetof(RegionState, consumptionValue) == 844);
static_assert(offsetof(RegionState, productionValue) == 848);
static_assert(offsetof(RegionState, economyValue213) == 852);
static_assert(offsetof(RegionState, sharingFlags) == 860);
static_assert(offsetof(RegionState, productPolicyMask) == 864);
static_assert(offsetof(RegionState, policyRows) == 868);
static_assert(offsetof(RegionState, treatySets) == 11116);
static_assert(offsetof(RegionState, settingRows) == 15212);
static_assert(offsetof(RegionState, sharingSet13) == 15332);
static_assert(offsetof(RegionState, sharingSet14) == 15364);
static_assert(offsetof(RegionState, sharingSet15) == 15396);
static_assert(offsetof(RegionState, sharingSet30) == 15428);
static_assert(offsetof(RegionState, truceSet) == 15460);
static_assert(offsetof(RegionState, markerSet) == 15492);
static_assert(offsetof(RegionState, baseHexes) == 15524);

// The control bytes that command 142 sets (the first bytes of policy row 0): the response levels by
// unit category that the AI planners read.
inline uint8_t* ControlBytes(RegionState& state) { return reinterpret_cast<uint8_t*>(&state.policyRows[0].value); }
inline const uint8_t* ControlBytes(const RegionState& state) {
  return reinterpret_cast<const uint8_t*>(&state.policyRows[0].value);
}
