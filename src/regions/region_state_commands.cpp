// The state setters: each writes one field of the selected RegionState copy and nothing else.
// Arguments come from peers and files, so every index is checked against its field; an index out of
// range writes nothing (the executor still counts the command). Setters store argument words
// unchanged: a float field receives the word's bits, copied without passing through a float.
#include <cstdint>
#include <cstring>

#include "regions/command_dispatch.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region_state.h"

namespace {

// Applies one command to the RegionState it is given, using no other state. The command code is
// first looked up in three small tables, for product words, product flags and policy flags, which
// share one write each; the remaining codes go through a switch. Arguments are raw 32-bit words,
// and the helpers decide how much of a word is kept: its exact bits, its low byte or a single
// flag. No result is returned, so a refused index looks the same to the caller as a completed
// write.
void StoreBits(float& field, int32_t word) { std::memcpy(&field, &word, sizeof field); }

// The counterpart of StoreBits: gives the stored pattern of a float field without any numeric
// conversion.
uint32_t LoadBits(const float& field) {
  uint32_t word = 0;
  std::memcpy(&word, &field, sizeof word);
  return word;
}

// Sets or clears the given bits and leaves the others alone: 0x5 with bits 0x4 becomes 0x1 when
// cleared, and 0x5 with bits 0x2 becomes 0x7 when set.
void AssignBits(uint32_t& word, uint32_t bits, bool set) { word = set ? (word | bits) : (word & ~bits); }

// For a float field that holds flags, such as product word 4. The change is made on the integer
// pattern, since float arithmetic would not preserve single bits.
void AssignBits(float& field, uint32_t bits, bool set) {
  uint32_t word = LoadBits(field);
  AssignBits(word, bits, set);
  StoreBits(field, static_cast<int32_t>(word));
}

// The upper bound is exclusive, and a negative index is refused before it can reach an array.
bool InRange(int32_t index, int32_t count) { return index >= 0 && index < count; }

// Higher bits are dropped, not clamped: 300 is stored as 44 and -1 as 255.
uint8_t LowByte(int32_t word) { return static_cast<uint8_t>(word & 0xFF); }

// Product block words that the product setters write, by code.
int ProductWordOf(uint32_t code) {
  // The result is -1 for other codes because 0 is a valid word. Word 4 is missing on purpose of
  // its use: it holds flags, which ProductFlagOf covers.
  switch (code) {
    case command_code::kSetProductWord0: return 0;
    case command_code::kSetProductWord1: return 1;
    case command_code::kSetProductWord2: return 2;
    case command_code::kSetProductWord3: return 3;
    case command_code::kSetProductWord9: return 9;
    case command_code::kSetProductWord5: return 5;
    case command_code::kSetProductWord6: return 6;
    case command_code::kSetProductWord7: return 7;
    case command_code::kSetProductWord8: return 8;
    default: return -1;
  }
}

// Flags of product word 4 and of the policy word (+860) that a setter copies from bit 0 of an argument.
uint32_t ProductFlagOf(uint32_t code) {
  // Here 0 can stand for "not one of these codes", as no flag has the value 0.
  switch (code) {
    case command_code::kSetProductFlag1: return 0x1;
    case command_code::kSetProductFlag2: return 0x2;
    case command_code::kSetProductFlag4: return 0x4;
    default: return 0;
  }
}

uint32_t PolicyFlagOf(uint32_t code) {
  switch (code) {
    case command_code::kSetPolicyFlag20: return 0x20;
    case command_code::kSetPolicyFlag40: return 0x40;
    case command_code::kSetPolicyFlag80: return 0x80;
    case command_code::kSetPolicyFlag100: return 0x100;
    case command_code::kSetPolicyFlag400: return 0x400;
    case command_code::kSetPolicyFlag200: return 0x200;
    case command_code::kSetPolicyFlag2000: return 0x2000;
    case command_code::kSetPolicyFlag1000: return 0x1000;
    case command_code::kSetPolicyFlag8: return 0x8;
    case command_code::kSetPolicyFlag10: return 0x10;
    case command_code::kSetPolicyFlag800: return 0x800;
    case command_code::kSetPolicyFlag2: return 0x2;
    case command_code::kSetPolicyFlag4: return 0x4;
    default: return 0;
  }
}

// Also the bound for the social spending categories, which are eight as well.
constexpr int32_t kBudgetRates = 8;
constexpr int32_t kProducts = 11;
constexpr int32_t kResearchLevels = 3;
constexpr int32_t kControlBytes = 4;    // the value word of policy row 0, before the word of code 135
constexpr int32_t kPolicyRows = 256;
// The argument is a bit number counted from 0x100, so 0 to 3 cover the four flags.
constexpr int32_t kAutomationBits = 4;  // state flags 0x100 to 0x800
constexpr int32_t kProcurementBytes = 4;
constexpr int32_t kBaseHexes = 16;
constexpr int32_t kRelationCostLevels = 4;
constexpr int32_t kSettingRows = 6;

}  // namespace

// Takes no lock itself, so a caller whose state is shared must hold the one that guards it. The
// three lookups return early, which means a code they know never reaches the switch.
void ApplyRegionStateSetter(const CGameCommand& command, RegionState& state) {
  namespace code = command_code;
  const GameCommandRecord& rec = command.rec;
  const int32_t a1 = rec.arg1;
  const int32_t a2 = rec.arg2;
  const int32_t a3 = rec.arg3;

  if (const int word = ProductWordOf(rec.code); word >= 0) {
    if (InRange(a1, kProducts)) StoreBits(state.productBlocks[a1].word[word], a2);
    return;
  }
  if (const uint32_t flag = ProductFlagOf(rec.code); flag != 0) {
    // Just bit 0 of the argument counts: 1 and 3 set the flag, 0 and 2 clear it.
    if (InRange(a1, kProducts)) AssignBits(state.productBlocks[a1].word[4], flag, (a2 & 1) != 0);
    return;
  }
  if (const uint32_t flag = PolicyFlagOf(rec.code); flag != 0) {
    AssignBits(state.sharingFlags, flag, (a1 & 1) != 0);
    return;
  }

  switch (rec.code) {
    case code::kSetBudgetRate:
      if (InRange(a1, kBudgetRates)) StoreBits(state.budgetRates[a1], a2);
      break;
    case code::kSetBudgetValue8: StoreBits(state.budgetValue8, a1); break;
    case code::kSetBudgetValue9: StoreBits(state.budgetValue9, a1); break;
    case code::kSetSocialSpending:
      if (InRange(a1, kBudgetRates)) StoreBits(state.socialSpending[a1], a2);
      break;
    case code::kSetFlags832Bit2: AssignBits(state.flags832, 0x2, (a1 & 1) != 0); break;
    case code::kSetReligionState: state.religionState = LowByte(a1); break;
    // The requested value is checked against the wars this copy holds at this moment, so the order
    // of this command and of changes to warSet matters.
    case code::kSetDefcon: state.defcon = DefconWithinWarLimits(state.warSet, a1); break;
    case code::kSetMilSpendSalary: StoreBits(state.milSpendSalary, a1); break;
    case code::kSetMilSpendIntelligence: StoreBits(state.milSpendIntelligence, a1); break;
    case code::kSetMilSpendMaint: StoreBits(state.milSpendMaint, a1); break;
    case code::kSetPolicyWord872: state.policyRows[0].word4 = static_cast<uint32_t>(a1); break;
    case code::kSetResearchLevel:
      if (!InRange(a1, kResearchLevels)) break;
      StoreBits(state.researchLevels[a1], a2);
      // Level 0 follows level 2: writing index 2 stores the same bits in both, while writing index
      // 0 or 1 changes that entry alone.
      if (a1 == 2) StoreBits(state.researchLevels[0], a2);
      break;
    case code::kSetConscription:
      AssignBits(state.stateFlags, state_flags::kConscription, (a1 & 1) != 0);
      break;
    case code::kSetControlByte:
      // Replaces one byte of the word and leaves its neighbours as they are.
      if (InRange(a1, kControlBytes)) ControlBytes(state)[a1] = LowByte(a2);
      break;
    case code::kSetPolicyBit:
      // Reaches the same word as the policy flag codes, but by bit number: 5 is the flag 0x20. The
      // range test also keeps the shift below 32. Unlike those codes, any nonzero a2 sets the bit.
      if (InRange(a1, 32)) AssignBits(state.sharingFlags, 1u << a1, a2 != 0);
      break;
    case code::kSetProductPolicyMask: state.productPolicyMask = static_cast<uint32_t>(a1); break;
    case code::kSetRelationMask:
      // The row is in the second argument; the first holds the bits to change, and several can
      // change at once.
      if (InRange(a2, kPolicyRows)) AssignBits(state.policyRows[a2].mask, static_cast<uint32_t>(a1), a3 != 0);
      break;
    case code::kSetAutomation:
      // Index 3 gives 0x800, the highest of the four flags.
      if (InRange(a1, kAutomationBits)) AssignBits(state.stateFlags, 0x100u << a1, a2 != 0);
      break;
    case code::kSetProcurementBytes:
      if (!InRange(a1, kProcurementBytes)) break;
      // One index addresses both arrays, so the two bytes of a pair are written together.
      state.bytes280[a1] = LowByte(a2);
      state.bytes284[a1] = LowByte(a3);
      break;
    case code::kSetReserveBytes:
      state.byte288 = LowByte(a1);
      state.byte289 = LowByte(a2);
      break;
    case code::kSetTruce:
      // Region sets ignore numbers outside 0..255.
      state.truceSet.Assign(a1, a2 != 0);
      // Both sets change in opposite directions, so after the command the region is in exactly one
      // of them: a nonzero a2 gives a truce, 0 gives war. Changing one set alone would allow both
      // states or neither.
      state.warSet.Assign(a1, a2 == 0);
      break;
    case code::kSetMarker: state.markerSet.Assign(a1, a2 != 0); break;
    case code::kSetBaseHex:
      // The value comes from arg0, because arg1 already holds the index.
      if (InRange(a1, kBaseHexes)) state.baseHexes[a1] = rec.arg0;
      break;
    case code::kSetRelationCostLevel:
      if (InRange(a1, kRelationCostLevels)) StoreBits(state.relationCostLevels[a1], a2);
      break;
    case code::kSetStrikeSetting: state.strikeSetting = LowByte(a1); break;
    case code::kSetRelationCostByte:
      // The argument order is reversed compared with the indexed setters above: the row is in a2
      // and the value in a1. The next two cases follow the same order.
      if (InRange(a2, kPolicyRows)) state.policyRows[a2].costLevel = LowByte(a1);
      break;
    case code::kSetPolicyRowByte16:
      if (InRange(a2, kPolicyRows)) state.policyRows[a2].byte16 = LowByte(a1);
      break;
    case code::kSetPolicyRowByte17:
      if (InRange(a2, kPolicyRows)) state.policyRows[a2].byte17 = LowByte(a1);
      break;
    case code::kAppointCabinetPost:
      if (!InRange(a1, kSettingRows)) break;
      state.settingRows[a1].filled = LowByte(a2);
      // The leader index is stored without a check against the leader list, which is not available
      // here. Code that reads it has to test it, as CabinetPolitics does.
      state.settingRows[a1].leaderIndex = LowByte(a3);
      break;
    case code::kSetCabinetStanding:
      // Keeps the low 16 bits, so 65536 is stored as 0.
      if (InRange(a1, kSettingRows)) state.settingRows[a1].standing = static_cast<uint16_t>(a2 & 0xFFFF);
      break;
    case code::kSetCabinetWord12:
      if (InRange(a1, kSettingRows)) state.settingRows[a1].orders = static_cast<uint32_t>(a2);
      break;
    case code::kSetCabinetWord8:
      // Replaces the whole options word, whereas kSetCabinetWord8Bits below changes selected bits
      // and keeps the rest.
      if (InRange(a1, kSettingRows)) state.settingRows[a1].options = static_cast<uint32_t>(a2);
      break;
    case code::kSetDefaultOrders:
      state.defaultOrderMode = static_cast<uint32_t>(a1);
      state.defaultOrderSettings = static_cast<uint32_t>(a2);
      break;
    case code::kSetCabinetWord8Bits:
      // The second argument is a mask, not a bit number: 6 with a nonzero a3 sets bits 1 and 2.
      if (InRange(a1, kSettingRows)) AssignBits(state.settingRows[a1].options, static_cast<uint32_t>(a2), a3 != 0);
      break;
    // A code that belongs to no setter leaves the state unchanged.
    default:
      break;
  }
}
