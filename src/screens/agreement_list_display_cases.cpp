// Each list shows the open agreements that one region pays another (FillItemCountList without
// treaties): the payee first, the payer second. Region 0 as the payee is the world market, which
// lends to a region. Without a bound region the lists are empty.
#include "screens/agreement_list_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/offer_lists.h"

namespace {

enum class Party { kMarket, kLocal, kBound };

int PartyNumber(const DisplayCall& call, Party party) {
  switch (party) {
    case Party::kMarket:
      return 0;
    case Party::kLocal:
      return LocalRegionNumber(call);
    case Party::kBound:
      return call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
  }
  return 0;
}

template <Party Payee, Party Payer>
void Agreements(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  FillItemCountList(call.context.ui, *call.views.list, PartyNumber(call, Payee), PartyNumber(call, Payer), false);
}

constexpr CaseEntry kCases[] = {
    {307, Agreements<Party::kMarket, Party::kBound>},
    {546, Agreements<Party::kLocal, Party::kBound>},
    {547, Agreements<Party::kBound, Party::kLocal>},
};

}  // namespace

std::span<const CaseEntry> AgreementListDisplayCases() { return kCases; }
