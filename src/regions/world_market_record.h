#pragma once
// The bounds of a world-market price. The market itself is the world's placeholder region (player
// slot 0): its product stocks are the market's stocks, its treasury the market's money.
#include "world/game_data_records.h"

// Half the product's full cost.
float WorldPriceFloor(const WorldMarketRow& row);
// Four times the full cost, scaled by the world's GDP per head against its base ("gdpcbase");
// without a positive base the scale is 1. A ceiling below the floor gives way to the floor.
float WorldPriceCeiling(const WorldEconomyTable& economy, const WorldMarketRow& row);
