#pragma once
// A unit type: one 256-byte stored record of the world's unit-type table, filled from the unit-type
// data file ("UNITS", "UNITSTEXT", "RAWPROD"). Data column n below is the n-th column after the
// leading type number, counted from 0 (arrays count as one column); fields named after an offset
// are columns whose meaning the units code has not settled yet. Text and the production row live
// beside the record in UnitType, so their slots hold 0 in memory.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "world/region_set.h"

class CRegion;
class CWorld;
class CUnitList;

// Bits of UnitTypeRecord::typeFlags.
namespace unit_type_flags {
inline constexpr uint32_t kStructure = 0x1;
inline constexpr uint32_t kPooled = 0x2;
inline constexpr uint32_t kVariantClass = 0x4;
inline constexpr uint32_t kCombatUnit = 0x100;              // reviewed as kind 1 when its hex changes hands
inline constexpr uint32_t kSideStructure = 0x200;           // set by a non-zero data column 10
inline constexpr uint32_t kFixedScale = 0x1000;             // one element; class scale 1
inline constexpr uint32_t kSupportsStructures = 0x8000000;  // its strength supports the structures near it
inline constexpr uint32_t kNeverFights = 0x80000000;
}  // namespace unit_type_flags

// Bits of UnitTypeRecord::typeFlags2.
namespace unit_type_flags2 {
inline constexpr uint32_t kProducer = 0x1;               // has a production row ("RAWPROD")
inline constexpr uint32_t kManpowerType = 0x10;          // its elements are drawn from the region's reserve
inline constexpr uint32_t kCity = 0x40;                  // a unit of this type makes its hex a city
inline constexpr uint32_t kAnyCoverage = 0x80;           // may be placed on a hex of low coverage
inline constexpr uint32_t kNeedsWaterNeighbour = 0x100;  // its site must touch water
inline constexpr uint32_t kOwnDemand = 0x400;            // draws products apart from the hex's other producers
inline constexpr uint32_t kCentreType = 0x1000;          // stands at the hex centre
inline constexpr uint32_t kOnePerHex = 0x2000;
inline constexpr uint32_t kNoAutomaticCentre = 0x1000000;  // never placed as an automatic centre
inline constexpr uint32_t kManpower = 0x10000;
inline constexpr uint32_t kClassBit32a = 0x20000;
inline constexpr uint32_t kClassBit32b = 0x40000;
}  // namespace unit_type_flags2

// Indexes of UnitTypeRecord::setupCounters: the local player's units of the type held in the reserve
// and deployed from it. Each machine counts its own player's, so they are no part of the shared game;
// the simulation thread changes them (AddTypeCount) while the screens read them.
namespace type_count {
inline constexpr int kAvailable = 0;
inline constexpr int kDeployed = 1;
inline constexpr int kFinished = 2;  // finished by the production of units
}  // namespace type_count

struct UnitTypeRecord {
  uint32_t nameText;              // 0: column 0 (UnitType::name)
  uint8_t classIndex;             // 4: column 1
  uint8_t rarity;                 // 5: column 3
  uint8_t levelByte;              // 6: column 4
  uint8_t maxLevelByte;           // 7: column 5
  uint8_t kindByte;               // 8: column 6, selects the category
  uint8_t category;               // 9: column 7, replaced by the kind's category
  uint8_t group;                  // 10: column 8
  uint8_t initiativeByte;         // 11: column 9
  uint8_t sideStructureByte;      // 12: column 10
  uint8_t byte13;                 // 13: column 108, the slot count (a base's places, a carrier's room)
  uint16_t listingWord;           // 14: column 2
  uint32_t availabilityMask;      // 16: column 11, a text turned into a bit mask
  uint16_t strength;              // 20: column 12, default strength (elements)
  uint16_t costWord;              // 22: column 13, manpower of one element
  uint16_t successorType;         // 24: column 14
  uint16_t word26;                // 26: column 15
  uint16_t word28;                // 28: column 16
  uint16_t word30;                // 30: column 17
  uint16_t speed;                 // 32: column 18
  uint16_t speedFigure;           // 34: column 19
  uint16_t prerequisiteTypes[2];  // 36: column 20
  uint16_t requiredTechs[2];      // 40: column 21
  float baseValue;                // 44: column 22
  float value48;                  // 48: column 23, read in millions
  float value52;                  // 52: column 24
  float materialRates[2];         // 56: columns 25 and 26
  float weight;                   // 64: column 27
  float capacity;                 // 68: column 28, per element: the load its stack and cargo may reach
  float serviceLife;              // 72: column 29, the age value: the consumption is derived from it
  float value76;                  // 76: column 30
  float productNeed;              // 80: column 31, per element: a full load of products (fuel), the
                                  // attached-stock value
  float supplyNeed;               // 84: per element: the supplies a shot costs, column 33 / column 32
                                  // (the shots a full supply load gives)
  float supplyCapacity;           // 88: column 33, per element: a full load of supplies (value per
                                  // element)
  float consumption;              // 92: derived from columns 29, 31 and the speed
  uint8_t reserved96[4];
  uint16_t statWords[9];   // 100: column 34
  uint16_t levelWords[4];  // 118: column 35
  uint16_t word126;        // 126
  float agedValues[4];     // 128: column 36
  uint32_t typeFlags;      // 144: flag word 1, columns 37..64
  uint32_t typeFlags2;     // 148: flag word 2, columns 65..88
  uint8_t byte152;         // 152: column 89
  uint8_t byte153;         // 153: column 90
  uint8_t classBits;       // 154: derived for pooled types
  uint8_t reserved155;
  float threshold;             // 156: column 91
  uint8_t placementByte;       // 160: column 92
  uint8_t hexKindByte;         // 161: column 93
  uint8_t byte162;             // 162: column 94
  uint8_t byte163;             // 163: column 95
  uint8_t coefficientIndex;    // 164: column 96
  uint8_t manpowerByte;        // 165: column 97
  uint8_t byte166;             // 166: column 98
  uint8_t byte167;             // 167: column 99
  uint8_t byte168;             // 168: column 100
  uint8_t terrainRequirement;  // 169: column 101
  uint16_t productMask;        // 170: column 102
  uint32_t productionRowSlot;  // 172: UnitType::production
  uint16_t words176[2];        // 176: column 103
  uint32_t branchWord;         // 180: column 104
  uint8_t bytes184[6];         // 184: column 105
  uint8_t moveCosts[4];        // 190: column 106: [0] what crossing a hex costs where a facility,
                               // feature or link of this type stands there, [1] the same for ships
  uint8_t reserved194[2];
  RegionSet regionSet;         // 196: regions that may build the type
  uint16_t defenceRatings[4];  // 228: column 107, one per attack mode
  uint8_t reserved236[8];
  uint16_t setupCounters[4];  // 244: the local player's counts (type_count), cleared at set-up
  uint8_t reserved252;
  uint8_t flagByte253;  // 253
  uint8_t reserved254[2];
};

static_assert(sizeof(UnitTypeRecord) == 256);
#define VT_UNIT_TYPE_AT(field, offset) static_assert(offsetof(UnitTypeRecord, field) == (offset))
VT_UNIT_TYPE_AT(classIndex, 4);
VT_UNIT_TYPE_AT(rarity, 5);
VT_UNIT_TYPE_AT(levelByte, 6);
VT_UNIT_TYPE_AT(kindByte, 8);
VT_UNIT_TYPE_AT(category, 9);
VT_UNIT_TYPE_AT(group, 10);
VT_UNIT_TYPE_AT(sideStructureByte, 12);
VT_UNIT_TYPE_AT(listingWord, 14);
VT_UNIT_TYPE_AT(availabilityMask, 16);
VT_UNIT_TYPE_AT(strength, 20);
VT_UNIT_TYPE_AT(costWord, 22);
VT_UNIT_TYPE_AT(successorType, 24);
VT_UNIT_TYPE_AT(speed, 32);
VT_UNIT_TYPE_AT(speedFigure, 34);
VT_UNIT_TYPE_AT(prerequisiteTypes, 36);
VT_UNIT_TYPE_AT(requiredTechs, 40);
VT_UNIT_TYPE_AT(baseValue, 44);
VT_UNIT_TYPE_AT(value48, 48);
VT_UNIT_TYPE_AT(materialRates, 56);
VT_UNIT_TYPE_AT(weight, 64);
VT_UNIT_TYPE_AT(capacity, 68);
VT_UNIT_TYPE_AT(serviceLife, 72);
VT_UNIT_TYPE_AT(productNeed, 80);
VT_UNIT_TYPE_AT(supplyNeed, 84);
VT_UNIT_TYPE_AT(supplyCapacity, 88);
VT_UNIT_TYPE_AT(consumption, 92);
VT_UNIT_TYPE_AT(statWords, 100);
VT_UNIT_TYPE_AT(levelWords, 118);
VT_UNIT_TYPE_AT(agedValues, 128);
VT_UNIT_TYPE_AT(typeFlags, 144);
VT_UNIT_TYPE_AT(typeFlags2, 148);
VT_UNIT_TYPE_AT(byte152, 152);
VT_UNIT_TYPE_AT(classBits, 154);
VT_UNIT_TYPE_AT(threshold, 156);
VT_UNIT_TYPE_AT(placementByte, 160);
VT_UNIT_TYPE_AT(hexKindByte, 161);
VT_UNIT_TYPE_AT(coefficientIndex, 164);
VT_UNIT_TYPE_AT(manpowerByte, 165);
VT_UNIT_TYPE_AT(terrainRequirement, 169);
VT_UNIT_TYPE_AT(productMask, 170);
VT_UNIT_TYPE_AT(productionRowSlot, 172);
VT_UNIT_TYPE_AT(words176, 176);
VT_UNIT_TYPE_AT(branchWord, 180);
VT_UNIT_TYPE_AT(bytes184, 184);
VT_UNIT_TYPE_AT(moveCosts, 190);
VT_UNIT_TYPE_AT(regionSet, 196);
VT_UNIT_TYPE_AT(defenceRatings, 228);
VT_UNIT_TYPE_AT(setupCounters, 244);
VT_UNIT_TYPE_AT(flagByte253, 253);
#undef VT_UNIT_TYPE_AT

// Moves one of a type's local counts by `delta`, never below 0 nor above 65,535, in one atomic step.
inline void AddTypeCount(UnitTypeRecord& type, int counter, int delta) {
  std::atomic_ref<uint16_t> count(type.setupCounters[counter]);
  uint16_t old = count.load(std::memory_order_relaxed);
  while (!count.compare_exchange_weak(old, static_cast<uint16_t>(std::clamp(old + delta, 0, 0xFFFF)),
                                      std::memory_order_relaxed)) {
  }
}

// Output of a producing type per product.
// Output of a producing type per product; it is also the type's need of each product 0..10 where
// the type draws on a hex's resources.
using UnitProductionRow = std::array<float, 12>;

// The twelve attack ratings of a type, one per target kind, from record offset 100.
inline constexpr size_t kAttackRatingCount = 12;

struct UnitType : UnitTypeRecord {
  UnitType() : UnitTypeRecord{} {}

  std::string name;                               // column 0, "UNITSTEXT"
  std::string availabilityText;                   // column 11 as read, until CheckUnitTypeRecord turns it into the mask
  std::unique_ptr<UnitProductionRow> production;  // "RAWPROD"

  UnitType(const UnitType& other) : UnitTypeRecord(other), name(other.name), availabilityText(other.availabilityText) {
    if (other.production) production = std::make_unique<UnitProductionRow>(*other.production);
  }
  UnitType& operator=(const UnitType& other) {
    if (this != &other) *this = UnitType(other);
    return *this;
  }
  UnitType(UnitType&&) = default;
  UnitType& operator=(UnitType&&) = default;

  // The type's worth at `scale` (its class scale, or a unit's strength with `atStrength`) for a
  // region.
  float ValueWithScale(const CWorld& world, float scale, bool atStrength, int region) const;
  // Checks the type's slots for a unit of the type (set-up and unit creation); no result.
  void ScanSlots(const CUnitList& unit) const;

  // Small selectors the unit screens show by. The icon kind (0..6): 6 for a type whose ranges the
  // owner scales (a strike weapon), else the target kind 0..5 of its largest attack rating (0
  // without any). The age band (0..3): 2 for such a strike weapon, plus 1 when its age value is at
  // least 200. The domain (0..4): 4, 1, 2 or 3 for the first of flag bits 0x10, 0x2, 0x4, 0x8 set.
  int IconKind() const;
  int AgeBand() const;
  int DomainIndex() const;
  // How well the type suits a region's wishes for its branch: attributes 1..29 weighted by the
  // world's attribute weight tables, mixed by the region's procurement bytes of the branch (confirmed
  // copy). The sort key of the unit types a deal may offer.
  float SumAttributes(const CWorld& world, const CRegion& region) const;
};

// A text of region letters as a mask: "*" stands for every bit, any other character from "@"
// upward for bit (code AND 31). Unit types and regions give their availability this way.
uint32_t AvailabilityMaskOfText(const std::string& text);

// Derives the fields of a unit type that its data line does not give directly: the category from
// the kind byte, the element and structure flags, the availability mask from its text, the
// consumption and stock ratios, and the class bits of a pooled type.
void CheckUnitTypeRecord(UnitType& type);

// True when any of the type's attack ratings is not 0: a type that can attack at all.
inline bool HasAttackRatings(const UnitTypeRecord& type) {
  uint16_t ratings[kAttackRatingCount];
  static_assert(offsetof(UnitTypeRecord, statWords) + sizeof ratings <= offsetof(UnitTypeRecord, agedValues));
  std::memcpy(ratings, reinterpret_cast<const uint8_t*>(&type) + offsetof(UnitTypeRecord, statWords), sizeof ratings);
  for (uint16_t rating : ratings)
    if (rating != 0) return true;
  return false;
}

// The branch units of the type belong to (`UnitRecord::branch`): its category, with category 3
// (under water) counting as ships (2) and type class 8 as the fourth branch (3).
inline constexpr uint8_t kFourthBranchClass = 8;
inline int BranchOfType(const UnitTypeRecord& type) {
  return type.category == 3 ? 2 : type.classIndex == kFourthBranchClass ? 3 : type.category;
}
