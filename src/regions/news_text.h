#pragma once
// The parts of a news text: parameter texts by kind and the filling of a template.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CWorld;

// Kinds of the four parameters of an event (its definition's parameter-kind bytes). Kinds 4 and 5
// carry a float's bits; the other numbers are whole.
namespace news_parameter {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kRegion = 1;       // a region number; names a map position (its capital)
inline constexpr uint8_t kPhrase = 2;       // an entry of "localphrases"
inline constexpr uint8_t kNumber = 3;
inline constexpr uint8_t kMoney = 4;
inline constexpr uint8_t kTwoDecimals = 5;
inline constexpr uint8_t kUnit = 6;         // a unit id: the unit's type name
inline constexpr uint8_t kTechnology = 7;
inline constexpr uint8_t kUnitType = 8;
inline constexpr uint8_t kProduct = 9;
inline constexpr uint8_t kLeader = 10;
inline constexpr uint8_t kPercent = 24;
inline constexpr uint8_t kPercentToo = 25;
inline constexpr uint8_t kPlace = 31;       // a hex position: its place name
inline constexpr uint8_t kRegionToo = 36;
inline constexpr uint8_t kTheatre = 45;
inline constexpr uint8_t kTreaty = 46;
}  // namespace news_parameter

// The text of one parameter, at most 39 characters; empty for kinds without a text.
std::string NewsParameterText(CWorld& world, uint8_t kind, uint32_t value);
// The template with each "%s" replaced by the next parameter text (the empty text after the
// fourth); any other "%" stands as it is. At most `limit` characters.
std::string FillNewsTemplate(std::string_view pattern, const std::array<std::string, 4>& parameters, size_t limit);
