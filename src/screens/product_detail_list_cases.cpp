/*
 * Two table cases fill the view's list box through one template, differing only in the mask of
 * product kinds.
 */
#include "screens/product_detail_list_cases.h"

#include "gui/ob_list_box.h"
#include "screens/production_lists.h"

namespace {

constexpr uint8_t kByLink = 2;

template <uint32_t Kinds>
void LinkedProducts(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  // Mask and sort key are set before the fill, so the list already carries this case's values.
  list->filterMask = Kinds;
  list->sortByValue = kByLink;
  FillProductionDetailList(call.context.ui, *list, false, false, nullptr, nullptr);
}

constexpr CaseEntry kCases[] = {
    {877, LinkedProducts<product_kind::kUsedBySelected>},
    {883, LinkedProducts<product_kind::kUsesSelected | product_kind::kSummary>},
};

}  // namespace

std::span<const CaseEntry> ProductDetailListCases() { return kCases; }
