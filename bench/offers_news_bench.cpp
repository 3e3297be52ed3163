// Offer texts and news items at volume: 100,000 offers written and read back, and 100,000 news
// items composed and delivered into a region's list (the list emptied between batches).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "regions/news_text.h"
#include "world/command_clock.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

// Each benchmark iteration handles this many items, so the items-per-second figures multiply the
// iteration count by it.
constexpr int kCount = 100000;

// SetRegionRecord takes over each region, and its return value fills the player slot of the same
// number. The regions have to be numbered 1 to 4, because the offer runs from region 1 to region 2
// and the news items name regions 1 to 4.
std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(8, 8, 0);
  for (int number = 1; number <= 4; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->name = "Region " + std::to_string(number);
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = 4;
  world->gameState.localSlot = 1;
  world->treaties.resize(kOfferTreatySlots);
  StoreCurrentTick(*world, 1);
  return world;
}

// A middling offer: a few treaties, trade entries, territory, technologies and a message.
void FillOffer(CDipOffer& offer, int i) {
  offer.toRegion = 2;
  offer.fromRegion = 1;
  // The third term is only a starting value here, since the write-and-read loop overwrites it
  // before each text is made.
  offer.terms = {1, 2, static_cast<uint32_t>(2460000 + i), 4};
  for (int slot : {3, 10, 24}) offer.offered.treaties[static_cast<size_t>(slot)] = 1;
  // Two trades with consecutive ids: for i = 0 they are ids 0 and 1, with instalments 125000 and
  // 125001.
  for (int t = 0; t < 2; ++t) {
    auto trade = std::make_unique<CLoans>();
    trade->rec.id = static_cast<uint32_t>(i + t);
    trade->rec.scheduleKind = 3;
    trade->rec.paymentsLeft = 12;
    trade->rec.instalment = 125000.0f + static_cast<float>(t);
    offer.requested.trades.push_back(std::move(trade));
  }
  offer.offered.hexKindMask = 1;
  offer.offered.hexes[0] = {0x00030002u, 0x00040002u, 0x00050002u};
  offer.requested.techs = {12, 40, 41};
  offer.SetMessage("We propose a lasting peace between our peoples.");
}

void BM_OfferTextWriteAndRead(benchmark::State& state) {
  auto world = MakeWorld();
  CDipOffer offer;
  FillOffer(offer, 0);
  // One offer receives every parse, so each read after the first goes into an offer that already
  // holds the previous one's contents.
  CDipOffer back;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      // Changing this one term gives each pass a different value to write and read back.
      offer.terms[2] = static_cast<uint32_t>(i);
      const std::string& text = offer.FormatText(*world);
      // The flag is false for even i and true for odd i, so both settings get half of the parses.
      back.ParseText(*world, text, (i & 1) != 0);
      benchmark::DoNotOptimize(back.terms[2]);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_OfferTextWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_NewsDeliveryWithComposedText(benchmark::State& state) {
  auto world = MakeWorld();
  // The items below carry event id 500, so their definition has to stand at this index before the
  // first delivery.
  auto& def = world->eventDefinitions[500];
  def = std::make_unique<EventDefinition>();
  def->level = 1;
  def->byte8 = 1;
  // The three kinds follow the order of the %s places in the texts: region, number, region. The
  // number also goes in through %s.
  def->parameterKinds[0] = news_parameter::kRegion;
  def->parameterKinds[1] = news_parameter::kNumber;
  def->parameterKinds[2] = news_parameter::kRegionToo;
  def->texts[2] = "%s reports %s losses in its war with %s.";
  def->texts[3] = "%s: %s lost against %s.";
  def->texts[4] = "News from %s (%s, %s).";
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      auto item = std::make_unique<CNewsList>(1);
      item->rec.eventId = 500;
      item->rec.tick = static_cast<uint32_t>(i);
      // The first and third parameters never name the same region: i = 0 gives 1 and 2, i = 3
      // gives 4 and 1.
      item->rec.parameters[0] = 1 + static_cast<uint32_t>(i % 4);
      item->rec.parameters[1] = static_cast<uint32_t>(i);
      item->rec.parameters[2] = 1 + static_cast<uint32_t>((i + 1) % 4);
      // The item goes to the region named by its first parameter, and ownership passes with the
      // move, so a new one is made on each pass.
      CNewsList::Deliver(*world, std::move(item), 1 + i % 4);
    }
    // Without the clearing, the news of earlier batches would pile up from one iteration to the
    // next; the pause keeps its cost out of the result.
    state.PauseTiming();
    world->news.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_NewsDeliveryWithComposedText)->Unit(benchmark::kMillisecond);

}  // namespace
