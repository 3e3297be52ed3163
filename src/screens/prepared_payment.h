#pragma once
// The payment the loan editor prepares: entry `screenParam` of the world market draft's offered
// payments (region 0's draft is the world market's). Its schedule kind is how often it is paid, its
// payments left how many times and its amount how much. Null when there is no draft or no such entry.
#include "regions/dip_offer.h"
#include "screens/binding_value.h"
#include "screens/game_interface.h"
#include "world/loans.h"

inline LoanRecord* PreparedPayment(const CGameInterface& ui, const BindingValue& screenParam) {
  constexpr int kWorldMarket = 0;
  const CDipOffer* draft = ui.DraftOffer(kWorldMarket);
  const int32_t entry = screenParam.NumberOr(-1);
  if (draft == nullptr || entry < 0 || static_cast<size_t>(entry) >= draft->offered.trades.size()) return nullptr;
  CLoans* payment = draft->offered.trades[static_cast<size_t>(entry)].get();
  return payment != nullptr ? &payment->rec : nullptr;
}
