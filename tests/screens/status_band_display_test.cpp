// A region's standing on the overview's four measures (1643) and the unit bar's flag emblem (2115).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_text.h"
#include "screens/interface_options.h"
#include "screens/region_name_box.h"
#include "screens/status_band.h"
#include "world/region.h"

namespace status_band_display_test {

constexpr int kTechs = 13;  // technologies 1..12; 11 and 12 are not in play

class StatusBandDisplays : public BindingFixture {
 protected:
  StatusBandDisplays() {
    world.techs.resize(kTechs);
    world.gameState.techCount = kTechs;
    for (int i = 1; i < kTechs; ++i) world.techs[static_cast<size_t>(i)].category = i <= 10 ? 1 : 0;
    auto& words = LocalTexts().regionoverview;
    saved_ = words;
    words = {"Low", "Moderate", "High"};
  }
  ~StatusBandDisplays() override { LocalTexts().regionoverview = saved_; }

  CRegion& Local() { return *world.playerSlots[1]; }
  // Region 1 holds the first `count` technologies in play and also those out of play.
  void Hold(int count) {
    for (int i = 1; i < kTechs; ++i) {
      TechRecord& tech = world.techs[static_cast<size_t>(i)];
      tech.knownBy = RegionSet{};
      if (i <= count || i > 10) tech.knownBy.Add(1);
    }
  }
  // The text of 1643 for the local region (region code 0) and the measure `measure`.
  std::string Overview(int32_t measure) {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {}, measure, 1643));
    text.text.length = 60;
    panel->RefreshObjectContent(&text);
    return text.GetText();
  }

 private:
  std::array<std::string, 3> saved_;
};

TEST_F(StatusBandDisplays, EachMeasureFallsInItsBandAtItsLimits) {
  using namespace status_measure;
  const float nan = std::nanf("");
  struct Case {
    int32_t measure;
    int held;      // technologies held of the ten in play
    float figure;  // "prodefficiency", "nationaldebtgdp" and the military input c (counted twice)
    int band;
  };
  // Ten in play: band 2 above 2 x (10 / 3) = 6, band 1 from 10 / 4 = 2 (integer divisions).
  const Case cases[] = {
      {kTechnologies, 7, 0, 2},
      {kTechnologies, 6, 0, 1},
      {kTechnologies, 2, 0, 1},
      {kTechnologies, 1, 0, 0},
      {kEfficiency, 0, 1.51f, 2},
      {kEfficiency, 0, 1.5f, 1},
      {kEfficiency, 0, 0.5f, 1},
      {kEfficiency, 0, 0.49f, 0},
      {kEfficiency, 0, nan, 0},
      {kMilitary, 0, 1.51f, 2},
      {kMilitary, 0, 1.5f, 1},
      {kMilitary, 0, 0.5f, 1},
      {kMilitary, 0, 0.49f, 0},
      {kDebt, 0, 0.46f, 2},
      {kDebt, 0, 0.45f, 1},
      {kDebt, 0, 0.2f, 1},
      {kDebt, 0, 0.19f, 0},
      {4, 0, 0, 1},
      {-1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "measure " << c.measure << " figure " << c.figure << " held " << c.held);
    Hold(c.held);
    Local().prodEfficiency = c.figure;
    Local().nationalDebtGdp = c.figure;
    for (float& input : Local().ratingInputs) input = 0.0f;
    Local().ratingInputs[2] = c.figure;  // m + r + 2c + d = 2 x figure
    EXPECT_EQ(GetStatusBand(world, Local(), c.measure), c.band);
    EXPECT_EQ(Overview(c.measure), LocalizedEntry(LocalTexts().regionoverview, c.band));
  }
}

TEST_F(StatusBandDisplays, WithoutTechnologiesInPlayTheTechnologyBandIsTheMiddle) {
  world.gameState.techCount = 1;
  EXPECT_EQ(GetStatusBand(world, Local(), status_measure::kTechnologies), 1);
}

TEST_F(StatusBandDisplays, ADebtChangedShowsAtTheNextRefresh) {
  Local().nationalDebtGdp = 0.1f;
  EXPECT_EQ(Overview(status_measure::kDebt), "Low");
  Local().nationalDebtGdp = 0.6f;
  EXPECT_EQ(Overview(status_measure::kDebt), "High");
}

class UnitEmblemDisplays : public BindingFixture {
 protected:
  UnitEmblemDisplays() : saved_(Options().flagWords[0]) {
    world.playerSlots[3]->flagNum = 165;
    world.playerSlots[3]->regionColor = 0xFF336699;
  }
  ~UnitEmblemDisplays() override { Options().flagWords[0] = saved_; }

  Cobddbitmap& Emblem(bool flagSwitch) {
    uint32_t& word = Options().flagWords[static_cast<size_t>(player_option::kUnitHudFlag.word)];
    word = flagSwitch ? word | player_option::kUnitHudFlag.bit : word & ~player_option::kUnitHudFlag.bit;
    auto& picture = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {}, 0, 2115));
    picture.currentFrame = -1;
    picture.customColour = 0xFF112233;
    picture.runtimeFlags |= runtime_flags::kCustomColour;
    panel->RefreshObjectContent(&picture);
    return picture;
  }

 private:
  uint32_t saved_;
};

TEST_F(UnitEmblemDisplays, TheRegionsFlagWithTheSwitchAndARegionElseTheEmblemIndexUntinted) {
  struct Case {
    bool flagSwitch;
    int32_t region, index, frame;
    bool tinted;  // the colour the picture had stays
    const char* tip;
  };
  const Case cases[] = {
      {true, 3, 7, 5, true, "Corvale"},   // the region's flag 165: frame 5 of its sheet
      {true, -1, 7, 7, false, ""},        // no emblem region: the index's frame
      {false, 3, 170, 10, false, ""},     // the switch off: the index, on a second sheet
      {false, -1, 5000, 159, false, ""},  // held to the last flag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "region " << c.region << " index " << c.index);
    ui.emblemRegion = c.region;
    ui.emblemIndex = c.index;
    const Cobddbitmap& emblem = Emblem(c.flagSwitch);
    EXPECT_EQ(emblem.currentFrame, c.frame);
    EXPECT_EQ((emblem.runtimeFlags & runtime_flags::kCustomColour) != 0, c.tinted);
    EXPECT_EQ(emblem.toolTips[0], c.tip);
  }
}

TEST_F(UnitEmblemDisplays, AFlagFrameWithAColourTintsThePicture) {
  auto& picture = static_cast<Cobddbitmap&>(Add(gui_type::kDdBitmap, {}));
  SetFlagFrame(picture, 3, 0xFF445566);
  EXPECT_EQ(picture.currentFrame, 3);
  EXPECT_TRUE(picture.runtimeFlags & runtime_flags::kCustomColour);
  EXPECT_EQ(picture.customColour, 0xFF445566u);
  SetFlagFrame(picture, 3, kNoFlagColour);
  EXPECT_FALSE(picture.runtimeFlags & runtime_flags::kCustomColour);
}

}  // namespace status_band_display_test
