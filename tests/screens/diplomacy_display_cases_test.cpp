#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "regions/dip_offer.h"
#include "screens/display_call.h"
#include "screens/value_format.h"

namespace diplomacy_display_cases_test {

constexpr int kPartner = 3;  // a region without a parent: the shown region of the focus region

class DiplomacyDisplays : public BindingFixture {
 protected:
  DiplomacyDisplays() : savedTexts_(LocalTexts()) {
    LocalTexts().localwords[6] = "Agreed:";
    world.treaties.resize(kTreatySlotCount);
    world.treaties[5].name = "Trade Pact";
    world.treaties[5].secondText = "Goods cross the border freely.";
    ui.focusRegion = kPartner;
    offer = ui.DraftOfferFor(kPartner);
  }
  ~DiplomacyDisplays() override { LocalTexts() = savedTexts_; }

  // An object bound to the focus region (region code 1) and to `value`.
  Cobjects& Refreshed(uint16_t type, int32_t display, int32_t value = 0) {
    Cobjects& object = Add(type, {1, 0, 0, 0}, value, display);
    if (auto* text = dynamic_cast<Cobstring*>(&object)) {
      text->text.length = 60;
      text->SetText("before", false);
    }
    panel->RefreshObjectContent(&object);
    return object;
  }
  std::string Text(int32_t display, int32_t value = 0) {
    return static_cast<Cobstring&>(Refreshed(gui_type::kString, display, value)).GetText();
  }
  bool Hidden(int32_t display, int32_t value = 0) {
    return Refreshed(gui_type::kBox, display, value).state & object_state::kHidden;
  }

  CDipOffer* offer = nullptr;

 private:
  LocalizedTexts savedTexts_;
};

TEST_F(DiplomacyDisplays, TreatyRowsByTheirSlotAndTheAgreedMark) {
  EXPECT_EQ(Text(1269, 5), " Trade Pact ");
  EXPECT_EQ(Text(1269, 1005), "Agreed: Trade Pact ");
  EXPECT_TRUE(Refreshed(gui_type::kString, 1269, 1005).state & object_state::kOn);
  EXPECT_EQ(Text(1269, 128), "before");  // past the table: no value
  EXPECT_EQ(Text(1276, 1005), "Trade Pact");
  EXPECT_FALSE(Hidden(1276, 5));
  EXPECT_TRUE(Hidden(1276, 6));  // a slot without a name
  EXPECT_TRUE(Hidden(1276, 0));
  EXPECT_EQ(Text(1276, 1128), "before");
  EXPECT_EQ(Text(1276, -5), "before");

  auto& words = static_cast<Cobwordlist&>(Add(gui_type::kWordList, {1, 0, 0, 0}, 5, 1280));
  words.BuildParts(200, 100);
  panel->RefreshObjectContent(&words);
  EXPECT_EQ(words.text, "Goods cross the border freely.");
}

TEST_F(DiplomacyDisplays, OfferPeriodsInDays) {
  struct Row {
    uint8_t period;
    const char* days;
  };
  for (const Row& row : {Row{0, "7"}, Row{1, "15"}, Row{2, "30"}, Row{5, "30"}}) {
    offer->byteTerm = row.period;
    EXPECT_EQ(Text(1278), row.days) << int{row.period};
    EXPECT_EQ(Text(1287, row.period), row.days);
    EXPECT_EQ(static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1277)).currentFrame, row.period);
  }
}

TEST_F(DiplomacyDisplays, TheImbalanceMarkLooksFromTheSideTheScreenShows) {
  offer->requested.value = 350000.0f;
  offer->offered.value = 200000.0f;
  EXPECT_FALSE(Hidden(1440));
  panel->openParam = BindingValue::Number(1);
  EXPECT_TRUE(Hidden(1440));
  // With an open parameter the screen shows the other side: what it offers outweighs.
  offer->requested.value = 50000.0f;
  EXPECT_FALSE(Hidden(1440));
  offer->requested.value = 100000.0f;
  EXPECT_TRUE(Hidden(1440));  // 100,000 exactly is not above
}

TEST_F(DiplomacyDisplays, ItemListValuesAndFlags) {
  offer->requested.value = 12.5f;
  offer->offered.value = 3.0f;
  offer->offered.stateFlags = offer_item_flags::kMayBeEmpty;
  // "obUdef" not 0 shows the requested items' total, else the offered items'.
  for (const auto& [udef, total] : {std::pair{1, 12.5f}, std::pair{0, 3.0f}}) {
    Cobstring expected;
    expected.text.length = 60;
    FormatValueWithUnit(expected, kNoInteger, total, nullptr, false);
    EXPECT_EQ(Text(1285, udef), expected.GetText()) << udef;
  }
  Cobjects& evaluated = Refreshed(gui_type::kBox, 1282);
  EXPECT_TRUE(evaluated.state & object_state::kOn);
  EXPECT_TRUE(Hidden(1283));  // not empty
  offer->offered.stateFlags = offer_item_flags::kEmpty;
  EXPECT_FALSE(Refreshed(gui_type::kBox, 1282).state & object_state::kOn);
  EXPECT_FALSE(Hidden(1283));
  EXPECT_TRUE(Hidden(868)) << "nothing to clear";
  offer->offered.stateFlags = offer_item_flags::kMayBeEmpty;
  EXPECT_FALSE(Hidden(868));
}

// 871, the mark on what sends the draft: shown by "obUdef" and the nation picked, dimmed by the two
// sides' empty (0x2) and may-be-empty (0x1) bits.
TEST_F(DiplomacyDisplays, TheOfferDirectionMark) {
  const auto state = [&](int32_t udef) { return Refreshed(gui_type::kBox, 871, udef).state; };
  using offer_item_flags::kEmpty, offer_item_flags::kMayBeEmpty;
  const struct {
    uint32_t gives, asks;
    bool dimmed;
  } cases[] = {
      {0, 0, false},                                       // both sides hold items
      {kEmpty, 0, true},                                   // gives nothing, not let go empty
      {kEmpty | kMayBeEmpty, 0, false},                    // gives nothing, let go empty, asks something
      {kEmpty | kMayBeEmpty, kEmpty | kMayBeEmpty, true},  // gives nothing and asks nothing
      {0, kEmpty, true},                                   // asks nothing, not let go empty
      {0, kEmpty | kMayBeEmpty, false},                    // asks nothing, let go empty
      {kMayBeEmpty, kEmpty, true},
  };
  for (const auto& c : cases) {
    offer->offered.stateFlags = c.gives;
    offer->requested.stateFlags = c.asks;
    EXPECT_EQ((state(0) & object_state::kDimmed) != 0, c.dimmed) << c.gives << " " << c.asks;
  }
  // Another nation picked: shown without "obUdef", hidden with it; none picked, or the player's own
  // region, the other way round.
  EXPECT_FALSE(state(0) & object_state::kHidden);
  EXPECT_TRUE(state(1) & object_state::kHidden);
  for (const uint32_t focus : {0u, static_cast<uint32_t>(world.localRegion->regionNumber)}) {
    ui.focusRegion = focus;
    EXPECT_TRUE(state(0) & object_state::kHidden) << focus;
    EXPECT_FALSE(state(1) & object_state::kHidden) << focus;
  }
}

}  // namespace diplomacy_display_cases_test
