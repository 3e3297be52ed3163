// The readable description of an offer, as news texts show it: what the sender gives, what it asks
// for, both lists' worth, the message and the expiry date.
#include <cstdio>

#include "data/game_date.h"
#include "data/localized_texts.h"
#include "data/number_text.h"
#include "platform/float_text.h"
#include "regions/dip_offer.h"
#include "world/world.h"

namespace {

// Stops appending once fewer than 64 bytes of the limit remain.
class Description {
 public:
  explicit Description(size_t limit) : limit_(limit) {}

  bool Full() const { return text_.size() + 64 > limit_; }
  void Add(const std::string& line) {
    if (!Full()) text_ += line.substr(0, limit_ - text_.size() - 1);
  }
  std::string Take() { return std::move(text_); }

 private:
  size_t limit_;
  std::string text_;
};

std::string Money(double value) {
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, true, 0, "", false, "", false, false);
}

template <typename Table>
std::string NameAt(const Table& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)].name : "?";
}

std::string ProductName(int product) {
  const auto& names = LocalTexts().products;
  return product >= 0 && static_cast<size_t>(product) < names.size() ? names[static_cast<size_t>(product)] : "?";
}

void DescribeItems(CWorld& world, const DipOfferItems& items, Description& out) {
  for (int slot = 1; slot < kOfferTreatySlots; ++slot)
    if (items.treaties[static_cast<size_t>(slot)] != 0) out.Add(" " + NameAt(world.treaties, slot) + "\n");
  static const char* const kSchedules[] = {"once", "daily", "weekly", "monthly", "yearly"};
  for (const auto& trade : items.trades) {
    const LoanRecord& t = trade->rec;
    const std::string what =
        (t.flags & loan_flags::kGoods) != 0 ? ProductName(t.productIndex) + " " + platform::FormatFixed(t.instalment, 0) : Money(t.instalment);
    const char* schedule = t.scheduleKind < 5 ? kSchedules[t.scheduleKind] : "";
    out.Add(t.paymentsLeft > 1 ? " " + what + " " + std::to_string(t.paymentsLeft) + "x " + schedule + "\n"
                               : " " + what + " " + schedule + "\n");
  }
  for (uint32_t id : items.unitIds) {
    CUnitList* unit = world.FindUnitById(id);
    out.Add(unit != nullptr ? " 1x " + NameAt(world.unitTypes, unit->rec.typeNumber) + "\n" : "");
  }
  size_t hexes = 0;
  for (const auto& list : items.hexes) hexes += list.size();
  if (hexes > 0) {
    const double area = static_cast<double>(hexes) * world.header.scale * world.header.scale;
    char buffer[kNumberTextChars + 1];
    out.Add(std::string(" Territory: ") + FormatNumberText(buffer, area, false, 0, "", false, " sq km", false, false) + "\n");
  }
  for (int32_t tech : items.techs) out.Add(" " + NameAt(world.techs, tech) + "\n");
  for (int32_t type : items.unitTypes) out.Add(" " + NameAt(world.unitTypes, type) + "\n");
}

std::string RegionNameOf(CWorld& world, int number) {
  const CRegion* region = world.PlayerRegion(number);
  return region != nullptr ? region->GetName(world) : "?";
}

}  // namespace

std::string CDipOffer::Describe(CWorld& world, size_t limit) const {
  Description out(limit);
  const std::string sender = RegionNameOf(world, fromRegion);
  out.Add(sender + " offers:\n");
  DescribeItems(world, offered, out);
  out.Add("Worth " + Money(offered.value) + "\n");
  out.Add(sender + " asks for:\n");
  DescribeItems(world, requested, out);
  out.Add("Worth " + Money(requested.value) + "\n");
  if (!message_.empty()) out.Add("Message:\n" + message_ + "\n");
  GameDate expiry;
  expiry.dayNumber = static_cast<int32_t>(ExpiryDay());
  DayNumberToDate(expiry);
  const bool passed = world.gameState.currentDay >= ExpiryDay();
  out.Add((passed ? "Expired " : "Expires ") + FormatShortDateStatic(expiry) + "\n");
  return out.Take();
}
