/*
 * Feeds hand-built SDL events to an EventTranslator and checks the Windows-style messages it posts
 * to a MessagePump. The fixture owns one translator and one pump; its Translate helper sends one
 * event through and then empties the pump, so each result holds what that event alone produced.
 * The translator remembers which mouse buttons are down from one event to the next, so the order
 * of button events within a test decides the expected flags. Googletest builds a new fixture for
 * each test, so held buttons don't carry over between tests.
 */
#include "platform/event_translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform;

namespace event_translation_test {

class EventTranslationTest : public ::testing::Test {
 protected:
  // The modifiers are passed in rather than read from the keyboard, so a test can claim Alt or
  // Ctrl without any key being held. Peeking with true takes each message off the pump; left
  // there, it would be counted again in the next call's result.
  std::vector<WindowMessage> Translate(const SDL_Event& event, uint16_t modifiers = 0) {
    translator_.Translate(event, modifiers, pump_);
    std::vector<WindowMessage> messages;
    WindowMessage message;
    while (pump_.Peek(&message, true)) messages.push_back(message);
    return messages;
  }

  // SDL_Event is a union whose members all begin with the type, so setting key.type sets the
  // event's type. Zeroing it first gives the fields a test doesn't set a known value.
  static SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode position, bool repeat = false) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = position;
    return event;
  }

  // The clicks value is SDL's count of quick successive presses: 1 is a single click, 2 a double
  // one.
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  // What data1 and data2 mean depends on the event: x and y for a move, width and height for a
  // size change.
  static SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
  }

  MessagePump pump_;
  // Keeps the held buttons between Translate calls; built without arguments, it leaves left and
  // right unswapped.
  EventTranslator translator_;
};

TEST_F(EventTranslationTest, KeysBecomeKeyMessagesAndFourOfThemAlsoCharacters) {
  // SDL names the key by its lower-case 'a', but the message carries the virtual key 'A'. No
  // WM_CHAR comes with it: letters arrive as text input, and a second character from here would
  // type them twice.
  auto messages = Translate(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].first, 'A');
  // The low bits are the repeat count, 1; bit 30 is clear because the key was up before.
  EXPECT_EQ(messages[0].second, 1);

  // SDL sends no text input for Return, so its character, carriage return (13), has to come from
  // the key event. A repeated press yields it as well.
  messages = Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, true));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].second, 1 | (1 << 30));  // auto-repeat: the key was already down
  EXPECT_EQ(messages[1].message, WM_CHAR);
  EXPECT_EQ(messages[1].first, 13u);

  messages = Translate(Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  ASSERT_EQ(messages.size(), 1u);  // no character on release
  EXPECT_EQ(messages[0].message, WM_KEYUP);
  EXPECT_EQ(messages[0].first, VK_ESCAPE);
  // A release sets bit 30 (the key was down) and bit 31 (it is going up). The cast compares the
  // low 32 bits alone, since bit 31 is the sign bit of a 32-bit value.
  EXPECT_EQ(static_cast<uint32_t>(messages[0].second), 1u | (1u << 30) | (1u << 31));

  messages = Translate(Key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X), KMOD_LALT);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);  // Alt combinations reach the hot keys
  // Bit 29 says that Alt was held. Windows itself would send WM_SYSKEYDOWN here; this translator
  // keeps to WM_KEYDOWN.
  EXPECT_EQ(messages[0].second, 1 | (1 << 29));

  // A key with no virtual key in the translator's mapping posts nothing, not a message with code
  // 0.
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP)).empty());
}

TEST_F(EventTranslationTest, TextBecomesWindows1252Characters) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  std::strcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD");  // a, e-acute, euro, a CJK character
  const auto messages = Translate(event);
  std::vector<uint64_t> characters;
  for (const auto& message : messages) {
    EXPECT_EQ(message.message, WM_CHAR);
    characters.push_back(message.first);
  }
  // Nine bytes of UTF-8 give four messages, one per character: e-acute is 0xE9, the euro is 0x80
  // in Windows-1252, and the CJK character, which that code page lacks, becomes a question mark.
  EXPECT_EQ(characters, (std::vector<uint64_t>{'a', 0xE9, 0x80, '?'}));
}

TEST_F(EventTranslationTest, ButtonsCarryKeyFlagsAndThePointer) {
  auto messages = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), KMOD_LSHIFT);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(messages[0].first, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(messages[0].second, PackPoint(10, 20));

  // The left button was pressed above and not released, so its flag appears beside the right one.
  // The negative x checks that each packed half is read back as a signed number.
  messages = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, -5, 7), KMOD_RCTRL);
  EXPECT_EQ(messages[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(messages[0].first, MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
  EXPECT_EQ(PointX(messages[0].second), -5);
  EXPECT_EQ(PointY(messages[0].second), 7);

  // The flags describe the state after the event: the released left button is gone, the right one
  // still held.
  messages = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0));
  EXPECT_EQ(messages[0].message, WM_LBUTTONUP);
  EXPECT_EQ(messages[0].first, MK_RBUTTON);

  struct Case {
    Uint8 button;
    Uint8 clicks;
    uint32_t message;
  };
  // SDL goes on counting quick clicks, whereas Windows starts again after a double-click. So
  // clicks 2 and 4 are double-clicks, and click 3 is a plain press.
  const Case cases[] = {
      {SDL_BUTTON_LEFT, 2, WM_LBUTTONDBLCLK}, {SDL_BUTTON_LEFT, 3, WM_LBUTTONDOWN},
      {SDL_BUTTON_LEFT, 4, WM_LBUTTONDBLCLK}, {SDL_BUTTON_RIGHT, 2, WM_RBUTTONDBLCLK},
      {SDL_BUTTON_MIDDLE, 1, WM_MBUTTONDOWN}, {SDL_BUTTON_MIDDLE, 2, WM_MBUTTONDBLCLK},
      {SDL_BUTTON_X1, 1, WM_XBUTTONDOWN},     {SDL_BUTTON_X2, 2, WM_XBUTTONDBLCLK},
  };
  for (const Case& c : cases) {
    messages = Translate(Button(SDL_MOUSEBUTTONDOWN, c.button, 1, 1, c.clicks));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, c.message) << int(c.button) << " x" << int(c.clicks);
  }
  messages = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 1, 1));
  EXPECT_EQ(messages[0].message, WM_XBUTTONUP);
  // The shift drops the low word, where the buttons pressed in the cases above and not released
  // still show as flags.
  EXPECT_EQ(messages[0].first >> 16, XBUTTON2);
}

// Every mouse message the map and the screens take, 513 to 525, from one sequence of SDL button
// events: each carries the buttons held after it (as Windows reports them), Shift and Ctrl, and the
// X button's number in its high word; the wheel gives 120 a notch.
TEST_F(EventTranslationTest, EveryButtonMessageCarriesTheButtonsHeldAfterIt) {
  struct Step {
    Uint32 type;
    Uint8 button;
    Uint8 clicks;
    uint16_t modifiers;
    uint32_t message;
    uint64_t first;
  };
  constexpr Uint32 kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP;
  // The steps share one translator and must stay in this order. The third leaves the left button
  // down, so the fourth, a right press, expects both flags; the fifth releases left with Shift
  // held and expects right and Shift.
  const Step steps[] = {
      {kDown, SDL_BUTTON_LEFT, 1, 0, WM_LBUTTONDOWN, MK_LBUTTON},
      {kUp, SDL_BUTTON_LEFT, 1, 0, WM_LBUTTONUP, 0},
      {kDown, SDL_BUTTON_LEFT, 2, KMOD_LCTRL, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL},
      {kDown, SDL_BUTTON_RIGHT, 1, 0, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
      {kUp, SDL_BUTTON_LEFT, 1, KMOD_RSHIFT, WM_LBUTTONUP, MK_RBUTTON | MK_SHIFT},
      {kUp, SDL_BUTTON_RIGHT, 1, 0, WM_RBUTTONUP, 0},
      {kDown, SDL_BUTTON_RIGHT, 2, 0, WM_RBUTTONDBLCLK, MK_RBUTTON},
      {kUp, SDL_BUTTON_RIGHT, 2, 0, WM_RBUTTONUP, 0},
      {kDown, SDL_BUTTON_MIDDLE, 1, 0, WM_MBUTTONDOWN, MK_MBUTTON},
      {kUp, SDL_BUTTON_MIDDLE, 1, 0, WM_MBUTTONUP, 0},
      {kDown, SDL_BUTTON_MIDDLE, 2, 0, WM_MBUTTONDBLCLK, MK_MBUTTON},
      {kUp, SDL_BUTTON_MIDDLE, 2, 0, WM_MBUTTONUP, 0},
      {kDown, SDL_BUTTON_X1, 1, 0, WM_XBUTTONDOWN, (uint64_t{XBUTTON1} << 16) | MK_XBUTTON1},
      {kUp, SDL_BUTTON_X1, 1, 0, WM_XBUTTONUP, uint64_t{XBUTTON1} << 16},
      {kDown, SDL_BUTTON_X2, 2, 0, WM_XBUTTONDBLCLK, (uint64_t{XBUTTON2} << 16) | MK_XBUTTON2},
      {kUp, SDL_BUTTON_X2, 2, 0, WM_XBUTTONUP, uint64_t{XBUTTON2} << 16},
  };
  for (const Step& step : steps) {
    const auto messages = Translate(Button(step.type, step.button, 12, 34, step.clicks), step.modifiers);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, step.message) << std::hex << step.message;
    EXPECT_EQ(messages[0].first, step.first) << std::hex << step.message;
    EXPECT_EQ(messages[0].second, PackPoint(12, 34));
  }

  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  for (int notches : {1, -1, 3}) {
    wheel.wheel.y = notches;
    const auto messages = Translate(wheel);
    ASSERT_EQ(messages.size(), 1u);
    // The high word is signed: one notch back is -120, three forward are 360.
    EXPECT_EQ(static_cast<int16_t>(messages[0].first >> 16), notches * WHEEL_DELTA);
  }
}

TEST_F(EventTranslationTest, SwappedButtonsExchangePrimaryAndSecondary) {
  // The fixture's translator doesn't swap, so this test makes its own and reads the pump directly.
  EventTranslator swapped(true);
  swapped.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4), 0, pump_);
  WindowMessage message;
  ASSERT_TRUE(pump_.Peek(&message, true));
  EXPECT_EQ(message.message, WM_RBUTTONDOWN);
  // The held-button flag is exchanged along with the message; swapping just one would make the two
  // disagree.
  EXPECT_EQ(message.first, MK_RBUTTON);
}

TEST_F(EventTranslationTest, TheWheelCarriesItsDeltaInTheHighWord) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.y = -2;
  event.wheel.mouseX = 30;
  event.wheel.mouseY = 40;
  auto messages = Translate(event, KMOD_LCTRL);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
  // Two notches back are -2 * 120 = -240, stored as 0xFF10. Without the signed cast it would read
  // as 65296.
  EXPECT_EQ(static_cast<int16_t>(messages[0].first >> 16), -240);
  EXPECT_EQ(messages[0].first & 0xFFFF, MK_CONTROL);
  EXPECT_EQ(messages[0].second, PackPoint(30, 40));

  // With a flipped wheel SDL reports the opposite sign, so the same y of -2 now has to come out as
  // +240.
  event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  messages = Translate(event);
  EXPECT_EQ(static_cast<int16_t>(messages[0].first >> 16), 240);

  // Sideways scrolling alone has no vertical delta and posts nothing.
  event.wheel.y = 0;
  event.wheel.x = 1;
  EXPECT_TRUE(Translate(event).empty());
}

TEST_F(EventTranslationTest, WindowEventsBecomeWindowMessages) {
  struct Case {
    SDL_Event event;
    uint32_t message;
    uint64_t first;
    int64_t second;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Moves and size changes pack their two numbers as a point; y is -20 here because a window can
  // lie partly above the desktop's origin. Minimize, restore and maximize arrive as system
  // commands, and SDL's quit request as WM_CLOSE.
  const Case cases[] = {
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), WM_ACTIVATE, WA_ACTIVE, 0},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), WM_ACTIVATE, WA_INACTIVE, 0},
      {Window(SDL_WINDOWEVENT_MOVED, 100, -20), WM_MOVE, 0, PackPoint(100, -20)},
      {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 800), WM_SIZE, 0, PackPoint(1280, 800)},
      {Window(SDL_WINDOWEVENT_EXPOSED), WM_PAINT, 0, 0},
      {Window(SDL_WINDOWEVENT_MINIMIZED), WM_SYSCOMMAND, SC_MINIMIZE, 0},
      {Window(SDL_WINDOWEVENT_RESTORED), WM_SYSCOMMAND, SC_RESTORE, 0},
      {Window(SDL_WINDOWEVENT_MAXIMIZED), WM_SYSCOMMAND, SC_MAXIMIZE, 0},
      {quit, WM_CLOSE, 0, 0},
  };
  for (const Case& c : cases) {
    const auto messages = Translate(c.event);
    ASSERT_EQ(messages.size(), 1u) << c.message;
    EXPECT_EQ(messages[0].message, c.message);
    EXPECT_EQ(messages[0].first, c.first);
    EXPECT_EQ(messages[0].second, c.second);
  }

  // Motion is posted so that it wakes a resting main loop; the GUI still polls the pointer.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = -4;
  const auto moved = Translate(motion);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(moved[0].second, PackPoint(30, -4));
  // A window event without a counterpart is dropped.
  EXPECT_TRUE(Translate(Window(SDL_WINDOWEVENT_ENTER)).empty());
}

}  // namespace event_translation_test
