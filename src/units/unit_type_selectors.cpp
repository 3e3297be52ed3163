// The small selectors of a unit type that the unit screens pick an icon, a band and a specialty by.
#include "units/unit_combat_fields.h"
#include "world/unit_type.h"

namespace {

constexpr int kStrikeWeaponKind = 6;
constexpr int kRatedKinds = 6;  // the target kinds an icon stands for
constexpr float kLongLived = 200.0f;

bool StrikeWeapon(const UnitType& type) { return (type.typeFlags & combat_type_flags::kOwnerRange) != 0; }

}  // namespace

int UnitType::IconKind() const {
  if (StrikeWeapon(*this)) return kStrikeWeaponKind;
  int kind = 0;
  uint16_t best = 0;
  for (int k = 0; k < kRatedKinds; ++k) {
    const uint16_t rating = AttackRating(*this, k);
    if (rating > best) {
      best = rating;
      kind = k;
    }
  }
  return kind;
}

int UnitType::AgeBand() const { return (StrikeWeapon(*this) ? 2 : 0) + (serviceLife >= kLongLived ? 1 : 0); }

int UnitType::DomainIndex() const {
  constexpr struct {
    uint32_t flag;
    int domain;
  } kDomains[] = {{0x10, 4}, {0x2, 1}, {0x4, 2}, {0x8, 3}};
  for (const auto& d : kDomains)
    if ((typeFlags & d.flag) != 0) return d.domain;
  return 0;
}
