// Agreed deals at volume: 10,000 deals of mixed items (money, goods, a recurring payment, treaties,
// technologies, unit types) tested and carried out through the command-180 applier, and the same
// deals valued as an offer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "regions/dip_offer.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

// Times two paths over deals that DealText builds as offers and turns into text. BM_CarryOutDeals
// hands the texts to ExecuteDeal, while BM_EvaluateOffers parses them back into offers beforehand
// and times EvaluateOffer alone. MakeWorld gives every region the same wealth, technologies and
// unit types, and the ranges it fills have to cover the numbers DealText picks.
constexpr int kDeals = 10000;
constexpr int kRegions = 8;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(8, 8, 0);
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->treasury = 1e12f;
    region->gdp = 1e9f;
    for (int product = 0; product < 11; ++product) region->productRows[product].word[0] = 1e9f;
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = kRegions;
  world->gameState.localSlot = 1;
  world->gameState.techCount = 64;
  world->gameState.currentDay = 2460000;
  // Slots 1 to 19 are the ones DealText reaches with 1 + i % 19; the technology and type loops
  // below go up to 63 to match its 1 + i % 63.
  for (int slot = 1; slot < 20; ++slot) world->treaties[static_cast<size_t>(slot)].weight = 1.0f;
  for (int tech = 1; tech < 64; ++tech) {
    world->techs[static_cast<size_t>(tech)].category = 1;
    for (int region = 1; region <= kRegions; ++region) world->techs[static_cast<size_t>(tech)].knownBy.Add(region);
  }
  for (int type = 1; type < 64; ++type) {
    world->unitTypes[static_cast<size_t>(type)].strength = 10;
    for (int region = 1; region <= kRegions; ++region)
      world->unitTypes[static_cast<size_t>(type)].regionSet.Add(region);
  }
  StoreCurrentTick(*world, 1);
  return world;
}

// The instalment is the amount for money and goods alike; only goods name a product, 3, one of the
// eleven rows MakeWorld fills.
std::unique_ptr<CLoans> Trade(bool goods, float instalment, uint8_t kind, int16_t payments) {
  auto trade = std::make_unique<CLoans>();
  trade->rec.flags = goods ? loan_flags::kGoods : 0;
  trade->rec.productIndex = goods ? 3 : 0;
  trade->rec.instalment = instalment;
  trade->rec.scheduleKind = kind;
  trade->rec.paymentsLeft = payments;
  return trade;
}

// Deal i between regions a and b: treaties that alternate between set and cleared, money, goods and
// (one deal in four) a monthly payment, technologies and unit types.
std::string DealText(CWorld& world, int i, int a, int b) {
  CDipOffer offer;
  offer.toRegion = static_cast<uint8_t>(a);
  offer.fromRegion = static_cast<uint8_t>(b);
  // One above the currentDay set in MakeWorld, so the two have to be changed together.
  offer.terms[2] = 2460001;
  // The state flips every 19 * 8 = 152 deals, when both the treaty and BM_CarryOutDeals' pair of
  // regions come round again: deal 0 sets treaty 1 between regions 1 and 2, and deal 152 clears it
  // there.
  offer.offered.treaties[static_cast<size_t>(1 + i % 19)] = (i / (19 * kRegions)) % 2 == 0 ? 1 : 0xFF;
  offer.offered.trades.push_back(Trade(false, 1000, 0, 0));
  offer.offered.trades.push_back(Trade(true, 50, i % 4 == 0 ? 3 : 0, 12));
  offer.offered.techs = {1 + i % 63, 1 + (i + 7) % 63};
  offer.requested.trades.push_back(Trade(false, 400, 0, 0));
  offer.requested.unitTypes = {1 + i % 63};
  return offer.FormatText(world);
}

void BM_CarryOutDeals(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<std::string> texts;
  // The regions pair up in a ring: deal 6 joins 7 and 8, deal 7 joins 8 and 1. The ExecuteDeal
  // call below works out the same pair from i and must stay in step.
  for (int i = 0; i < kDeals; ++i) texts.push_back(DealText(*world, i, 1 + i % kRegions, 1 + (i + 1) % kRegions));
  for (auto _ : state) {
    for (int i = 0; i < kDeals; ++i) {
      const std::string& text = texts[static_cast<size_t>(i)];
      world->PlayerRegion(1 + i % kRegions)
          ->ExecuteDeal(*world, true, static_cast<uint32_t>(i), 1 + (i + 1) % kRegions,
                        {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, true);
    }
    state.PauseTiming();
    // Loans are collected first and removed afterwards, so that the walk doesn't run over a
    // collection that is changing. Left in place, they would pile up from one iteration to the
    // next; nothing else in the world is reset here.
    std::vector<CLoans*> loans;
    world->ForEachLoan([&](CLoans& loan) { loans.push_back(&loan); });
    for (CLoans* loan : loans) world->RemoveLoan(loan);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_CarryOutDeals)->Unit(benchmark::kMillisecond);

void BM_EvaluateOffers(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<CDipOffer> offers(kDeals);
  // Each offer is addressed to region 1, the evaluator below, and comes from region 2.
  for (int i = 0; i < kDeals; ++i) offers[static_cast<size_t>(i)].ParseText(*world, DealText(*world, i, 1, 2), false);
  CRegion& evaluator = *world->PlayerRegion(1);
  for (auto _ : state) {
    float total = 0;
    for (const CDipOffer& offer : offers) {
      // A new result for each offer, so no figures carry over from the last one.
      OfferEvaluation out;
      total += evaluator.EvaluateOffer(*world, offer, out, true);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_EvaluateOffers)->Unit(benchmark::kMillisecond);

}  // namespace
