// Input routing over a screen of 500 objects: 100,000 synthetic messages (pointer moves with the
// per-frame pointer work, button presses and releases, keys, typed characters and the wheel) per
// iteration, reported per message.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "platform/window_messages.h"
#include "pointer_sequence.h"

namespace {

constexpr int kPanels = 20;
constexpr int kObjectsPerPanel = 24;  // with the root, the panels and a few more: 500 objects
constexpr int kMessages = 100000;
// Read together with kFlags by i % 6, so both tables need six entries: object 8 of a panel takes
// entry 2, type 17 with flags 0x8.
constexpr int kTypes[] = {1, 3, 17, 1, 21, 6};
constexpr uint32_t kFlags[] = {0xC1, 0, 0x8, 0x200041, 0, 0x11};

class InputTree {
 public:
  InputTree() : screen_(Screens(), "BENCHINPUT") {
    CGuiManager& gui = GuiManager();
    Cobjects* root = Make(0, {0, 0, 1024, 768}, 0);
    screen_.SetRoot(root);
    for (int panel = 0; panel < kPanels; ++panel) {
      // Five panels to a row, with gaps of 10 pixels: panel 7 spans 410 to 600 across and 200 to
      // 380 down. The last one ends at 1000, 760, inside the root.
      const int left = 10 + (panel % 5) * 200, top = 10 + (panel / 5) * 190;
      Cobjects* box = root->AddChild(Make(1, {left, top, left + 190, top + 180}, 0));
      for (int i = 0; i < kObjectsPerPanel; ++i) {
        const int column = i % 3, row = i / 3;
        box->AddChild(
            Make(kTypes[i % 6], {5 + column * 62, 5 + row * 22, 62 + column * 62, 25 + row * 22}, kFlags[i % 6]));
      }
    }
    while (count_ < 500) root->AddChild(Make(1, {1010, 0, 1020, 10}, 0));
    screen_.Open(0, gui.menuScreenParent);
    gui.mode = CGuiManager::kModeMenu;
    gui.ShowRoot(gui.menuRoot);
  }
  // The messages can leave the platform holding objects of this tree as hovered, pressed or
  // focused. These are let go in the body, before the members, and with them the screen, are
  // destroyed.
  ~InputTree() {
    CPlatform& platform = Platform();
    platform.ReleaseHoverObject();
    platform.ReleasePressedObject();
    platform.ReleaseFocusObject();
    GuiManager().currentRoot = nullptr;
  }
  int Count() const { return count_; }

 private:
  Cobjects* Make(int type, ObRect rect, uint32_t flags) {
    // The unique_ptr gives up the object here, so the caller must hang it in the tree at once.
    Cobjects* object = CreateGuiObject(type).release();
    object->rect = rect;
    object->flags = flags;
    object->owner.hap = &screen_;
    object->name = "o" + std::to_string(count_++);
    return object;
  }
  CHap screen_;
  int count_ = 0;
};

void BM_RouteInputMessages(benchmark::State& state) {
  // Built once, outside the timed loop, so hover, press and focus carry over from one iteration to
  // the next.
  InputTree tree;
  CGuiManager& gui = GuiManager();
  PointerSequence pointer;
  for (auto _ : state) {
    for (int i = 0; i < kMessages; ++i) {
      const uint32_t r = pointer.Next();
      const int x = static_cast<int>(r % 1024), y = static_cast<int>((r >> 10) % 768);
      // Three messages in eight are pointer moves, and the other five kinds get one each. For r =
      // 5003 the kind is 3, a press, at x = 907, y = 4. Presses and releases are drawn
      // independently, so they need not come in pairs.
      switch (r % 8) {
        case 0:
        case 1:
        case 2:
          gui.UpdatePointer(0, x, y);
          break;
        case 3:
          gui.OnMouseButton(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
          break;
        case 4:
          gui.OnMouseButton(WM_LBUTTONUP, 0, x, y);
          break;
        case 5:
          // Windows key codes for letters equal their capital ASCII codes, so this covers A to Z.
          gui.OnKeyDown('A' + r % 26);
          break;
        case 6:
          gui.ForwardChar('a' + r % 26);
          break;
        default:
          // The high word, 0xFF88, is -120 as a signed 16-bit number: one wheel notch towards the
          // user.
          gui.OnMouseWheel(0xFF880000u, x, y);
          break;
      }
    }
  }
  state.counters["objects"] = tree.Count();
  // Seconds per message (printed with an SI prefix: 200n is 200 ns).
  state.counters["per_message"] =
      benchmark::Counter(kMessages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RouteInputMessages)->Unit(benchmark::kMillisecond);

}  // namespace
