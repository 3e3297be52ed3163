// 100,000 pointer messages routed through the map box of the sample world "Marrowsea" per iteration,
// reported per message: hover moves over the map, right and middle drags that move the camera, and
// wheel turns, delivered to the map box's object as the GUI's input routes them.
#include <benchmark/benchmark.h>

#include "mapview/map_view.h"
#include "platform/window_messages.h"
#include "shell_support/screen_harness.h"
#include "pointer_sequence.h"

namespace {

constexpr int kMessages = 100000;

void BM_MapBoxPointerMessages(benchmark::State& state) {
  ScreenHarness h;
  Cobjects box;
  h.ShowMapBox(box);
  CMapView& view = h.gui.mapView;
  view.CentreOnHex(0x000F0014);  // column 20, row 15
  PointerSequence pointer;
  for (auto _ : state) {
    for (int i = 0; i < kMessages; ++i) {
      const uint32_t r = pointer.Next();
      const int x = static_cast<int>(r % 800), y = static_cast<int>((r >> 10) % 600);
      switch (i % 64) {
        case 0: box.HandleMessage(WM_RBUTTONDOWN, MK_RBUTTON, x, y); break;
        case 8: box.HandleMessage(WM_RBUTTONUP, 0, x, y); break;
        case 16: box.HandleMessage(WM_MBUTTONDOWN, MK_MBUTTON, x, y); break;
        case 24: box.HandleMessage(WM_MBUTTONUP, 0, x, y); break;
        case 32:
        case 48: box.HandleMessage(WM_MOUSEWHEEL, (r & 1) ? 0x00780000u : 0xFF880000u, x, y); break;
        default: {
          // Moves inside a right drag, inside a middle drag, or hovering.
          const int phase = i % 64;
          const uint32_t held = phase < 8 ? MK_RBUTTON : phase > 16 && phase < 24 ? MK_MBUTTON : 0;
          box.HandleMessage(WM_MOUSEMOVE, held, x, y);
          break;
        }
      }
    }
    view.wheelImpulse = 0.0f;
  }
  // Seconds per message (printed with an SI prefix: 200n is 200 ns).
  state.counters["per_message"] =
      benchmark::Counter(kMessages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MapBoxPointerMessages)->Unit(benchmark::kMillisecond);

}  // namespace
