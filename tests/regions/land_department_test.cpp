// The land department's daily step: locked products, product 7, a dependent region, the shortage
// news, the one-step easing of setting 2, guards against empty rows, the averages, and both state
// copies written alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "regions/land_rules.h"
#include "support/department_support.h"
#include "support/economy_world.h"
#include "support/event_news.h"
#include "support/scoped_float_mode.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace land_department_test {

constexpr int kProducts = 11;

uint32_t Flags(const ProductBlock& block) {
  uint32_t flags = 0;
  std::memcpy(&flags, &block.word[4], sizeof flags);
  return flags;
}

void SetFlags(ProductBlock& block, uint32_t flags) { std::memcpy(&block.word[4], &flags, sizeof flags); }

bool TakesIn(const ProductBlock& block) { return (Flags(block) & land_rules::kTakeInBit) != 0; }

// R1..R8 and the demand base, in the row words the department reads.
struct Row {
  float R1, R2, R3, R4, R5, R6, R7, R8, db;
};

void SetRow(CRegion& region, int p, const Row& r) {
  float* w = region.productRows[p].word;
  w[0] = r.R1;
  w[2] = r.R2;
  w[3] = r.R3;
  w[4] = r.R4;
  w[5] = r.R5;
  w[9] = r.R6;
  w[13] = r.R7;
  w[14] = r.R8;
  w[1] = r.db;
}

// A quiet product: covered, dear to make, no pressure (R6 far above the market's ratio).
constexpr Row kQuiet = {5000, 2000, 1000, 1200, 900, 1e6f, 0, 200, 100};

class LandDepartment : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildEconomyWorld(world);
    event_news::DefineEvents(world, {307, 310, 315});
    event_news::WatchAs(world, 1);
    world.leaders.resize(1);
    SetMinisterSkills(world.leaders[0], 1.0f, 0.5f);  // s = 0.1, m = 0.6
    for (int p = 0; p < kWorldMarketRowCount; ++p) {
      world.economy->rows[p].buyRatio = 0.5f;
      world.economy->rows[p].sellRatio = 0.5f;
    }
    region = world.PlayerRegion(1);
    region->gdp = 1e12f;
    region->treasury = 1e10f;
    region->priceIndex = 1.0f;
    region->confirmed.incomeTotal = 3.65e9f;
    region->confirmed.expenseTotal = 3.65e9f;
    for (int p = 0; p < kProducts; ++p) SetRow(*region, p, kQuiet);
    SettingRow& row = Land();
    row.filled = 1;
    row.standing = 10000;
    row.leaderIndex = 0;
    region->working = region->confirmed;
  }

  SettingRow& Land() { return region->confirmed.settingRows[department::kLand]; }
  ProductBlock& Block(int p) { return region->confirmed.productBlocks[p]; }
  void Run() {
    region->working = region->confirmed;
    region->UpdateLand(world);
  }

  CWorld world;
  CRegion* region = nullptr;
  ScopedGameFloatMode mode;
};

// Orders 0x1000 (advice 0x1E8) and 0x10 move every product's settings; a product locked by option
// bit p keeps all eleven words.
TEST_F(LandDepartment, LockedProductNeverChanges) {
  for (int locked = 0; locked < kProducts; ++locked) {
    SetUp();
    for (int p = 0; p < kProducts; ++p) {
      SetRow(*region, p, {50, 2000, 3000, 1000, 900, 10, 0, 90, 100});  // short and cheap to make
      Block(p).word[9] = 0.0f;
    }
    Land().orders = 0x1000 | 0x10;
    Land().options = 1u << locked;
    const RegionState before = region->confirmed;
    Run();
    for (int p = 0; p < kProducts; ++p) {
      for (const RegionState* s : {&region->confirmed, &region->working}) {
        const bool same = std::memcmp(&s->productBlocks[p], &before.productBlocks[p], sizeof(ProductBlock)) == 0;
        EXPECT_EQ(same, p == locked) << "product " << p << " with product " << locked << " locked";
      }
    }
  }
}

TEST_F(LandDepartment, ProductSevenAlwaysTakesIn) {
  const struct {
    uint16_t parent;
    Row row;
    bool noElectricitySale;
  } cases[] = {
      {0, kQuiet, false},
      {7, kQuiet, false},                                        // a dependent region
      {0, {0, 2000, 6000, 1000, 900, 1e6f, 0, 0, 100}, false},   // short
      {0, {5000, 2000, 1000, 1200, 900, 0, 0, 200, 100}, true},  // dear to make, no sale of product 7
  };
  for (const auto& c : cases) {
    SetUp();
    region->parentRegion = c.parent;
    SetRow(*region, 7, c.row);
    if (c.noElectricitySale) world.sessionSettings.setupFlags |= session_setup::kNoElecSale;
    SetFlags(Block(7), 0);
    Block(7).word[2] = 0.5f;
    Run();
    for (const RegionState* s : {&region->confirmed, &region->working}) {
      EXPECT_TRUE(TakesIn(s->productBlocks[7])) << "parent " << c.parent;
      EXPECT_FLOAT_EQ(s->productBlocks[7].word[2], 1.05f);
    }
  }
}

TEST_F(LandDepartment, DependentRegionStopsTakingIn) {
  region->parentRegion = 7;
  for (int p : {0, 4}) {
    SetRow(*region, p, {5000, 2000, 1000, 1200, 900, 1e6f, 0, 90, 100});  // cheap to make: no sale switch
    SetFlags(Block(p), land_rules::kTakeInBit | 0x1);
    Block(p).word[1] = 0.5f;
    Block(p).word[3] = 1.0f;
  }
  Run();
  for (int p : {0, 4}) {
    for (const RegionState* s : {&region->confirmed, &region->working}) {
      EXPECT_FALSE(TakesIn(s->productBlocks[p]));
      EXPECT_EQ(Flags(s->productBlocks[p]) & 0x1u, 0x1u);  // the other flags stay
      EXPECT_GE(s->productBlocks[p].word[1], 1.0f);
      EXPECT_EQ(s->productBlocks[p].word[3], 0.0f);
    }
  }
}

TEST_F(LandDepartment, ShortageNewsAndAdvice) {
  const struct {
    Row row;
    uint32_t event;
  } cases[] = {
      {{0, 2000, 6000, 1000, 10, 1e6f, 0, 200, 100}, 315},  // empty stock, nothing asked for
      {{0, 2000, 6000, 1000, 10, 1e6f, 5, 200, 100}, 310},  // empty stock, a purchase asked for
      {{50, 2000, 6000, 1000, 10, 1e6f, 0, 200, 100}, 0},   // short, but not empty
      {{0, 2000, 6000, 1000, 6000, 1e6f, 0, 200, 100}, 0},  // empty, consumption covers demand
  };
  for (const auto& c : cases) {
    SetUp();
    SetRow(*region, 2, c.row);
    Run();
    const std::vector<uint32_t> news = event_news::NewsIds(world, 1);
    if (c.event != 0)
      EXPECT_EQ(news, std::vector<uint32_t>{c.event});
    else
      EXPECT_TRUE(news.empty());
    for (const RegionState* s : {&region->confirmed, &region->working})
      EXPECT_EQ(s->settingRows[department::kLand].advice & 0x80000000u, 0x80000000u);
  }
}

// Orders bit 0 with a negative treasury (K 0x8001) and demand pressure with production above
// demand: setting 2 eases by one step of x 0.9 a day, not down to 0.
TEST_F(LandDepartment, SettingTwoEasesOneStepADay) {
  region->treasury = -1e9f;
  Land().orders = 0x1;
  SetRow(*region, 5, {5000, 8000, 1000, 1500, 1000, 1e6f, 0, 200, 100});
  SetFlags(Block(5), land_rules::kTakeInBit);
  Block(5).word[2] = 0.8f;
  Run();
  EXPECT_FLOAT_EQ(Block(5).word[2], 0.8f * 0.9f);
  EXPECT_TRUE(TakesIn(Block(5)));
  Run();
  EXPECT_FLOAT_EQ(Block(5).word[2], 0.8f * 0.9f * 0.9f);
  EXPECT_FLOAT_EQ(region->working.productBlocks[5].word[2], 0.8f * 0.9f * 0.9f);
}

// Empty rows, a price of 0 and a market that offers nothing: no division reaches a setting.
TEST_F(LandDepartment, EmptyRowsStayFinite) {
  for (const uint32_t orders : {0x0u, 0x200u | 0x100u | 0x1000u, 0x1u | 0x10u | 0x80u}) {
    SetUp();
    for (int p = 0; p < kProducts; ++p) {
      SetRow(*region, p, {0, 0, 0, 0, 0, 0, 0, 0, 0});
      Block(p).word[0] = 0.0f;
      world.economy->rows[p].buyRatio = 0.0f;
      world.economy->rows[p].sellRatio = 0.0f;
      world.economy->rows[p].price = 0.0f;
    }
    region->priceIndex = 0.0f;
    region->gdp = 0.0f;
    region->treasury = -1.0f;
    Land().orders = orders;
    Run();
    for (int p = 0; p < kProducts; ++p) {
      for (int k = 0; k < 11; ++k) {
        if (k == 4) continue;  // flag bits
        EXPECT_TRUE(std::isfinite(Block(p).word[k])) << "orders " << orders << " product " << p;
      }
    }
  }
}

TEST_F(LandDepartment, Averages) {
  const struct {
    int shortProducts;
    float imports, exports;
  } cases[] = {{0, 0, 0}, {3, 100, 50}, {11, 100, 300}};
  for (const auto& c : cases) {
    SetUp();
    for (int p = 0; p < c.shortProducts; ++p) SetRow(*region, p, {10, 2000, 6000, 1000, 6000, 1e6f, 0, 200, 100});
    region->imports = c.imports;
    region->exports = c.exports;
    region->departmentAverages[0][department_average::kLand] = 0.5f;
    region->departmentAverages[1][department_average::kLand] = 0.5f;
    Run();
    const float coverage = static_cast<float>(kProducts - c.shortProducts) / kProducts;
    const float trade = c.imports > 0 ? std::min(c.exports / c.imports, 1.0f) : 1.0f;
    EXPECT_FLOAT_EQ(region->departmentAverages[0][department_average::kLand], (0.5f * 48 + coverage + trade) * 0.02f);
    EXPECT_FLOAT_EQ(region->departmentAverages[1][department_average::kLand], (0.5f * 49 + coverage) * 0.02f);
  }
}

TEST_F(LandDepartment, DisabledOrNotInChargeDoesNothing) {
  for (const bool filled : {false, true}) {
    SetUp();
    MakeIdle(Land(), filled);
    SetRow(*region, 2, {0, 2000, 6000, 1000, 10, 1e6f, 0, 200, 100});
    region->working = region->confirmed;
    const std::vector<uint8_t> before = RegionImage(*region);
    region->UpdateLand(world);
    EXPECT_EQ(RegionImage(*region), before);
    EXPECT_TRUE(event_news::NewsIds(world, 1).empty());
  }
}

TEST_F(LandDepartment, BothCopiesWrittenAlike) {
  Land().orders = 0x1000 | 0x10;
  for (int p = 0; p < kProducts; ++p) SetRow(*region, p, {50, 2000, 3000, 1000, 900, 10, 0, 90, 100});
  region->working = region->confirmed;
  for (ProductBlock& block : region->working.productBlocks) block.word[9] = 77.0f;
  region->outstandingChanges = 3;
  region->UpdateLand(world);
  EXPECT_EQ(std::memcmp(region->confirmed.productBlocks, region->working.productBlocks,
                        sizeof region->confirmed.productBlocks),
            0);
  EXPECT_EQ(region->confirmed.settingRows[department::kLand].advice,
            region->working.settingRows[department::kLand].advice);
  EXPECT_EQ(region->outstandingChanges, 3);
}

// One product's rules on their own: the purchase price limit (setting 9) is raised to the market's
// price within the reserve, and a held price setting eases by its damping.
TEST(LandRules, PriceLimitAndHeldPrice) {
  land_rules::Context ctx;
  ctx.s = 0.1f;
  ctx.m = 0.6f;
  ctx.v = 1.0f;
  ctx.treasury = 1e10f;
  ctx.gdp = 1e12f;
  ctx.dailyOutlay = 1e7f;
  ctx.reserveLine = 2e10f;
  ctx.shortfallRatio = 3.0f;
  const land_rules::RowValues r{5000, 2000, 1000, 1200, 900, 1e6f, 0, 90, 100};
  const land_rules::WorldTerms w{0.5f, 200.0f, 0.5f, 0.5f};

  ProductBlock block{};
  block.word[0] = 1.0f;
  land_rules::ApplyProductRules(0, r, w, ctx, block);
  EXPECT_FLOAT_EQ(block.word[9], 200.0f);  // min(W2, reserve 438.5)
  EXPECT_TRUE(TakesIn(block));             // cheap to make with a month's stock: taken in
  EXPECT_FLOAT_EQ(block.word[2], 1.0f);
  EXPECT_FLOAT_EQ(block.word[1], 0.5f);  // R3 / R2 x setting 2
  EXPECT_EQ(block.word[3], 0.0f);

  const struct {
    uint32_t orders;
    float expected;
  } held[] = {
      {0x0, 2.2f / std::sqrt((std::sqrt(2.0f) + 4.0f) * 0.2f)},  // base s + 1: ratio 2
      {0x200, 2.2f / std::sqrt(std::sqrt(2.2f / 0.95f))},        // base s + 1 - 0.15, square-root damping
  };
  for (const auto& c : held) {
    ProductBlock price{};
    price.word[0] = 2.2f;
    ctx.K = 0x200;
    ctx.orders = c.orders;
    land_rules::ApplyProductRules(0, r, w, ctx, price);
    EXPECT_FLOAT_EQ(price.word[0], c.expected) << "orders " << c.orders;
  }
}

}  // namespace land_department_test
