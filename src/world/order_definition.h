#pragma once
// An order kind of the game data (rows 0..255, "ORDERS" and "ORDERSTEXT").
#include <cstdint>
#include <string>

inline constexpr int kOrderDefinitionCount = 256;

struct OrderDefinition {
  std::string name;            // column 0
  uint32_t orderWord = 0;      // column 1
  uint8_t bytes2[4] = {};      // column 2
  uint32_t flagsA = 0;         // columns 3..34
  uint8_t bytes35[12] = {};    // column 35
  uint8_t byte36 = 0;          // column 36
  uint32_t flagsB = 0;         // columns 37..68
  uint8_t byte69 = 0;          // column 69
  uint32_t flagsC = 0;         // columns 70..101
  int32_t value102 = 0;        // column 102
  int32_t values103[4] = {};   // column 103
  float factors104[4] = {};    // column 104
  std::string displayText;     // "ORDERSTEXT"
};
