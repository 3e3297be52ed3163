#pragma once
// Worlds for the daily world passes: regions 1..N with an economy, a world market with eleven
// products, and the calendar on a given date.
#include <memory>

#include "command_world.h"
#include "data/game_date.h"
#include "regions/world_day_passes.h"

inline constexpr int kWorldDayProducts = 11;

inline void SetWorldDate(CWorld& world, int year, int month, int day) {
  world.gameState.currentDay = static_cast<uint32_t>(DateFromYmd(year, month, day).dayNumber);
}

// Every region: 10 million people, a GDP of 1e10, money, stocks and middling ratings; the market
// (the placeholder) holds stock and money; prices at their margin over the full cost.
inline void GiveWorldDayEconomy(CWorld& world, int regions) {
  world.economy = std::make_unique<WorldEconomyTable>();
  WorldEconomyTable& economy = *world.economy;
  economy.gdpcBase = 1000.0f;
  economy.worldGdpPerHead = 1000.0f;
  economy.primeRate = 0.05f;
  for (int k = 0; k < 22; ++k) economy.battStrDefault[k] = 1.0f;
  for (int p = 0; p < kWorldDayProducts; ++p) {
    WorldMarketRow& row = economy.rows[p];
    row.baseCost = row.fullCost = 100.0f;
    row.margin = 1.2f;
    row.price = row.previousPrice = 120.0f;
  }
  SetWorldDate(world, 2023, 6, 15);
  world.gameState.batchCounter = 5;
  CRegion& market = *world.placeholderRegion;
  market.treasury = 1e12f;
  for (int p = 0; p < kWorldDayProducts; ++p) market.productRows[p].word[product_row::kStock] = 1e6f;
  for (int number = 1; number <= regions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    region.treasury = 5e9f;
    region.gdp = 1e10f;
    region.gdpc = 1000.0f;
    region.refPopulation = 1e7f;
    region.worldIntegrity = region.civApproval = region.milApproval = 0.5f;
    region.creditRating = region.internationalStanding = 0.5f;
    region.domSubsidyRating = 0.5f;
    region.techLevel = 5.0f;
    for (float& effect : region.socialEffects) effect = 0.5f;
    for (int p = 0; p < kWorldDayProducts; ++p) region.productRows[p].word[product_row::kStock] = 5e6f;
  }
}

inline void BuildWorldDayWorld(CWorld& world, int regions, uint32_t tick = 100) {
  BuildCommandWorld(world, regions, tick);
  GiveWorldDayEconomy(world, regions);
}

// The daily passes of the world in their order at the end of a day, then the calendar's next day.
inline void RunWorldDay(CWorld& world) {
  ServiceLoans(world);
  UpdateWorldMarket(world);
  UpdateWorldTension(world);
  RunNeutralRegionDay(world, *world.placeholderRegion);
  UpdateAlliancesAndWars(world);
  world.gameState.currentDay += 1;
  world.gameState.batchCounter += 1;
}
