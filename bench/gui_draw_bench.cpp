// Drawing a screen of 500 GUI objects of mixed classes on the null device: panels of boxes, texts,
// bitmaps and slide bars, with the framed look on some, as one frame of the GUI manager draws them.
// "FullRedraw" marks every object first (a screen just opened); "CleanWalk" draws a tree with
// nothing marked (the cost of the walk alone); "OnePanelDirty" marks one panel of ten objects.
// Reported in microseconds per frame; the batches and fonts are flushed as a frame's end would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_font.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/null_render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "platform/app_settings.h"

namespace {

constexpr int kPanels = 50;  // each a panel and nine objects: 500 objects under the root

class DrawScene {
 public:
  DrawScene() {
    App() = CApp{};
    auto owned = std::make_unique<NullRenderDevice>(1024, 768);
    device_ = owned.get();
    device_->keepVertexBytes = false;
    Graphics().AttachDevice(std::move(owned));
    Platform().clientRect = {0, 0, 1024, 768};

    font_ = new CFont(BenchFontRecord());
    PrepareBenchFont(*font_);
    Platform().fonts[0] = font_;

    Graphics().interfaceSheets.textures[0] =
        Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, 512, 512, false, false);
    InterfaceTables& tables = UiTables();
    tables.objectStyles[1] =
        ObStyle{.kind = 0, .frameWidthOff = 1, .backgroundOff = 0xFF203040u, .frameColourOff = 0xFF8090A0u};
    tables.objectStyles[2] =
        ObStyle{.kind = 1, .backgroundOff = 0xFFFFFFFFu, .backgroundOn = 0xFFFFFF00u, .textColourOff = 0xE0E0E0u};
    tables.objectStyles[3] = ObStyle{.kind = 1, .frameColourOff = 0xFF60A060u};
    tables.bitmapStyles[5] = BitmapStyle{.textureNumber = 0, .frameCount = 4, .normalCell = {0, 0, 32, 32}};
    Build();
  }
  ~DrawScene() {
    root_.reset();
    Graphics().interfaceSheets.Release();
    Platform().fonts[0] = nullptr;
    font_->Release();
    delete font_;
    UiTables().objectStyles.assign(kObjectStyleCount, ObStyle{});
    UiTables().bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{});
    Graphics().Shutdown();
  }

  void Frame(bool markAll, Cobjects* marked) {
    if (markAll)
      root_->ForEachRecursive(kUnlimitedDepth, true, [](Cobjects& o) { o.state |= object_state::kNeedsRedraw; });
    if (marked != nullptr) marked->Invalidate();
    root_->DrawTreeAt(0, 0, kUnlimitedDepth, true, nullptr, true);
    Graphics().FlushQuadBatch();
    Platform().FlushFontText();
    if (device_->draws.size() > 4096) device_->ForgetRecords();
  }
  Cobjects* FirstPanel() const { return root_->FirstChild(); }

 private:
  void Build() {
    root_ = std::make_unique<Cobnull>();
    root_->rect = {0, 0, 1024, 768};
    for (int p = 0; p < kPanels; ++p) {
      auto* panel = new Cobbox();
      panel->style = 1;
      panel->rect = {(p % 10) * 100, (p / 10) * 150, (p % 10) * 100 + 96, (p / 10) * 150 + 146};
      if (p % 2) panel->flags |= 0x20;  // the framed look
      root_->AddChild(panel);
      for (int i = 0; i < 3; ++i) {
        auto* text = new Cobstring();
        text->style = 2;
        text->rect = {4, 4 + i * 20, 92, 20 + i * 20};
        text->text.text = "Label " + std::to_string(p * 10 + i);
        text->text.justify = i * 2;
        panel->AddChild(text);
      }
      for (int i = 0; i < 3; ++i) {
        auto* bitmap = new Cobddbitmap();
        bitmap->style = 3;
        bitmap->rect = {4 + i * 30, 70, 32 + i * 30, 98};
        bitmap->bitmapStyles = {5, 0};
        bitmap->currentFrame = static_cast<int16_t>(i);
        panel->AddChild(bitmap);
      }
      auto* box = new Cobbox();
      box->style = 1;
      box->rect = {4, 100, 92, 112};
      panel->AddChild(box);
      auto* bar = new Cobslidebar();
      bar->style = 3;
      bar->rect = {4, 114, 92, 126};
      bar->position = 0.3f;
      panel->AddChild(bar);
      auto* edit = new Cobedit();
      edit->style = 2;
      edit->rect = {4, 128, 92, 142};
      edit->text.text = "typed";
      panel->AddChild(edit);
    }
  }

  NullRenderDevice* device_ = nullptr;
  CFont* font_ = nullptr;
  std::unique_ptr<Cobjects> root_;
};

void BM_FullRedraw(benchmark::State& state) {
  DrawScene scene;
  for (auto _ : state) scene.Frame(true, nullptr);
  state.SetItemsProcessed(state.iterations() * kPanels * 10);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_CleanWalk(benchmark::State& state) {
  DrawScene scene;
  scene.Frame(true, nullptr);
  for (auto _ : state) scene.Frame(false, nullptr);
}
BENCHMARK(BM_CleanWalk)->Unit(benchmark::kMicrosecond);

void BM_OnePanelDirty(benchmark::State& state) {
  DrawScene scene;
  scene.Frame(true, nullptr);
  for (auto _ : state) scene.Frame(false, scene.FirstPanel());
}
BENCHMARK(BM_OnePanelDirty)->Unit(benchmark::kMicrosecond);

}  // namespace
