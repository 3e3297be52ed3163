// The content refresh of the department pages of figures from the content over the sample world
// "Marrowsea", in microseconds: the state's figures ("STA2_1": the region's ratings, money,
// government and trend markers) and the treasury's market page ("TRE2_4": one product's stock,
// flows, market terms and flow bars, the product picked in binding slot 21) and the state's standing
// ("STA2_2": the overview's words on four measures, the nations by level on five bars).
#include <benchmark/benchmark.h>

#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "shell_support/content_texts_scope.h"
#include "shell_support/sample_content_screens.h"

namespace {

constexpr size_t kProductSlot = 21;
constexpr int32_t kPickedProduct = 3;

// `filled` names a text object of the page that the refresh fills; an empty one means the page's
// values were never reached.
void RefreshPage(benchmark::State& state, const char* name, const char* filled) {
  const ContentTextsScope texts;  // the standing page's words are the content's
  SampleContentScreens rig;
  rig.ui.slotValues[kProductSlot] = BindingValue::Number(kPickedProduct);
  CHap* page =
      rig.ok ? OpenHap(rig.screens, name, BindingValue::Number(0), nullptr, BindingValue::Number(kKeepRootValue), 0)
             : nullptr;
  if (page == nullptr) {
    state.SkipWithError("no sample world or no page");
    return;
  }
  for (auto _ : state) {
    page->RefreshContent();
    rig.gui.refreshAll = false;
  }
  const auto* text = dynamic_cast<const Cobstring*>(page->root->FindByName(filled, kUnlimitedDepth));
  if (text == nullptr || text->GetText().empty()) state.SkipWithError("the page's values stayed empty");
}

void BM_StateFiguresRefresh(benchmark::State& state) { RefreshPage(state, "STA2_1", "Fig280V"); }
BENCHMARK(BM_StateFiguresRefresh)->Unit(benchmark::kMicrosecond);

void BM_MarketPageRefresh(benchmark::State& state) { RefreshPage(state, "TRE2_4", "Fig351V"); }
BENCHMARK(BM_MarketPageRefresh)->Unit(benchmark::kMicrosecond);

void BM_StateStandingRefresh(benchmark::State& state) { RefreshPage(state, "STA2_2", "Measure0V"); }
BENCHMARK(BM_StateStandingRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
