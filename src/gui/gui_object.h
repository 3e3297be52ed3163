#pragma once
// The GUI object: the common part of every object of a screen's tree. An object carries the stored
// record of its screen file, its place in the tree (parent, ordered children) and the state that
// input and drawing change. Each object owns its children; the root of a screen is owned by its
// screen (CHap), so a parent it hangs under only lets go of it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/intrusive_list.h"
#include "data/text_pair.h"
#include "gui/gui_types.h"
#include "gui/screen_records.h"
#include "screens/binding_value.h"

class CHap;
class CPlatform;
class ScreenList;

// Internal message codes that GUI objects receive besides window messages.
namespace gui_notice {
inline constexpr int kHoverGained = -1;
inline constexpr int kHoverLost = -2;
inline constexpr int kFocusGained = -3;
inline constexpr int kFocusLost = -4;
inline constexpr int kPressGained = -5;
inline constexpr int kPressReleased = -6;
}  // namespace gui_notice

// Window messages that objects tell apart.
namespace gui_message {
inline constexpr int kKeyDown = 256;
inline constexpr int kChar = 258;
inline constexpr int kMouseMove = 512;
inline constexpr int kLeftDown = 513;
inline constexpr int kLeftUp = 514;
inline constexpr int kLeftDoubleClick = 515;
inline constexpr int kRightDown = 516;
inline constexpr int kRightUp = 517;
inline constexpr int kRightDoubleClick = 518;
inline constexpr int kMiddleDown = 519;
inline constexpr int kMiddleUp = 520;
inline constexpr int kMiddleDoubleClick = 521;
inline constexpr int kWheel = 522;
inline constexpr int kExtraDown = 523;
inline constexpr int kExtraUp = 524;
inline constexpr int kExtraDoubleClick = 525;
}  // namespace gui_message

namespace object_state {
inline constexpr uint32_t kOn = 0x1;
inline constexpr uint32_t kPulsing = 0x2;
inline constexpr uint32_t kDisabled = 0x8;
inline constexpr uint32_t kDimmed = 0x40;
inline constexpr uint32_t kHidden = 0x10000;
inline constexpr uint32_t kNeedsRedraw = 0x1000000;
inline constexpr uint32_t kHasFocus = 0x2000000;
inline constexpr uint32_t kPressed = 0x4000000;
inline constexpr uint32_t kButtonHeld = 0x8000000;
// A tooltip screen name ended with "*", one bit per tooltip field.
inline constexpr uint32_t kToolTipStar[3] = {0x10000000, 0x20000000, 0x40000000};
}  // namespace object_state

namespace object_flags {
inline constexpr uint32_t kClickable = 0x1;      // a click flips (or, for radio members, sets) the on bit
inline constexpr uint32_t kRadioCanTurnOff = 0x4;
inline constexpr uint32_t kHoverOnClick = 0x8;   // a click only takes the hover
inline constexpr uint32_t kActionOnClick = 0x40; // a click reports an action without a state change
inline constexpr uint32_t kRightClickable = 0x59;
inline constexpr uint32_t kReadOnly = 0x800;     // slide bars: the player cannot move it (drawing: kInvertOn)
inline constexpr uint32_t kRadio = 0x10;
inline constexpr uint32_t kOffOnRelease = 0x80;
inline constexpr uint32_t kPassThrough = 0x10000;
inline constexpr uint32_t kNeverHit = 0x20000;
inline constexpr uint32_t kGroup = 0x40000;
inline constexpr uint32_t kOwnsTexts = 0x80000;
inline constexpr uint32_t kListRow = 0x100000;
inline constexpr uint32_t kOwnerDraw = 0x2000000;
inline constexpr uint32_t kNeverHeld = 0x4000000;  // never the hover, pressed or focus object
// Hover activation: the object is pressed as soon as the pointer rests on it; also no click delay.
inline constexpr uint32_t kNoClickDelay = 0x8000000;
inline constexpr uint32_t kAutoRepeat = 0x10000000;
inline constexpr uint32_t kToolTipScreens = 0x80000000;
}  // namespace object_flags

namespace runtime_flags {
inline constexpr uint32_t kMadeAtRunTime = 0x1;
inline constexpr uint32_t kOwnsUserText = 0x2;
inline constexpr uint32_t kCustomColour = 0x4;
// The object is the root of a screen, which owns it: a parent it hangs under never deletes it.
inline constexpr uint32_t kScreenRoot = 0x100;
}  // namespace runtime_flags

// Left, top, right, bottom; right and bottom are exclusive.
using ObRect = std::array<int32_t, 4>;

// The largest coordinate of an object's own rectangle as a screen file may give it, and of a
// rectangle in screen coordinates: far beyond any screen, and small enough that sides, sums of a
// few and differences never overflow.
inline constexpr int32_t kMaxStoredCoordinate = 1 << 24;
inline constexpr int32_t kMaxScreenCoordinate = (1 << 30) - 1;

inline void RectMoveTo(ObRect& rect, int32_t x, int32_t y) {
  rect = {x, y, x + rect[2] - rect[0], y + rect[3] - rect[1]};
}
inline bool RectIsZero(const ObRect& rect) { return rect == ObRect{}; }

inline constexpr int kUnlimitedDepth = -1;

class Cobjects : public CLListItem, public GuiObjectRecord {
 public:
  // A `Cobnull`-like object of the given type, with that type as its style.
  explicit Cobjects(uint16_t objectType = gui_type::kNull, uint32_t objectFlags = 0);
  Cobjects& operator=(const Cobjects&) = delete;
  // Deletes the children (screen roots hanging here are only let go) and drops the platform's
  // hover, pressed and focus pointers to the object.
  ~Cobjects() override;

  // ---- Operations the classes replace ----
  // Draws the object itself (not its children) within the screen clip, when one is given: the
  // common start (see BeginDraw), then what the class shows. The base shows nothing.
  virtual void Draw(const ObRect* clip);
  // Stores a new state word: radio siblings go off when a radio member turns on; the owner hears
  // of an action, a group selection and a change of the on bit when notify is set. Returns the
  // state held (drawNow and drawArg ask for drawing at once, which drawing code honours).
  virtual uint32_t SetState(uint32_t newState, bool drawNow, int drawArg, int message, uint32_t wparam, int x,
                            int y, bool notify);
  // Window messages and the notices above: the owner hears of each first. Returns 0 when the
  // message was consumed (key down, move, wheel, hover gained or lost), else 1.
  virtual int HandleMessage(int message, uint32_t wparam, int x, int y);
  // A mouse button message on the object under the pointer (or, for a button-up, on the hover
  // object): the click rules, the hover, the state change with its notices; the owner's
  // HandleMessage hears of it last. Returns 0.
  virtual int OnMouseButton(int message, uint32_t wparam, int x, int y);
  virtual void Toggle();
  // Marks the object for redraw; a transparent or hidden object also marks its parent.
  virtual void Invalidate();
  // The style's background: the framed look (flags 0x20 without 0x400) or a framed rectangle.
  virtual void DrawBackground(const ObRect* clip);
  // True when the style fills the whole rectangle with an opaque colour.
  virtual bool IsOpaque() const;
  // What an object does once its screen file is read: the run-time row flag dropped and the
  // rectangle held within kMaxStoredCoordinate (both traced), tooltip screens and their star bits,
  // the "$" suffix of the user text, the owner screen, the parent by "obSyspar"; classes add theirs.
  virtual void ResolveAfterLoad(ScreenList& screens);
  // A copy without parent, links or children, marked as made at run time.
  virtual std::unique_ptr<Cobjects> Clone() const;
  virtual void SetValue(int32_t value, bool notify) { SetOn(value, notify); }
  // A group object's selected value, else the on bit.
  virtual int32_t GetValue() const;
  virtual float GetFloatValue() const { return 0.0f; }
  virtual void SetFloatValue(float value, bool notify);
  // Sets the on bit (on != 0); a group object turns on its radio member whose value is `on`.
  virtual void SetOn(int32_t on, bool notify);
  // The base shows no text: Invalidate, and the owner hears of it with notify.
  virtual void SetText(const char* text, bool notify);
  // The object whose tooltip shows while the pointer rests at the screen point (x, y) on this one;
  // a list box gives the row there when that row has a tooltip.
  virtual Cobjects* ToolTipSourceAt(int /*x*/, int /*y*/) { return this; }
  // True for the parts of a composite object that its own Clone already copies.
  virtual bool IsClonedPart(const Cobjects* /*child*/) const { return false; }
  // The flag word a screen file holds for this object (a list box narrows its own on loading).
  virtual uint32_t StoredFlags() const { return flags; }

  uint32_t SetState(uint32_t newState, bool notify) { return SetState(newState, false, 0, 0, 0, 0, 0, notify); }

  // ---- Drawing the tree ----
  // Draws the subtree: hidden objects and those wholly outside the clip are skipped with their
  // subtrees; an object is drawn when drawSelf is set and it is marked for redraw, always drawn
  // (flags 0x400000 or the "UseAlwaysdraw" setting) or onlyDirty is false; a marked or always drawn
  // object redraws its whole subtree, a clean one only lets marked descendants redraw. Children go
  // first to last with depth - 1 (kUnlimitedDepth has no limit).
  void DrawTree(int depth, bool drawSelf, const ObRect* clip, bool onlyDirty);
  // DrawTree with the object's own rectangle moved by (dx, dy) for the call.
  void DrawTreeAt(int32_t dx, int32_t dy, int depth, bool drawSelf, const ObRect* clip, bool onlyDirty);

  // ---- Tree ----
  // Adds `child` as the last child, taking ownership; returns it, or null when either is missing or
  // the child is still linked into another list (traced; the caller keeps it).
  Cobjects* AddChild(Cobjects* child);
  // Takes the object out of its parent's child list; the caller owns it afterwards.
  void Unlink();
  // The rectangle in screen coordinates, each held within kMaxScreenCoordinate.
  ObRect GetScreenRect() const;
  // The deepest object under the screen point, the topmost (latest) child first.
  Cobjects* HitTest(int x, int y, int depth, bool force);
  Cobjects* FindByValue(int32_t value, int depth, bool skipSelf, uint32_t flagMask);
  // Names compare in their first 12 characters; an object without a name never matches.
  Cobjects* FindByName(std::string_view wanted, int depth);
  Cobjects* FindById(int32_t number, int depth);
  // The object (when callSelf), then each child's subtree, first to last.
  void ForEachRecursive(int depth, bool callSelf, const std::function<void(Cobjects&)>& visit);
  // A clone of the object and of its whole subtree.
  std::unique_ptr<Cobjects> CloneTree() const;

  Cobjects* FirstChild() const { return static_cast<Cobjects*>(children.first); }
  Cobjects* LastChild() const { return static_cast<Cobjects*>(children.last); }
  Cobjects* NextSibling() const { return static_cast<Cobjects*>(next); }
  Cobjects* PreviousSibling() const { return static_cast<Cobjects*>(previous); }
  int32_t ChildCount() const { return children.count; }

  // ---- The object's value as the screens bind it ----
  // "obUdef" as a number, unless the program gave the object a reference at run time (a list row
  // showing a unit, a screen root given a hex). What a file holds is only ever a number.
  BindingValue BoundValue() const {
    return boundReference_.IsReference() ? boundReference_ : BindingValue::Number(udef);
  }
  // A number goes to "obUdef"; a reference is kept beside it, with "obUdef" 0.
  void SetBoundValue(const BindingValue& value);

  // ---- Small helpers ----
  CHap* Owner() const { return owner.hap; }
  // "obUdefxp" without its "$" suffix; the suffix's character is in runtimeBytes[3].
  std::string_view UserText() const;
  // Replaces "obUdefxp" (owned while not empty); the character of a "$" suffix goes to
  // runtimeBytes[3] (a digit as its value).
  void SetUserText(std::string text);
  // Replaces tooltip field `which` (0..2) with a copy of text (none empties it); ignored while the
  // fields name screens.
  void SetToolTip(const char* text, int which);
  void SetFlags(uint32_t mask, bool on) { flags = on ? (flags | mask) : (flags & ~mask); }
  void SetStateBit(uint32_t mask, bool on) { SetState(on ? (state | mask) : (state & ~mask), false); }
  static bool IsChecked(const Cobjects* object) { return object != nullptr && (object->state & object_state::kOn); }
  // Turns every radio member among the children off.
  void ClearRadioSiblings(bool notify);

  // ---- Hover, pressed and keyboard focus (the platform object holds the three pointers) ----
  // Each does nothing for an object with flags 0x4000000 (SetPressed and SetFocus also for one
  // that already holds the place); the
  // message arguments are those of the input that moved the place and go with the notice.
  // Releases the old hover object (the object itself too), sends -1, becomes the hover object.
  void SetHover(int message = 0, uint32_t wparam = 0, int x = 0, int y = 0);
  // Releases the old pressed object, sets the pressed bit, sends -5, the owner's SpareHook20.
  void SetPressed(int message = 0, uint32_t wparam = 0, int x = 0, int y = 0);
  // Releases (commits) the old focus object, sets the focus bit, sends -3, the owner's OnObjectFocus.
  void SetFocus(int message = 0, uint32_t wparam = 0, int x = 0, int y = 0);
  bool IsHover() const;
  bool IsPressed() const;
  bool HasFocus() const;
  // Replaces the tooltip texts that have a translation (see screen_translation.h).
  virtual void TranslateTooltips(const std::vector<TextPair>& translations);

  Cobjects* parent = nullptr;
  CLList children;
  std::array<uint8_t, 4> runtimeBytes{};
  int32_t groupValue = 0;    // a group object's selected member value
  uint32_t customColour = 0; // ARGB, used with runtime_flags::kCustomColour
  uint32_t runtimeFlags = 0;
  // With flags bit 31, the tooltip screens named by the three tooltip fields.
  std::array<CHap*, 3> toolTipScreens{};

 private:
  BindingValue boundReference_;  // a reference value set at run time (a number: none)

 protected:
  // The copy of a clone: every field but the tree links.
  Cobjects(const Cobjects& source);
  // The start of every class's Draw: clears the redraw bit; false for a hidden object (it draws
  // nothing); runs the owner-draw hook (flags 0x2000000) and flushes the batches first for flags
  // 0x40000000.
  bool BeginDraw();
  // Sets the redraw bit and, with spread, marks the parent too.
  void MarkForRedraw(bool spread);
  bool TakePlace(Cobjects*& place, void (CPlatform::*release)(), uint32_t stateBit, int notice, uint32_t wparam,
                 int x, int y);
  // Makes a clone from the copy constructor of the most derived class.
  template <typename Class>
  static std::unique_ptr<Cobjects> CloneOf(const Class& source) {
    std::unique_ptr<Cobjects> copy(new Class(source));
    copy->runtimeFlags |= runtime_flags::kMadeAtRunTime;
    return copy;
  }
};
