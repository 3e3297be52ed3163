/*
 * Finds a payment by index in the world market's draft offer and returns a pointer into it, not a
 * copy.
 */
#include "screens/prepared_payment.h"

#include "regions/dip_offer.h"
#include "screens/game_interface.h"
#include "world/loans.h"

namespace {
constexpr int kWorldMarket = 0;
}  // namespace

LoanRecord* PreparedPayment(const CGameInterface& ui, int32_t entry) {
  const CDipOffer* draft = ui.DraftOffer(kWorldMarket);
  // With two trades, entries 0 and 1 pass; -1 and 2 give null.
  if (draft == nullptr || entry < 0 || static_cast<size_t>(entry) >= draft->offered.trades.size()) return nullptr;
  CLoans* payment = draft->offered.trades[static_cast<size_t>(entry)].get();
  return payment != nullptr ? &payment->rec : nullptr;
}
