// The panels of content/ that show a nation's standing and agreements, its forces by branch, a place's
// structure, a unit's condition and last order, the products a type makes, the flag beside a stack's
// bars, what a prepared payment is worth, the money that makes a partner agree and the defence
// department's bases and sites: each of those display ids is bound by a screen of the content, and the screens,
// refreshed against the sample game, show the game's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "data/localized_texts.h"
#include "gui/hap_files.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/unit_type_products.h"
#include "shell_support/content_texts_scope.h"
#include "shell_support/sample_content_screens.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/unit.h"

namespace panel_bindings_content_test {

namespace fs = std::filesystem;

constexpr size_t kDetailSlot = 8;  // the unit type the detail popups show

class PanelBindings : public testing::Test {
 protected:
  // The screen `name` refreshed with `param` as its open parameter.
  CHap& Refreshed(const char* name, const BindingValue& param = {}) {
    CHap* screen = FindHap(rig.screens, name);
    EXPECT_NE(screen, nullptr) << name;
    if (screen == nullptr) std::abort();
    screen->openParam = param;
    screen->RefreshContent();
    return *screen;
  }
  template <typename Object>
  Object& Named(CHap& screen, const char* name) {
    Cobjects* found = nullptr;
    ForEachStoredObject(*screen.root, [&](Cobjects& object) {
      if (object.name == name) found = &object;
    });
    EXPECT_NE(found, nullptr) << name;
    auto* typed = dynamic_cast<Object*>(found);
    if (typed == nullptr) std::abort();
    return *typed;
  }
  static bool Hidden(const Cobjects& object) { return (object.state & object_state::kHidden) != 0; }

  // The first live structure at a hex's centre whose type makes something.
  CUnitList* ProducingStructure() {
    CUnitList* found = nullptr;
    rig.world.ForEachUnit([&](CUnitList& unit) {
      const bool centre = (unit.rec.flags & unit_flags::kStructure) != 0 && (unit.rec.flags & unit_flags::kDead) == 0 &&
                          unit.type != nullptr && unit.rec.positionByte == kHexCentrePosition;
      if (centre && MakesSomething(*unit.type)) found = &unit;
      return found == nullptr;
    });
    return found;
  }

  ContentTextsScope texts_;
  SampleContentScreens rig;
};

TEST_F(PanelBindings, EveryIdOfThePanelsIsBoundByAScreenOfTheContent) {
  const std::set<int32_t> wanted = {307,  546,  547,  1318, 1381, 1363, 1612, 1775, 1388,
                                    1389, 2098, 1982, 1643, 2115, 1130, 1995, 2133, 2134};
  std::set<int32_t> bound;
  for (const auto& entry : fs::directory_iterator(fs::path(VT_SOURCE_CONTENT_DIR) / "HAPS")) {
    if (entry.path().extension() != ".HAPX") continue;
    CHap* screen = FindHap(rig.screens, entry.path().stem().string());
    if (screen == nullptr || screen->root == nullptr) continue;
    ForEachStoredObject(*screen->root, [&](Cobjects& object) {
      if (wanted.contains(object.data)) bound.insert(object.data);
    });
  }
  EXPECT_EQ(bound, wanted);
}

TEST_F(PanelBindings, TheStandingPageShowsTheOverviewWordsAndTheNationsByLevel) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  CHap& page = Refreshed("STA2_2");
  const std::set<std::string> words(LocalTexts().regionoverview.begin(), LocalTexts().regionoverview.end());
  for (const char* name : {"Measure0V", "Measure1V", "Measure2V", "Measure3V"}) {
    const std::string shown = Named<Cobstring>(page, name).GetText();
    EXPECT_TRUE(words.contains(shown) && !shown.empty()) << name << ": " << shown;
  }
  // The lowest level's bar counts every nation, so it is full; no bar counts more than the one below.
  float below = 1.0f;
  for (int level = 0; level < 5; ++level) {
    auto& bar = Named<Cobslidebar>(page, ("Level" + std::to_string(level)).c_str());
    EXPECT_EQ(bar.style, 105 + level);
    if (level == 0) {
      EXPECT_FLOAT_EQ(bar.GetFloatValue(), 1.0f);
    }
    EXPECT_LE(bar.GetFloatValue(), below);
    below = bar.GetFloatValue();
  }
}

TEST_F(PanelBindings, TheReadinessPageCountsTheForcesInServiceByBranch) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  CRegion& local = *rig.world.localRegion;
  local.unitsInServiceFirst[0] = 7;
  local.unitsInServiceSecond[1] = 3;
  CHap& page = Refreshed("DEF2_1");
  EXPECT_EQ(Named<Cobstring>(page, "Branch0U").GetText(), "7");
  EXPECT_EQ(Named<Cobstring>(page, "Branch1S").GetText(), "3");
  for (const char* name : {"Branch2U", "Branch3U", "Branch2S", "Branch3S"})
    EXPECT_FALSE(Named<Cobstring>(page, name).GetText().empty()) << name;
}

TEST_F(PanelBindings, ALandRowMarksItsStructureAndAUnitRowShowsWhatTheUnitsTypeMakes) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  CUnitList* structure = ProducingStructure();
  ASSERT_NE(structure, nullptr) << "the sample has a working structure";
  structure->rec.qualityFactors[0] = 0.5f;
  HexCell* hex = rig.world.map.CellAt(static_cast<uint32_t>(static_cast<uint16_t>(structure->rec.column)) |
                                      static_cast<uint32_t>(static_cast<uint16_t>(structure->rec.row)) << 16);
  ASSERT_NE(hex, nullptr);

  CHap& place = Refreshed("LAN1_LB1", BindingValue::Reference(hex));
  EXPECT_FALSE(Hidden(Named<Cobddbitmap>(place, "Built")));
  EXPECT_EQ(Named<Cobstring>(place, "Quality").GetText(), "50 %");

  CHap& row = Refreshed("OPS1_LB4", BindingValue::Reference(structure));
  const auto& chip = Named<Cobddbitmap>(row, "Product");
  EXPECT_FALSE(Hidden(chip));
  EXPECT_EQ(chip.currentFrame, MainProduct(*structure->type));
  EXPECT_TRUE(Hidden(Named<Cobstring>(row, "OrderDay"))) << "no order given";

  rig.ui.slotValues[kDetailSlot] = BindingValue::Number(structure->rec.typeNumber);
  CHap& popup = Refreshed("POP_UNIT");
  const auto& first = Named<Cobddbitmap>(popup, "Makes0");
  EXPECT_FALSE(Hidden(first));
  EXPECT_EQ(first.toolTips[0], LocalTexts().productsl[static_cast<size_t>(first.currentFrame)]);
}

// The land list writes the names of the centres a group stands beside over its header's word: the
// header keeps the whole name, never the first letters that fit the word.
TEST_F(PanelBindings, TheLandListsHeadersNameTheirCentresWhole) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  const CRegion& local = *rig.world.localRegion;
  rig.ui.selectedHexCell = rig.world.map.CellAt(static_cast<uint32_t>(local.confirmed.capitalX) |
                                                static_cast<uint32_t>(local.confirmed.capitalY) << 16);
  ASSERT_NE(rig.ui.selectedHexCell, nullptr);
  rig.world.gameState.viewCentreColumn = local.confirmed.capitalX;  // the selected hex
  rig.world.gameState.viewCentreRow = local.confirmed.capitalY;
  std::set<std::string> typeNames;
  for (const UnitType& type : rig.world.unitTypes)
    if (!type.name.empty()) typeNames.insert(type.name);
  CHap& page = Refreshed("LAN2_0");
  auto& places = Named<Coblistbox>(page, "Places");
  places.BuildParts(places.rect[2] - places.rect[0], places.rect[3] - places.rect[1]);
  page.RefreshContent();
  int headers = 0;
  for (Cobjects* row = places.FirstRow(); row != nullptr; row = row->NextSibling()) {
    if (row->sysUse == 0) continue;
    const Cobstring* caption = nullptr;
    ForEachStoredObject(*row, [&](Cobjects& object) {
      if (caption == nullptr) caption = dynamic_cast<const Cobstring*>(&object);
    });
    ASSERT_NE(caption, nullptr);
    ++headers;
    std::string names = caption->GetText();
    for (size_t at = 0; !names.empty(); names = at == std::string::npos ? "" : names.substr(at + 2)) {
      at = names.find(", ");
      const std::string name = names.substr(0, at);
      EXPECT_TRUE(typeNames.contains(name) || name == "Places") << "header " << caption->GetText();
    }
  }
  EXPECT_GT(headers, 0);
}

TEST_F(PanelBindings, TheDiplomacyPopupListsWhatEachSidePays) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  constexpr uint8_t kLocal = 1, kOther = 2, kMarket = 0;
  // Payee first, payer second: the other nation pays us twice, we pay it once, and it pays the
  // world market once.
  const struct {
    uint8_t creditor, debtor;
  } agreements[] = {{kLocal, kOther}, {kLocal, kOther}, {kOther, kLocal}, {kMarket, kOther}};
  rig.ui.focusRegion = kOther;
  const char* const lists[] = {"TheyPay", "WePay", "MarketPay"};
  int before[3];
  for (int k = 0; k < 3; ++k) before[k] = Named<Coblistbox>(Refreshed("POP_DIP"), lists[k]).RowCount();
  uint32_t id = 9000;
  for (const auto& a : agreements) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.id = ++id;
    loan->rec.creditor = a.creditor;
    loan->rec.debtor = a.debtor;
    loan->rec.status = loan_status::kOpen;
    loan->rec.instalment = 100.0f;
    rig.world.AddLoan(std::move(loan));
  }
  CHap& popup = Refreshed("POP_DIP");
  const int added[] = {2, 1, 1};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Named<Coblistbox>(popup, lists[k]).RowCount(), before[k] + added[k]) << lists[k];
}

TEST_F(PanelBindings, TheLoanEditorShowsWhatAllThePaymentsAreWorth) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  auto payment = std::make_unique<CLoans>();
  payment->rec.scheduleKind = loan_schedule::kDayOfMonth;
  payment->rec.paymentsLeft = 12;
  payment->rec.amount = 250'000.0f;
  rig.ui.DraftOfferFor(0)->offered.trades.push_back(std::move(payment));
  CHap& editor = Refreshed("POP_LOAN", BindingValue::Number(0));
  EXPECT_EQ(Named<Cobstring>(editor, "Worth").GetText(), "$ 3,000,000");
}

TEST_F(PanelBindings, TheBasesPageListsTheBasesAndTheSitesApart) {
  ASSERT_TRUE(texts_.loaded && rig.ok);
  // The sample's structures carry no defence mark: one of the player's is made an army base.
  const int local = rig.world.localRegion->regionNumber;
  CUnitList* structure = nullptr;
  rig.world.ForEachUnit([&](CUnitList& unit) {
    if ((unit.rec.flags & unit_flags::kStructure) != 0 && (unit.rec.flags & unit_flags::kDead) == 0 &&
        unit.type != nullptr && unit.rec.owner == local)
      structure = &unit;
    return structure == nullptr;
  });
  ASSERT_NE(structure, nullptr) << "the player has a structure";
  UnitType& type = rig.world.unitTypes[structure->rec.typeNumber];
  type.flagByte253 |= 0x4;  // the defence mark
  type.typeFlags2 |= 0x10;  // a base
  type.hexKindByte = 0;
  type.byte13 = 2;        // places for units
  type.branchWord = 0x1;  // of the army
  rig.ui.branchFilter = 0;
  CHap& page = Refreshed("DEF2_2");
  page.RefreshState();  // the lists take their row screen, as when the page opens
  page.RefreshContent();
  auto& bases = Named<Coblistbox>(page, "Bases");
  auto& sites = Named<Coblistbox>(page, "Sites");
  EXPECT_EQ(bases.filterMask, 0x101u);
  EXPECT_EQ(sites.filterMask, 0x102u);
  EXPECT_GT(bases.RowCount(), 0) << "the base's group and row";
  EXPECT_EQ(sites.RowCount(), 0) << "no site";
}

}  // namespace panel_bindings_content_test
