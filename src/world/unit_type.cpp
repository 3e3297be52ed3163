/*
 * Works out the unit type fields that follow from other columns, rewriting the record in place.
 * CheckUnitTypeRecord must run once per freshly read record: a second run would divide by the
 * ratio already stored in supplyNeed, scale value48 again and, with the text cleared, set the
 * availability mask to 0.
 */
#include "world/unit_type.h"

#include <iterator>

namespace {

// The category of each kind byte (data column 6); kinds past the table keep category 0.
constexpr uint8_t kCategoryOfKind[30] = {0, 0, 0, 1, 1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0,
                                         1, 1, 1, 1, 1, 1, 1, 1, 3, 2, 2, 2, 2, 2, 0};

uint8_t PooledClassBits(const UnitType& type) {
  if (type.typeFlags2 & unit_type_flags2::kManpower) return 64;
  if (type.typeFlags2 & (unit_type_flags2::kClassBit32a | unit_type_flags2::kClassBit32b)) return 32;
  if (type.typeFlags & unit_type_flags::kVariantClass) return 8;
  const uint16_t s = type.statWords[1];
  const uint16_t t = type.statWords[2];
  const uint16_t u = type.statWords[6];
  // With s 5, t 9 and u 7 the first and third tests pass, giving 4 + 1 = 5; three equal values
  // pass none and give 16.
  uint8_t bits = 0;
  if (t > u && t > s) bits |= 4;
  if (s > u && s > t) bits |= 2;
  if (u > s) bits |= 1;
  return bits != 0 ? bits : 16;
}

}  // namespace

uint32_t AvailabilityMaskOfText(const std::string& text) {
  if (text.find('*') != std::string::npos) return 0xFFFFFFFFu;
  uint32_t mask = 0;
  for (const char c : text) {
    // 'A' is 65 and 'a' is 97, so both set bit 1; digits, spaces and commas lie below 64 and are
    // skipped.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 64) mask |= 1u << (code & 31u);
  }
  return mask;
}

void CheckUnitTypeRecord(UnitType& type) {
  if (type.strength == 1 || (type.typeFlags & (unit_type_flags::kStructure | unit_type_flags::kPooled)) != 0) {
    type.typeFlags |= unit_type_flags::kFixedScale;
    type.strength = 1;
  }
  type.category = type.kindByte < std::size(kCategoryOfKind) ? kCategoryOfKind[type.kindByte] : 0;
  if (type.sideStructureByte != 0) type.typeFlags |= unit_type_flags::kSideStructure;
  if (type.supplyNeed != 0.0f) type.supplyNeed = type.supplyCapacity / type.supplyNeed;
  // With productNeed 100, serviceLife 600 and speed 30 this gives 100 / 20 = 5.
  if (type.serviceLife != 0.0f && type.speed != 0)
    type.consumption = type.productNeed / (type.serviceLife / type.speed);
  type.value48 *= 1000000.0f;
  type.availabilityMask = AvailabilityMaskOfText(type.availabilityText);
  type.availabilityText.clear();
  if (type.typeFlags & unit_type_flags::kPooled) type.classBits = PooledClassBits(type);
}
