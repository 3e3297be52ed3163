// The readable description of an offer, as news texts show it: what the sender gives, what it asks
// for, both lists' worth, the message and the expiry date.
#include <cmath>
#include <cstdio>

#include "data/game_date.h"
#include "data/localized_texts.h"
#include "data/number_text.h"
#include "platform/float_mode.h"
#include "platform/float_text.h"
#include "regions/dip_offer.h"
#include "world/world.h"

namespace {

// Stops appending once fewer than 64 bytes of the limit remain.
class Description {
 public:
  explicit Description(size_t limit) : limit_(limit) {}

  // Written as a sum because the sizes are unsigned: a limit below 64 is full from the start
  // instead of wrapping round. With a limit of 1,024, a text of 960 bytes still takes a line and
  // one of 961 does not.
  bool Full() const { return text_.size() + 64 > limit_; }
  void Add(const std::string& line) {
    // Not being full means that at least 64 bytes remain, so the subtraction cannot wrap. A line
    // that is too long is cut to leave the text one byte short of the limit; from then on it is
    // full and later lines are skipped.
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

// Technology and unit-type indices read from an offer text are not checked against the tables, so
// the bounds are tested here and "?" stands in for the name.
template <typename Table>
std::string NameAt(const Table& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)].name : "?";
}

std::string RegionNameOf(CWorld& world, int number) {
  const CRegion* region = world.PlayerRegion(number);
  return region != nullptr ? region->GetName(world) : "?";
}

// Cuts the line at 511 characters. The pointers callers pass, some into temporary strings, stay
// valid because the text is copied before the calling expression ends.
std::string Formatted(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// A trade entry: "schedule Nx item amount", or without a count for an open-ended one.
std::string TradeLine(const LoanRecord& t) {
  const LocalizedTexts& texts = LocalTexts();
  const bool goods = (t.flags & loan_flags::kGoods) != 0;
  const std::string& schedule = LocalizedEntry(texts.payfrequency, t.scheduleKind);
  const std::string& item = goods ? LocalizedEntry(texts.products, t.productIndex) : LocalizedEntry(texts.tradeitems, kTradeItemMoney);
  const std::string amount = goods ? platform::FormatFixed(t.instalment, 0) : Money(t.instalment);
  if (t.paymentsLeft != 0)
    return Formatted("%s %dx %s %s\n", schedule.c_str(), t.paymentsLeft, item.c_str(), amount.c_str());
  return Formatted("%s %s %s\n", schedule.c_str(), item.c_str(), amount.c_str());
}

// A unit: "Nx owner type branch", N being the offer's value for it, or its strength when that is 0.
std::string UnitLine(CWorld& world, const CUnitList& unit, int32_t value) {
  // Halves round away from zero, so a strength of 12.5 shows as 13, the same number FormatText
  // writes.
  const int quantity = value != 0 ? value : platform::TruncateToInt32(std::round(unit.rec.strength));
  return Formatted("%dx %s %s %s\n", quantity, RegionNameOf(world, unit.rec.owner).c_str(),
                   NameAt(world.unitTypes, unit.rec.typeNumber).c_str(),
                   LocalizedEntry(LocalTexts().milbranchunit, unit.rec.branch).c_str());
}

void DescribeItems(CWorld& world, const DipOfferItems& items, Description& out) {
  for (int slot = 1; slot < kOfferTreatySlots; ++slot)
    if (items.treaties[static_cast<size_t>(slot)] != 0) out.Add(" " + NameAt(world.treaties, slot) + "\n");
  for (const auto& trade : items.trades) out.Add(TradeLine(trade->rec));
  for (size_t i = 0; i < items.unitIds.size(); ++i) {
    const CUnitList* unit = world.FindUnitById(items.unitIds[i]);
    // A unit that has gone while the offer waited is left out without a line.
    if (unit != nullptr) out.Add(UnitLine(world, *unit, i < items.unitValues.size() ? items.unitValues[i] : 0));
  }
  size_t hexes = 0;
  for (const auto& list : items.hexes) hexes += list.size();
  if (hexes > 0) {
    // The count becomes a double before it is multiplied by the scale squared: 10 hexes at a scale
    // of 16 give 2,560.
    const double area = static_cast<double>(hexes) * world.header.scale * world.header.scale;
    char buffer[kNumberTextChars + 1];
    out.Add(std::string(" Territory: ") + FormatNumberText(buffer, area, false, 0, "", false, " sq km", false, false) + "\n");
  }
  for (int32_t tech : items.techs) out.Add(" " + NameAt(world.techs, tech) + "\n");
  for (int32_t type : items.unitTypes) out.Add(" " + NameAt(world.unitTypes, type) + "\n");
}

}  // namespace

// The worths are read from the lists, not worked out here, so a freshly parsed offer shows 0 until
// it is evaluated. The message and the expiry date come last and are the first to go when the
// limit is tight.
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
  // The expiry day itself counts as passed: with expiry on day 500, day 499 reads "Expires" and
  // day 500 "Expired".
  const bool passed = world.gameState.currentDay >= ExpiryDay();
  out.Add((passed ? "Expired " : "Expires ") + FormatShortDateStatic(expiry) + "\n");
  return out.Take();
}
