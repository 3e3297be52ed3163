#pragma once
// `Coblistbox`: a scrolling list of rows held in a row container, with a scroll bar, arrow objects
// and a sort-reset button as children; `Cobwordlist`: a list box that wraps a text into rows.
//
// Rows are objects of any class with flags 0x100000, children of the row container (which is not
// in the tree: the list box draws and hit-tests it itself, in row coordinates: the client
// rectangle's top left moved up by the scroll offset). A row whose "obSysuse" is 0 is a real row;
// a nonzero number marks a header cell (group × 256 + column). Rows made at run time die when the
// list is cleared; rows from the screen file are only taken out and kept for another insertion.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_object.h"
#include "gui/list_box_slots.h"
#include "gui/ob_box.h"

class Cobddbitmap;
class Cobscrollbar;
class Cobstring;
struct CLList;

namespace list_box_flags {
inline constexpr uint32_t kRadioList = 0x10;   // single selection
inline constexpr uint32_t kArrows = 0x2000;    // up and down arrow objects instead of a scroll bar look
}  // namespace list_box_flags

namespace list_options {
inline constexpr uint32_t kNoScrollBarRoom = 0x1;  // rows keep the full width, arrows span it
inline constexpr uint32_t kNeverScrollBar = 0x2;
}  // namespace list_options

// What a list box lists, for the screens' handlers.
namespace list_content {
inline constexpr uint8_t kHexes = 1;
inline constexpr uint8_t kUnits = 3;
inline constexpr uint8_t kHotKeyGroups = 4;  // and above
}  // namespace list_content

class Coblistbox : public Cobjects {
 public:
  static constexpr int32_t kArrowHeight = 8;
  static constexpr int32_t kDefaultRowStyle = 24;

  Coblistbox() : Cobjects(gui_type::kListBox, 0x200051) {}
  // Forgets itself in the binding slots' table that names it.
  ~Coblistbox() override;

  // A clone with clones of its own parts, scrolled to the top, with no rows, no current row and
  // empty value arrays.
  std::unique_ptr<Cobjects> Clone() const override;
  bool IsClonedPart(const Cobjects* child) const override;
  // The flags as loaded, with the bits the list box keeps as they are now: saving a loaded list
  // box gives back the row flags it was read with.
  uint32_t StoredFlags() const override;
  // The header screen named by "headerhap", then the parts for the list's size.
  void ResolveAfterLoad(ScreenList& screens) override;
  // The background, then every row of the container clipped to the client rectangle and moved by
  // the scroll offset; the scroll bar, arrows and reset button are children, drawn by the walk.
  void Draw(const ObRect* clip) override;
  // Marks the parent too only when the list box is not opaque.
  void Invalidate() override { MarkForRedraw(!IsOpaque()); }
  // The current row's value as a number, 0 without one (a row showing a reference: 0).
  int32_t GetValue() const override { return GetSelectedData().NumberOr(0); }
  // The wheel and keys go to the scroll bar; the pointer highlights the row under it.
  int HandleMessage(int message, uint32_t wparam, int x, int y) override;
  // A click on a row selects it (Control toggles it in a list that is not a radio list); a click on
  // a header cell sets or flips its group's sort and drops the selection.
  int OnMouseButton(int message, uint32_t wparam, int x, int y) override;
  // The row under the point when it has a tooltip of its own.
  Cobjects* ToolTipSourceAt(int x, int y) override;

  // ---- Parts and layout ----
  // The row container, the scroll bar (value -2), the sort-reset button (value -3) and, with flags
  // 0x2000, the up and down arrows (values 1 and -1); the row style and flags. Once.
  void BuildParts(int32_t width, int32_t height);
  // The screen rectangle less the shown arrows (8 pixels each) and the shown scroll bar.
  ObRect GetClientRect() const;
  // With restack, places the rows one under another from 0; returns the total height (without, the
  // last row's bottom).
  int32_t StackRows(bool restack);
  // Restacks the rows, sizes the scroll bar, shows or hides it and the arrows, gives the rows their
  // width and keeps the scroll offset inside the rows.
  void Relayout();
  // Sizes the list to its rows (at most maxHeight when not 0) and to `width` (0: the first row's);
  // a frame object is sized around the list and, with anchor, placed with its bottom at the owner
  // screen's requested popup position.
  void FitToRows(Cobjects* frame, int32_t width, bool anchor, int32_t maxHeight);
  // FitToRows under the name the screens' data binding uses.
  void FillFromArray(Cobjects* frame, int32_t width, bool anchor, int32_t maxHeight) {
    FitToRows(frame, width, anchor, maxHeight);
  }
  // A new width: the scroll bar, arrows and reset button follow the right edge; relayout.
  void SetWidth(int32_t width);
  // Called through the shared list-box screen when the scroll bar moved: the rows follow it.
  void FollowScrollBar();
  // The sort-reset button was pressed: the group-0 sort is switched off, the owner told, the rows
  // cleared.
  void ResetSort();

  // ---- Rows ----
  // A row's value is what its selection hands on: a number or a reference (BindingValue).
  // A text row showing `text` at the head or tail; maxLength (when given) bounds later texts.
  Cobstring* AddTextRow(const char* text, const BindingValue& value, int32_t rowGroupValue, int32_t maxLength,
                        bool atHead, bool relayout);
  // The same for a text the row owns a copy of (flags 0x80000).
  Cobstring* AddTextRowCopy(const char* text, const BindingValue& value, int32_t rowGroupValue, int32_t maxLength,
                            bool atHead, bool relayout);
  // A box row showing a clone of the screen's tree (built now, or on its first draw), the screen
  // opened with the row's value; width and height 0 take the screen root's. Null without a screen.
  Cobjects* AddHapRow(int32_t width, int32_t height, CHap* screen, const BindingValue& value, bool atHead,
                      bool relayout, bool buildNow);
  // Links a row (which the list then owns) at the head or tail.
  void InsertRow(Cobjects* row, const BindingValue& value, bool atHead, bool relayout);
  // Takes every row out; with keepScroll false also scrolls to the top and tells the owner.
  void Clear(bool keepScroll);
  Cobjects* FirstRow() const { return rowContainer ? rowContainer->FirstChild() : nullptr; }
  int32_t RowCount() const { return rowContainer ? rowContainer->ChildCount() : 0; }

  // ---- Selection ----
  // Selects the first real row from `row` on: a radio row turns the other radio rows off, another
  // row (or any with toggle, which makes it a multi-select row for good) flips. Returns the row
  // that ends current.
  Cobjects* SelectRow(Cobjects* row, bool toggle, bool notifyAction, bool notifySelection);
  // The first real row of that value (none for the number 0 unless allowZero; the first real row
  // when no row has the value, unless toggle).
  Cobjects* SelectRowByValue(const BindingValue& value, bool toggle, bool notifyAction, bool notifySelection,
                             bool allowZero);
  // The real row after the first row that is on.
  Cobjects* SelectNextRow();
  void UnselectAllRows();
  // Turns on the first real row of each listed value (as a Control-click does); returns how many
  // rows turned on. The owner is not told: callers do that once.
  int32_t SelectRowsWithValues(const std::vector<BindingValue>& rowValues);
  // The values of the real rows that are on (byFlag: that have flags 0x1), top to bottom.
  std::vector<BindingValue> SelectedRowValues(bool byFlag) const;
  Cobjects* NextEnabledRow(const Cobjects* after) const;
  Cobjects* NextSelectedRow(const Cobjects* after) const;
  void ClearRowPressed();
  // The current row's value / the first row that is on's value; the number 0 without one.
  BindingValue GetSelectedData() const;
  BindingValue GetFirstSelectedData() const;

  // ---- Refill brackets ----
  void SaveSelection();
  // Relayout; unless skipSelect, the saved row is selected again (or the first row that is on
  // becomes current); the saved scroll position comes back.
  void RestoreSelection(bool skipSelect);
  // Saves the selection and records the values of the rows that are on.
  void BeginFill();
  // Turns the recorded rows on again (a radio list restores its one row); returns the number of
  // rows turned on (a radio list: 1 when a real row is on).
  int32_t EndFill();

  // ---- Sort state ----
  // Opens group 0's sort column (sets its flag).
  void SetExtraByte(uint8_t column);
  void ClearExtraByte();
  // The data binding's names for group 0's sort column and flag: the open group and whether it is
  // open.
  uint8_t OpenGroup() const { return sortColumns[0]; }
  bool GroupOpen() const { return (sortFlags[0] & 1) != 0; }

  std::unique_ptr<Cobbox> rowContainer;     // its children are the rows, top to bottom
  Cobscrollbar* scrollBar = nullptr;        // a child
  std::array<Cobstring*, 2> arrows{};       // up and down arrow objects (children)
  Cobddbitmap* sortReset = nullptr;         // a child
  uint32_t listOptions = 0;
  int32_t scrollOffset = 0;                 // pixels
  int32_t scrollStep = 12;                  // pixels
  int32_t defaultStyle = 0;                 // "defaultstyle": style of the rows
  uint32_t rowFlags = 0;
  uint32_t flagsBeforeParts = 0;            // the flag word the parts were built from
  Cobjects* currentRow = nullptr;
  BindingValue savedRowValue;
  int32_t savedGroupValue = 0;
  int32_t savedRowNumber = 0;
  uint8_t clickedColumn = 0;                // the header column last clicked; 1 after a sort reset
  uint8_t clickedGroup = 0;
  std::array<uint8_t, 256> sortColumns{};   // per header group
  std::array<uint8_t, 256> sortFlags{};     // per header group, bit 0
  float savedScroll = 0;
  std::vector<BindingValue> recordedValues; // the values of the rows that were on before a refill
  std::string headerHap;                    // "headerhap"
  CHap* headerScreen = nullptr;
  // Set by the screens' data binding and read by its list fillers.
  CHap* rowTemplate = nullptr;              // the screen template rows show
  uint32_t sortByValue = 0;                 // 0: rows sort by their names, else by a number
  uint32_t filterMask = 0;                  // category bits a row must share; 0: all
  uint8_t contentKind = 0;                  // list_content

 protected:
  Coblistbox(uint16_t objectType, uint32_t objectFlags) : Cobjects(objectType, objectFlags) {}
  Coblistbox(const Coblistbox& source);
  // Gives a fresh copy clones of the parts that it still shares with its source.
  static std::unique_ptr<Cobjects> WithClonedParts(std::unique_ptr<Cobjects> copy);
  friend class Cobjects;

 private:
  // The rows' width with and without the scroll bar beside them.
  void SetRowWidth(int32_t width);
  void ShowPart(Cobjects* part, bool shown);
  void TurnRadioRowsOff();
  // The row under a screen point, or null.
  Cobjects* RowAt(int x, int y) const;
  void ClickHeader(const Cobjects& cell);
  // The first real row from `row` on.
  static Cobjects* RealRowFrom(Cobjects* row);
  // The list's height less the arrows' room.
  int32_t VisibleRowHeight() const;
  // Places the rows after `after` (all when null) one under another; returns the total height.
  int32_t StackFrom(Cobjects* after);

  // Rows taken out by a clear that came from the screen file: alive until inserted again.
  std::vector<std::unique_ptr<Cobjects>> keptRows_;
  // The rows up to and including this one are stacked from 0 and have the width below; rows added
  // at the tail after it are placed on the next layout without walking the others.
  Cobjects* laidOutLast_ = nullptr;
  // The binding slots' table that names this list box (list_box_slots.h); never copied by a clone.
  std::weak_ptr<ListBoxSlots> slotTable_;
  friend class ListBoxSlots;
  int32_t laidOutWidth_ = -1;
  bool savedHadRow_ = false;  // a row was current when the selection was saved
};

class Cobwordlist : public Coblistbox {
 public:
  Cobwordlist() : Coblistbox(gui_type::kWordList, 0x200051) {}

  // A clone with its own parts and a copy of the text, laid out at once.
  std::unique_ptr<Cobjects> Clone() const override;
  // The list-box parts only.
  void ResolveAfterLoad(ScreenList& screens) override;
  // A word list takes no clicks and no messages; its scroll bar works as any list box's.
  int OnMouseButton(int, uint32_t, int, int) override { return 0; }
  int HandleMessage(int, uint32_t, int, int) override { return 1; }
  // Shows the cursor character at the cursor while the list has the keyboard focus, takes it out
  // once it lost it (laying the text out again), then draws as a list box.
  void Draw(const ObRect* clip) override;

  // Replaces the text (the capacity bounds what may be typed into it later); with resetScroll the
  // list scrolls to the top. Then the text is laid out.
  void SetText(const char* newText, int32_t newCapacity, bool resetScroll);
  using Cobjects::SetText;
  // Cuts the text into rows no wider than the list less its scroll bar: at the last blank (or
  // control character) before the overflow, at the overflowing character when the line has none, and
  // at every newline (10) and character 182.
  void Layout();
  // Shows the cursor character "|" at `at` (while it fits the capacity).
  void SetCursor(int32_t at);
  // Takes out the cursor character that is shown.
  virtual void RemoveCursorCharacter();
  // Takes out the cursor character, puts the cursor at 0, lays the text out again when asked.
  void DeleteSelection(bool relayout);

  std::string text;
  int32_t capacity = 0;
  int32_t cursor = 0;
  bool cursorShown = false;

 protected:
  Cobwordlist(const Cobwordlist& source) = default;
  friend class Cobjects;
};
