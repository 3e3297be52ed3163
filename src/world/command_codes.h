#pragma once
// The codes of game commands and the group each belongs to. a0..a3 are the command's arguments,
// b0 and b1 its bytes; "state +N" is byte N of the region's RegionState copy that the pass selects.
// Any code not listed does nothing (it still counts in the region's outstanding-change counter).
#include <cstdint>

namespace command_code {
// ---- Region state setters: write one field of the selected copy -------------------------------
inline constexpr uint32_t kSetBudgetRate = 19;          // budget rate a1 (0..7) := a2 (f32 bits)
inline constexpr uint32_t kSetBudgetValue8 = 20;        // := a1
inline constexpr uint32_t kSetBudgetValue9 = 21;        // := a1
inline constexpr uint32_t kSetSocialSpending = 25;      // social spending level a1 (0..7) := a2
inline constexpr uint32_t kSetProductWord0 = 51;        // product block a1 (0..10) word 0 := a2
inline constexpr uint32_t kSetProductWord1 = 54;
inline constexpr uint32_t kSetProductWord2 = 55;
inline constexpr uint32_t kSetProductWord3 = 57;
inline constexpr uint32_t kSetProductWord9 = 59;
inline constexpr uint32_t kSetProductFlag1 = 61;        // product block a1 word 4 bit 0x1 := bit 0 of a2
inline constexpr uint32_t kSetProductFlag2 = 62;        // ... bit 0x2
inline constexpr uint32_t kSetProductFlag4 = 64;        // ... bit 0x4
inline constexpr uint32_t kSetProductWord5 = 65;
inline constexpr uint32_t kSetProductWord6 = 66;
inline constexpr uint32_t kSetProductWord7 = 67;
inline constexpr uint32_t kSetProductWord8 = 68;
inline constexpr uint32_t kSetFlags832Bit2 = 69;        // state +832 bit 0x2 := bit 0 of a1
inline constexpr uint32_t kSetReligionState = 104;      // "religionstate" := low byte of a1
inline constexpr uint32_t kSetDefcon = 128;             // "defcon" := a1, at most 3 at peace, at least 2 at war
inline constexpr uint32_t kSetMilSpendSalary = 132;     // := a1 (f32 bits)
inline constexpr uint32_t kSetMilSpendIntelligence = 133;
inline constexpr uint32_t kSetMilSpendMaint = 134;
inline constexpr uint32_t kSetPolicyWord872 = 135;      // state +872 := a1
inline constexpr uint32_t kSetResearchLevel = 136;      // research level a1 (0..2) := a2; a1 = 2 also sets level 0
inline constexpr uint32_t kSetConscription = 139;       // state flag 0x40 := bit 0 of a1
inline constexpr uint32_t kSetControlByte = 142;        // state +868 + a1 (0..3) := low byte of a2
inline constexpr uint32_t kInterfaceNoEffect = 143;     // posted by the interface; changes nothing
inline constexpr uint32_t kSetPolicyFlag20 = 144;       // policy word +860 bit 0x20 := bit 0 of a1
inline constexpr uint32_t kSetPolicyFlag40 = 145;
inline constexpr uint32_t kSetPolicyFlag80 = 146;
inline constexpr uint32_t kSetPolicyFlag100 = 147;
inline constexpr uint32_t kSetPolicyFlag400 = 148;
inline constexpr uint32_t kSetPolicyFlag200 = 149;
inline constexpr uint32_t kSetPolicyBit = 150;          // policy word bit (1 << a1), a1 0..31: set when a2 != 0
inline constexpr uint32_t kSetPolicyFlag2000 = 151;
inline constexpr uint32_t kSetPolicyFlag1000 = 152;
inline constexpr uint32_t kSetPolicyFlag8 = 153;
inline constexpr uint32_t kSetPolicyFlag10 = 154;
inline constexpr uint32_t kSetProductPolicyMask = 155;  // state +864 := a1
inline constexpr uint32_t kSetPolicyFlag800 = 156;
inline constexpr uint32_t kSetRelationMask = 157;       // mask of policy row a2 (0..255): bits a1 set when a3 != 0
inline constexpr uint32_t kSetAutomation = 158;         // state flag 0x100 << a1 (a1 0..3): set when a2 != 0
inline constexpr uint32_t kSetProcurementBytes = 159;   // state +280 + a1 := a2, +284 + a1 := a3 (a1 0..3; low bytes)
inline constexpr uint32_t kSetReserveBytes = 160;       // state +288 := a1, +289 := a2 (low bytes)
inline constexpr uint32_t kSetPolicyFlag2 = 161;
inline constexpr uint32_t kSetPolicyFlag4 = 162;
inline constexpr uint32_t kSetTruce = 164;              // a2 != 0: region a1 into the truce set, out of the war set
inline constexpr uint32_t kSetMarker = 165;             // region a1 in the second marker set when a2 != 0
inline constexpr uint32_t kSetBaseHex = 184;            // base hex a1 (0..15) := a0
inline constexpr uint32_t kSetRelationCostLevel = 188;  // state +256 + 4 a1 (a1 0..3) := a2
inline constexpr uint32_t kSetStrikeSetting = 190;      // state +291 := low byte of a1
inline constexpr uint32_t kSetRelationCostByte = 191;   // byte 15 of policy row a2 := low byte of a1
inline constexpr uint32_t kSetPolicyRowByte16 = 192;
inline constexpr uint32_t kSetPolicyRowByte17 = 193;
inline constexpr uint32_t kAppointCabinetPost = 256;    // setting row a1 (0..5): byte 0 := a2, word 4 := low byte of a3
inline constexpr uint32_t kSetCabinetStanding = 257;    // setting row a1 u16 at 2 := low 16 bits of a2
inline constexpr uint32_t kSetCabinetWord12 = 258;      // setting row a1 word 12 := a2
inline constexpr uint32_t kSetCabinetWord8 = 259;       // setting row a1 word 8 := a2
inline constexpr uint32_t kSetDefaultOrders = 260;      // default order mode := a1, settings := a2
inline constexpr uint32_t kSetCabinetWord8Bits = 261;   // setting row a1 word 8: bits a2 set when a3 != 0

// ---- Region appliers ----------------------------------------------------------------------------
inline constexpr uint32_t kTakeLoan = 30;
inline constexpr uint32_t kRepayLoan = 31;
inline constexpr uint32_t kSetGovernmentChange = 80;
inline constexpr uint32_t kSetWorldMarketMember = 176;
inline constexpr uint32_t kDeclareWar = 177;
inline constexpr uint32_t kExecuteDeal = 180;
inline constexpr uint32_t kAnnexInto = 181;
inline constexpr uint32_t kBreakTreatySlot = 182;
inline constexpr uint32_t kCancelAllTreatiesWith = 183;
inline constexpr uint32_t kSpawnFormerOwnerUnit = 185;
inline constexpr uint32_t kCloseLoan = 186;
inline constexpr uint32_t kCancelLoansWith = 187;
inline constexpr uint32_t kStrikeOpposingBlocLeader = 189;
inline constexpr uint32_t kCreateUnit = 272;
inline constexpr uint32_t kAbsorbUnitStocks = 273;      // confirmed pass only
inline constexpr uint32_t kDeployFromReserve = 274;     // the unit with id arg1, of the region
inline constexpr uint32_t kCreateUnitRecord = 275;
inline constexpr uint32_t kSetNewsFlag = 276;
inline constexpr uint32_t kAddToStateByte = 277;
inline constexpr uint32_t kSetCapital = 298;
inline constexpr uint32_t kAddResearchItem = 384;
inline constexpr uint32_t kMarkItemResearched = 385;
inline constexpr uint32_t kSetItemStatusBits = 386;

// ---- Hex commands (hex at column a0 low half, row a0 high half) ---------------------------------
inline constexpr uint32_t kPlaceUnit = 288;
inline constexpr uint32_t kPlaceHexLink = 289;
inline constexpr uint32_t kHexBuild = 291;
inline constexpr uint32_t kHexFacilityA = 292;
inline constexpr uint32_t kHexActivate = 293;
inline constexpr uint32_t kHexUnitFlag30 = 294;
inline constexpr uint32_t kHexFlag29 = 295;
inline constexpr uint32_t kHexField = 296;
inline constexpr uint32_t kHexUnitFlag30B = 297;
inline constexpr uint32_t kHexMask12 = 299;
inline constexpr uint32_t kSetHexUnitByte = 300;
inline constexpr uint32_t kHexByte43 = 302;
inline constexpr uint32_t kSetHexPlaceName = 304;       // confirmed pass only; the payload is the name

// ---- Unit order setters (the unit with id a1) ---------------------------------------------------
inline constexpr uint32_t kCancelOrders = 336;
inline constexpr uint32_t kAddOrderFlags = 337;
inline constexpr uint32_t kSetOrderMask12 = 338;
inline constexpr uint32_t kSetDestinationHex = 339;
inline constexpr uint32_t kConfirmSpeed = 341;
inline constexpr uint32_t kSetOrderTargetHex = 342;
inline constexpr uint32_t kSetOrderTargetUnit = 343;
inline constexpr uint32_t kSetSecondaryTargetUnit = 344;
inline constexpr uint32_t kCancelDestination = 345;
inline constexpr uint32_t kCancelTargetOrder = 346;
inline constexpr uint32_t kSetOrderSecondHex = 347;  // word 6, the second hex of an order
inline constexpr uint32_t kSetOrderMask13 = 348;
inline constexpr uint32_t kSetOrderWord13 = 349;
inline constexpr uint32_t kSetOrderSetting = 350;
inline constexpr uint32_t kSetOrderByte43 = 351;
inline constexpr uint32_t kAddOrderByte43 = 352;
inline constexpr uint32_t kSetOrderType = 353;
inline constexpr uint32_t kSetOrderSettings = 354;
inline constexpr uint32_t kIssueMoveOrder = 356;
inline constexpr uint32_t kSetOrderByte3 = 357;
inline constexpr uint32_t kSetIntensity = 358;

// ---- Changes of the screens that every machine makes at the due tick (confirmed pass only) ------
// The unit with id a1, of the posting region: its name := the payload (empty: it has none).
inline constexpr uint32_t kRenameUnit = 0x401;
// The hex of a0: in region a3's byte of the hex's theatre area (a1 0 and 1) or theatre (a1 2 to 5),
// the two bits 2 x (a1 mod 2) (area) or 2 x (a1 - 2) (theatre) := low two bits of a2.
inline constexpr uint32_t kSetAreaSetting = 0x402;
// The unit with id a1, of the posting region, walks its unfinished route through the hexes of the
// payload (up to five packed hexes, four bytes each, little-endian) before its goal.
inline constexpr uint32_t kSetRouteWaypoints = 0x403;
// The posting region's choice for the region it conquered (a1, eliminated): a2 is a conquest_choice
// (regions/conquest_choice.h).
inline constexpr uint32_t kSettleConquest = 0x404;

// ---- System commands -----------------------------------------------------------------------------
inline constexpr uint32_t kCompareSyncChecksums = 0x8001;  // confirmed pass only
inline constexpr uint32_t kSetRegionStatus = 0x8002;       // confirmed pass only: status word := a1
inline constexpr uint32_t kSetGameSpeed = 0x8003;
inline constexpr uint32_t kSaveMultiplayerGame = 0x8004;

}  // namespace command_code

enum class CommandGroup { kNone, kRegionState, kRegionApplier, kHex, kUnit, kSystem };

// The group of a code; kNone for a code that does nothing.
CommandGroup GroupOfCommand(uint32_t code);
