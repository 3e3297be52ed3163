#pragma once
// The treaty tables of the game data: treaty slots 1..127 ("RTREATIES", "RTREATIESTEXT") and the
// second treaty table ("WTREATIES", "WTREATIESTEXT"). A treaty row is a stored 16-byte record whose
// texts live beside it.
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int kTreatySlotCount = 128;  // rows 1..127 are used

struct StoredTreaty {
  uint32_t nameSlot;    // 0: TreatyDefinition::name
  uint32_t secondSlot;  // 4: TreatyDefinition::secondText
  uint8_t parentSlot;   // 8: column 0; setting or clearing this slot cascades from the parent (0 = none)
  uint8_t byte9;        // 9: column 1
  uint8_t byte10;       // 10: column 2
  uint8_t reserved11;
  float weight;         // 12: column 3
};
static_assert(sizeof(StoredTreaty) == 16);
static_assert(offsetof(StoredTreaty, parentSlot) == 8);
static_assert(offsetof(StoredTreaty, byte10) == 10);
static_assert(offsetof(StoredTreaty, weight) == 12);

struct TreatyDefinition : StoredTreaty {
  TreatyDefinition() : StoredTreaty{} {}

  std::string name;
  std::string secondText;
};

// A row of the second treaty table.
struct WorldTreatyDefinition {
  uint8_t bytes[2] = {};  // columns 0 and 1
  float weight = 0;       // column 2
  std::string name;
  std::string secondText;
};
