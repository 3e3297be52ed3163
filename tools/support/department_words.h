#pragma once
// The names of the budget's lines, which both the treasury's screens and the localised word lists
// ("taxest", "socialst") give.
#include <initializer_list>

namespace department_words {
inline constexpr std::initializer_list<const char*> kTaxLines = {"Income",  "Business", "Sales",  "Property",
                                                                 "Customs", "Tariffs",  "Excise", "Duties"};
inline constexpr std::initializer_list<const char*> kSpendingLines = {"Health",    "Education", "Welfare",  "Housing",
                                                                      "Transport", "Culture",   "Industry", "Farming"};
}  // namespace department_words
