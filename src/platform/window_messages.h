/*
 * Defines the Windows message and key numbers as plain constants, together with a small message
 * record and helpers that pack a point into one of its parameters. The numbers must keep their
 * Windows values, because stored data refers to them and some code relies on their spacing, adding
 * an offset to VK_NUMPAD0 or VK_F1. A message carries its code and two parameters whose meaning
 * depends on that code; mouse positions go through PackPoint and come back through PointX and
 * PointY.
 */
#pragma once
// Window message codes, virtual-key codes and flags with the numeric values the game's data files
// store (hot keys, screen files). These are our own definitions of those numbers.
#include <cstdint>

// Messages
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;  // second: the client width (low 16 bits) and height
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_NCHITTEST = 0x0084;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
// Windows uses the SYS pair instead of WM_KEYDOWN and WM_KEYUP for keys pressed with Alt held, and
// for F10.
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
// On Windows a double-click message takes the place of the second button-down message, so code
// that counts presses has to handle both.
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
inline constexpr uint32_t WM_XBUTTONUP = 0x020C;
inline constexpr uint32_t WM_XBUTTONDBLCLK = 0x020D;
inline constexpr uint32_t WM_WTSSESSION_CHANGE = 0x02B1;
// Windows leaves the numbers from here to 0xBFFF to applications for messages of their own.
inline constexpr uint32_t WM_APP = 0x8000;

// WM_ACTIVATE low word
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;

// WM_SYSCOMMAND codes (low four bits cleared)
inline constexpr uint32_t SC_SIZE = 0xF000;
// Windows uses the low four bits of the command itself, so mask with 0xFFF0 before comparing:
// 0xF012 & 0xFFF0 = 0xF010.
inline constexpr uint32_t SC_MOVE = 0xF010;
inline constexpr uint32_t SC_MINIMIZE = 0xF020;
inline constexpr uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr uint32_t SC_CLOSE = 0xF060;
inline constexpr uint32_t SC_RESTORE = 0xF120;

// WM_WTSSESSION_CHANGE codes
inline constexpr uint32_t WTS_CONSOLE_CONNECT = 1;
inline constexpr uint32_t WTS_CONSOLE_DISCONNECT = 2;
// The lock and unlock codes do not follow on from the console ones; the numbers between them have
// no name here.
inline constexpr uint32_t WTS_SESSION_LOCK = 7;
inline constexpr uint32_t WTS_SESSION_UNLOCK = 8;

// Mouse-key flags in the first parameter of mouse messages
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
// These are separate bits, so several can be set at once: left button with Ctrl is 0x0001 | 0x0008
// = 0x0009.
inline constexpr uint32_t MK_MBUTTON = 0x0010;
inline constexpr uint32_t MK_XBUTTON1 = 0x0020;
inline constexpr uint32_t MK_XBUTTON2 = 0x0040;
// One notch of an ordinary wheel; finer wheels may send smaller steps, which have to be added up
// to reach a notch.
inline constexpr int WHEEL_DELTA = 120;

// Virtual-key codes
inline constexpr uint32_t VK_LBUTTON = 0x01;
inline constexpr uint32_t VK_RBUTTON = 0x02;
inline constexpr uint32_t VK_MBUTTON = 0x04;
inline constexpr uint32_t VK_XBUTTON1 = 0x05;
inline constexpr uint32_t VK_XBUTTON2 = 0x06;
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_CLEAR = 0x0C;
inline constexpr uint32_t VK_RETURN = 0x0D;
// Shift, Control and Menu (the Alt key) stand for either side of the keyboard.
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_MENU = 0x12;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_CAPITAL = 0x14;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
// Prior and Next are Page Up and Page Down.
inline constexpr uint32_t VK_PRIOR = 0x21;
inline constexpr uint32_t VK_NEXT = 0x22;
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_SNAPSHOT = 0x2C;
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
inline constexpr uint32_t VK_LWIN = 0x5B;
inline constexpr uint32_t VK_RWIN = 0x5C;
inline constexpr uint32_t VK_APPS = 0x5D;
// The keypad digits run on from here, VK_NUMPAD0 + n for digit n, so 9 is 0x69, just below
// VK_MULTIPLY.
inline constexpr uint32_t VK_NUMPAD0 = 0x60;
inline constexpr uint32_t VK_MULTIPLY = 0x6A;
inline constexpr uint32_t VK_ADD = 0x6B;
inline constexpr uint32_t VK_SUBTRACT = 0x6D;
inline constexpr uint32_t VK_DECIMAL = 0x6E;
inline constexpr uint32_t VK_DIVIDE = 0x6F;
inline constexpr uint32_t VK_F1 = 0x70;  // VK_F1 + n for F(n+1), up to F24
inline constexpr uint32_t VK_NUMLOCK = 0x90;
inline constexpr uint32_t VK_SCROLL = 0x91;
inline constexpr uint32_t VK_OEM_1 = 0xBA;     // ';:'
inline constexpr uint32_t VK_OEM_PLUS = 0xBB;  // '=+'
inline constexpr uint32_t VK_OEM_COMMA = 0xBC;
inline constexpr uint32_t VK_OEM_MINUS = 0xBD;
inline constexpr uint32_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint32_t VK_OEM_2 = 0xBF;    // '/?'
inline constexpr uint32_t VK_OEM_3 = 0xC0;    // '`~'
inline constexpr uint32_t VK_OEM_4 = 0xDB;    // '[{'
inline constexpr uint32_t VK_OEM_5 = 0xDC;    // '\|'
inline constexpr uint32_t VK_OEM_6 = 0xDD;    // ']}'
inline constexpr uint32_t VK_OEM_7 = 0xDE;    // quote
inline constexpr uint32_t VK_OEM_102 = 0xE2;  // the extra key beside left Shift ('<>')

// WM_XBUTTON* carry the button in the high word of the first parameter
inline constexpr uint32_t XBUTTON1 = 0x0001;
// The side buttons have three numberings: this second one is 2 here, 0x0040 as an MK_ flag and
// 0x06 as a virtual key.
inline constexpr uint32_t XBUTTON2 = 0x0002;

// Packs two signed 16-bit coordinates the way mouse messages carry them.
constexpr int64_t PackPoint(int x, int y) {
  // Going through uint16_t drops the sign extension, so a negative x cannot overwrite y: x = -1, y
  // = 2 packs to 0x0002FFFF. Coordinates outside -32768..32767 lose their upper bits.
  return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
// The int16_t cast brings the sign back: 0xFFFF becomes -1 rather than 65535.
constexpr int PointX(int64_t packed) { return static_cast<int16_t>(packed & 0xFFFF); }
// The upper half is moved down before the sign is restored, so 0x0002FFFF gives 2 whatever x
// holds.
constexpr int PointY(int64_t packed) { return static_cast<int16_t>((packed >> 16) & 0xFFFF); }

// A default-constructed message is WM_NULL with both parameters 0. The second parameter is signed
// and has the type that PackPoint returns.
struct WindowMessage {
  uint32_t message = WM_NULL;
  uint64_t first = 0;  // the first parameter
  int64_t second = 0;  // the second parameter
};
