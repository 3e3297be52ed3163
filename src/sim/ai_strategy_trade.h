#pragma once
// Trade with one partner, shared by both strategies: products (a sale, a barter or a gift of a
// surplus; a purchase or a barter for a need) and units (one attached unit, or the last few units of
// a branch that has plenty). Each sends at most one offer.
#include <cstdint>

class CRegion;
struct StrategyRun;

struct TradeTerms {
  int a = 0;  // the product row traded
  int b = 0;  // the row a barter asks or gives in exchange
  int k = 0;  // the instalment index (0..4); for a unit sale, the branch (0..3) or 4 for one attached unit
  // The relation factor: 1 for a parent; for another region, the better the relation the cheaper.
  float f = 1.0f;
  // The run's rhythm number: v + the parent's number and treasury for a dependent, else v.
  uint32_t rhythm = 0;
  bool withParent = false;  // a dependent's trade with its parent
};

// The number of monthly payments of instalment index k (0..4); 1 beyond the table.
int TradeInstalments(int k);

void TradeProducts(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms);
void SellUnits(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms);
