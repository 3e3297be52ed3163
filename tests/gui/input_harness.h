#pragma once
// A scripted input harness: messages posted to a message pump go through the window procedure to
// a GUI manager of the test's own (recording services, a clock the test sets, no device) that shows
// the fixture screen "INPUT"; every object of it reports to one recording screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "gui/platform_object.h"
#include "gui/screen_list.h"
#include "gui_fixture.h"
#include "input_screen.h"
#include "platform/message_pump.h"
#include "platform/tick_count.h"
#include "shell_support/recording_shell_services.h"

inline const std::string kInputFixtures = std::string(VT_FIXTURE_DIR) + "/input/";

// The shell's input calls reach the harness's GUI manager.
class RoutingShell : public RecordingShellServices {
 public:
  explicit RoutingShell(CGuiManager& gui) : gui_(gui) {}
  int OnKeyDown(uint32_t key) override { return gui_.OnKeyDown(key); }
  int OnKeyUp(uint32_t key) override { return gui_.OnKeyUp(key); }
  int ForwardChar(uint32_t character) override { return gui_.ForwardChar(character); }
  int OnMouseButton(uint32_t message, uint32_t keys, int x, int y) override {
    return gui_.OnMouseButton(message, keys, x, y);
  }
  int OnMouseWheel(uint32_t first, int x, int y) override { return gui_.OnMouseWheel(first, x, y); }

 private:
  CGuiManager& gui_;
};

class InputHarness : public GuiFixture {
 protected:
  InputHarness() {
    platform::SetTickSource([this] { return out.tick; });
    savedScreenState_ = Platform().screenState;
    Platform().screenState = 3;
    pump.SetProcedure([this](const WindowMessage& message) { return MainWndProc(shell, message); });
    list.folder = kInputFixtures;
    screen = FindHap(list, "INPUT");
    if (screen == nullptr || screen->root == nullptr) throw std::runtime_error("no INPUT fixture screen");
    screen->Open(0, gui.menuScreenParent);
    screen->root->ForEachRecursive(kUnlimitedDepth, true, [this](Cobjects& o) { o.owner.hap = &journal; });
  }
  ~InputHarness() override {
    CPlatform& platformObject = Platform();
    platformObject.hoverObject = platformObject.pressedObject = platformObject.focusObject = nullptr;
    platformObject.screenState = savedScreenState_;
    platformObject.swallowNextChar = false;
    platform::SetTickSource({});
  }

  Cobjects& Object(const char* name) {
    Cobjects* found = screen->root->FindByName(name, kUnlimitedDepth);
    if (found == nullptr) throw std::runtime_error(std::string("no object ") + name);
    return *found;
  }
  // The centre of an object on the screen.
  static std::pair<int, int> Centre(const Cobjects& object) {
    const ObRect r = object.GetScreenRect();
    return {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
  }

  void Post(uint32_t message, uint64_t first = 0, int x = 0, int y = 0) { pump.Post(message, first, PackPoint(x, y)); }
  void Drain() {
    WindowMessage message;
    while (pump.Peek(&message, true)) pump.Dispatch(message);
  }
  // A frame with the pointer at (x, y) and the given buttons held, at the clock's time.
  void Frame(int x, int y, uint32_t keys = 0) {
    out.pointerX = x;
    out.pointerY = y;
    out.mouseKeys = keys;
    gui.UpdateFrame();
  }
  void FrameOver(const char* name, uint32_t keys = 0) {
    const auto [x, y] = Centre(Object(name));
    Frame(x, y, keys);
  }
  // The pointer comes to rest on the object and stays until a delay would be 1 ms short of passing
  // (a tooltip shows once more than delay - 2 ms have passed); returns where it rests.
  std::pair<int, int> RestUntilJustBefore(const char* name, uint32_t delay) {
    const auto [x, y] = Centre(Object(name));
    Frame(x, y);
    out.tick += delay - 2;
    Frame(x, y);
    return {x, y};
  }
  // The pointer moves onto the object, presses and releases the left button.
  void Click(const char* name) {
    const auto [x, y] = Centre(Object(name));
    Frame(x, y);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
    Drain();
  }
  // A key as the platform delivers it: the key down, then its character when it has one.
  void Key(uint32_t virtualKey, char character = 0) {
    Post(WM_KEYDOWN, virtualKey);
    if (character != 0) Post(WM_CHAR, static_cast<unsigned char>(character));
    Drain();
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) Post(WM_CHAR, c);
    Drain();
  }
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> taken;
    taken.swap(journal.events);
    return taken;
  }

  InputScreen journal{list, "JOURNAL"};
  RoutingShell shell{gui};
  platform::MessagePump pump;
  CHap* screen = nullptr;

 private:
  int savedScreenState_ = 0;
};
