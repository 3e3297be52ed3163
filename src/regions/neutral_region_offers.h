#pragma once
// What the supranational region offers a member in good standing: a unit type or a technology, at
// a price (offer kind 189) or without one (219), and credit in money or goods (219, for 90 days).
#include <cstdint>
#include <optional>

class CRegion;
class CWorld;

inline constexpr int kOfferWithPrice = 189;
inline constexpr int kOfferWithoutPrice = 219;
inline constexpr int kCreditDuration = 90;

struct NeutralOffer {
  enum class Item { kUnitType, kTechnology, kMoney, kProduct };
  Item item = Item::kMoney;
  int kind = kOfferWithoutPrice;  // 189 or 219
  int index = 0;                  // unit type, technology or product
  float quantity = 0;             // money or units of the product
  float price = 0;                // 0 without a price
  int duration = 1;               // 90 for credit, 1 otherwise
};

// The offers of one day to region `number`, made through CRegion::AddLoanFromOffer on the neutral
// region; `u` is the day's number of the review.
struct NeutralOffers {
  std::optional<NeutralOffer> arms;
  std::optional<NeutralOffer> technology;
  std::optional<NeutralOffer> credit;
};
NeutralOffers MakeNeutralRegionOffers(CWorld& world, CRegion& neutral, CRegion& region, int number, uint32_t u);

// The day's number of the review of region `number`: int(treasury) + int(treasury x 1e-6) + the
// session's random word + the game tick + the region's number, in unsigned arithmetic.
uint32_t NeutralDayNumber(const CWorld& world, const CRegion& region, int number);
