#include "units/unit_type_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "units/unit_type_value.h"
#include "world/ai_tables.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/unit_type.h"

namespace {

constexpr uint32_t kCarrier = 1u << 1;       // first flag word
constexpr uint32_t kRatingsAsIs = 1u << 30;  // first flag word: the attack ratings are not scaled
constexpr uint32_t kLongSight = 1u << 20;    // second flag word
constexpr int kAirCategory = 1;
constexpr int kShipCategory = 2;
constexpr int kOtherCategory = 3;
constexpr int kEliteClass = 8;

// The record's k-th 16-bit field and k-th float, as the stored layout holds them.
uint16_t U16(const UnitType& type, int k) {
  uint16_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(static_cast<const UnitTypeRecord*>(&type)) + 2 * k,
              sizeof value);
  return value;
}
float F32(const UnitType& type, int k) {
  float value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(static_cast<const UnitTypeRecord*>(&type)) + 4 * k,
              sizeof value);
  return value;
}

float Bit(uint32_t word, int bit) { return (word >> bit) & 1u ? 1.0f : 0.0f; }

// How much of a fighting kind the type's flags make it: by category, weighted flag bits.
float RoleScore(const UnitType& type) {
  const uint32_t f = type.typeFlags;
  switch (type.category) {
    case 0:
      return Bit(f, 22) * 30 + Bit(f, 17) * 20 + Bit(f, 27) * 15 + Bit(f, 25) * 15 + Bit(f, 23) * 5 + Bit(f, 24) * 10 +
             Bit(f, 11) * 10;
    case kAirCategory:
      return (Bit(f, 18) + Bit(f, 11)) * 10 + Bit(f, 19) * 20 + Bit(f, 20) * 20 + Bit(f, 21) * 10;
    case kShipCategory:
      return Bit(f, 11) * 10 + Bit(f, 9) * 20 + Bit(f, 8) * 25 + (F32(type, 17) != 0.0f && Bit(f, 28) == 0 ? 40 : 0);
    case kOtherCategory:
      return Bit(f, 11) * 10;
    default:
      return 0;
  }
}

bool IsCarrier(const UnitType& type) { return (type.typeFlags & kCarrier) != 0; }

// A type counted with the ground forces' weights: not of the other category, and elite or neither
// aircraft nor ship.
bool GroundWeighted(const UnitType& type, bool shipsToo) {
  if (type.category == kOtherCategory) return false;
  if (type.classIndex == kEliteClass) return true;
  return type.category != kShipCategory && (shipsToo || type.category != kAirCategory);
}

constexpr float kPercent = 0.01f;
constexpr uint32_t kLongReachOption = 0x20;  // the region's state flag bit 5
constexpr float kLongReachCheapness = 2.0f;
constexpr float kSecondPercentOnEndurance = 1.5f;
constexpr int kCheapnessAttribute = 28;
constexpr int kEnduranceAttribute = 29;

// Table A's and table B's row of a type: its class's, or for a carrier the four roles' rows summed.
void WeightRowsOf(const UnitType& type, AiWeightRow& a, AiWeightRow& b) {
  const SimulationTables& tables = SimTables();
  const auto add = [](AiWeightRow& sum, const AiWeightRow* row) {
    if (row == nullptr) return;
    for (int i = 0; i < kAttributeWeights; ++i) sum.weights[i] += row->weights[i];
  };
  if (IsCarrier(type)) {
    for (int role = 0; role < kWeightedRoles; ++role) {
      add(a, WeightRowAt(tables.missileWeightings, role));
      add(b, WeightRowAt(tables.missileWeightings, kWeightedRoles + role));
    }
  } else if (type.classIndex < kWeightedClasses) {
    add(a, WeightRowAt(tables.unitWeightings, type.classIndex));
    add(b, WeightRowAt(tables.unitWeightings, kWeightedClasses + type.classIndex));
  }
}

}  // namespace

float UnitType::SumAttributes(const CWorld& world, const CRegion& region) const {
  const RegionState& state = region.confirmed;
  const int branch = BranchOfType(*this);
  const float share = static_cast<float>(state.bytes280[branch]) * kPercent;
  const float second = static_cast<float>(state.bytes284[branch]) * kPercent;
  AiWeightRow a;
  AiWeightRow b;
  WeightRowsOf(*this, a, b);
  float weights[kAttributeWeights];
  MixWeightRows(&a, &b, share, weights);
  if ((state.stateFlags & kLongReachOption) != 0) weights[kCheapnessAttribute] += kLongReachCheapness;
  weights[kCheapnessAttribute] = std::max(weights[kCheapnessAttribute] - second, 0.0f);
  weights[kEnduranceAttribute] = std::max(weights[kEnduranceAttribute] - kSecondPercentOnEndurance * second, 0.0f);
  float sum = 0.0f;
  for (int n = 1; n < kAttributeWeights; ++n)
    if (weights[n] != 0.0f) sum += weights[n] * UnitTypeAttribute(world, *this, n);
  return sum;
}

float UnitTypeAttribute(const CWorld& world, const UnitType& type, int n) {
  if (n >= 7 && n <= 14)
    return static_cast<float>(U16(type, 43 + n)) * ((type.typeFlags & kRatingsAsIs) != 0 ? 1.0f : 1.5f);
  if (n >= 17 && n <= 20) return static_cast<float>(U16(type, 43 + n));
  if (n >= 24 && n <= 27) return F32(type, 8 + n);
  switch (n) {
    case 1:
      // The ranges of the type's two weapons: the world keeps no weapon table, so no type has one.
      return 0.0f;
    case 2:
      return static_cast<float>(type.group) * 10.0f;
    case 3: {
      const float sight = std::sqrt(F32(type, 18)) * 2.0f;
      return IsCarrier(type) && (type.typeFlags2 & kLongSight) != 0 ? sight * 1.5f : sight;
    }
    case 4:
      return static_cast<float>(type.speed) * 0.5f;
    case 5:
      return RoleScore(type);
    case 6:
      return static_cast<float>(U16(type, 17));
    case 15:
    case 16:
      return 0.0f;
    case 21:
      return static_cast<float>(U16(type, 58));
    case 22:
    case 66:
      return F32(type, 17);
    case 23:
      return 70.0f - static_cast<float>(U16(type, 11)) * 5.0f;
    case 28: {
      const float k = IsCarrier(type) ? 40.0f : GroundWeighted(type, false) ? 20.0f : 2.0f;
      return 100.0f - F32(type, 12) * 5e-7f * k;
    }
    case 29:
      if (!IsCarrier(type) && GroundWeighted(type, true)) return 100.0f - F32(type, 11) * 100.0f;
      return 100.0f - F32(type, 11) * (IsCarrier(type) ? 40.0f : 1.0f);
    case kUnitTypeAttributeCount:
      return static_cast<float>(type.levelByte);
    default:
      return 1000.0f - type.baseValue * UnitTypeClassScale(world, type);
  }
}
