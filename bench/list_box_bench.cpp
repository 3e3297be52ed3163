// List boxes as the screens' list fillers use them. "FillSortLayOut" gathers 10,000 names, sorts them
// by byte order (stable, as the fillers' sort buckets are), clears the list keeping the selection
// and adds one text row per name with relayout, then restores the selection: the work of one
// refill. "ScrollAndDraw" turns the wheel over a list of 100,000 rows and draws the frame.
// Reported in milliseconds per refill and microseconds per scrolled frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_font.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/platform_object.h"
#include "platform/app_settings.h"

namespace {

class ListScene {
 public:
  explicit ListScene(int rows) {
    App() = CApp{};
    auto owned = std::make_unique<NullRenderDevice>(1024, 768);
    device_ = owned.get();
    device_->keepVertexBytes = false;
    Graphics().AttachDevice(std::move(owned));
    font_ = new CFont(BenchFontRecord());
    PrepareBenchFont(*font_);
    Platform().fonts[0] = font_;
    UiTables().objectStyles[Coblistbox::kDefaultRowStyle] = ObStyle{.kind = 0, .backgroundOff = 0xFF203040u};

    root_.rect = {0, 0, 1024, 768};
    list = new Coblistbox();
    list->rect = {10, 10, 310, 410};
    root_.AddChild(list);
    list->BuildParts(300, 400);
    // Names in a scrambled order, a few of them alike.
    for (int i = 0; i < rows; ++i) names.push_back("Row " + std::to_string((i * 7919) % (rows - rows / 10)));
  }
  ~ListScene() {
    Platform().fonts[0] = nullptr;
    font_->Release();
    delete font_;
    UiTables().objectStyles.assign(kObjectStyleCount, ObStyle{});
    Graphics().Shutdown();
  }

  void Refill() {
    std::vector<const std::string*> order;
    order.reserve(names.size());
    for (const std::string& name : names) order.push_back(&name);
    std::stable_sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) {
      return std::strcmp(a->c_str(), b->c_str()) < 0;  // bytes compare as unsigned in strcmp
    });
    list->SaveSelection();
    list->Clear(true);
    int32_t value = 0;
    for (const std::string* name : order)
      list->AddTextRowCopy(name->c_str(), BindingValue::Number(++value), 0, 0, false, true);
    list->RestoreSelection(false);
  }
  void ScrollAndDraw(int notches) {
    list->HandleMessage(gui_message::kWheel, WheelParam(notches), 0, 0);
    root_.state |= object_state::kNeedsRedraw;
    root_.DrawTreeAt(0, 0, kUnlimitedDepth, true, nullptr, true);
    Graphics().FlushQuadBatch();
    Platform().FlushFontText();
    if (device_->draws.size() > 4096) device_->ForgetRecords();
  }

  Coblistbox* list = nullptr;
  std::vector<std::string> names;

 private:
  NullRenderDevice* device_ = nullptr;
  CFont* font_ = nullptr;
  Cobnull root_;
};

void BM_FillSortLayOut(benchmark::State& state) {
  ListScene scene(10000);
  scene.Refill();
  scene.list->SelectRowByValue(BindingValue::Number(5000), false, false, true, false);
  for (auto _ : state) scene.Refill();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FillSortLayOut)->Unit(benchmark::kMillisecond);

void BM_ScrollAndDraw(benchmark::State& state) {
  ListScene scene(100000);
  scene.Refill();
  int direction = -1;
  for (auto _ : state) {
    if (scene.list->scrollBar->GetFloatValue() >= 1.0f) direction = 1;
    if (scene.list->scrollBar->GetFloatValue() <= 0.0f) direction = -1;
    scene.ScrollAndDraw(direction * 50);
  }
}
BENCHMARK(BM_ScrollAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
