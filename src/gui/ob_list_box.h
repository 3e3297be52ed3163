#pragma once
// `Coblistbox`: a scrolling list of rows held in a row container, with a scroll bar, arrow objects
// and a sort-reset button as children; `Cobwordlist`: a list box that wraps a text into rows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/grow_array.h"
#include "gui/gui_object.h"
#include "gui/ob_box.h"

class Cobddbitmap;
class Cobscrollbar;
class Cobstring;

class Coblistbox : public Cobjects {
 public:
  Coblistbox() : Cobjects(gui_type::kListBox, 0x200051) {}

  // A clone with clones of its own parts, scrolled to the top, with no current row and empty value
  // arrays.
  std::unique_ptr<Cobjects> Clone() const override;
  bool IsClonedPart(const Cobjects* child) const override;
  // The header screen named by "headerhap".
  void ResolveAfterLoad(ScreenList& screens) override;
  // The background, then every row of the container clipped to the client rectangle and moved by
  // the scroll offset; the scroll bar, arrows and reset button are children, drawn by the walk.
  void Draw(const ObRect* clip) override;
  // Marks the parent too only when the list box is not opaque.
  void Invalidate() override { MarkForRedraw(!IsOpaque()); }
  // The screen rectangle less the shown arrows (8 pixels each) and the shown scroll bar.
  ObRect GetClientRect() const;

  std::unique_ptr<Cobbox> rowContainer;     // its children are the rows, top to bottom
  Cobscrollbar* scrollBar = nullptr;        // a child
  std::array<Cobstring*, 2> arrows{};       // up and down arrow objects (children)
  Cobddbitmap* sortReset = nullptr;         // a child
  uint32_t listOptions = 0;
  int32_t scrollOffset = 0;                 // pixels
  int32_t scrollStep = 12;                  // pixels
  int32_t defaultStyle = 0;                 // "defaultstyle": style of the rows
  uint32_t rowFlags = 0;
  int32_t currentRow = 0;
  int32_t savedRowValue = 0;
  int32_t savedGroupValue = 0;
  int32_t savedRowNumber = 0;
  uint8_t clickedColumn = 0;
  uint8_t clickedGroup = 0;
  std::array<uint8_t, 8> sortColumns{};     // per group
  std::array<uint8_t, 8> sortFlags{};       // per group, bit 0
  float savedScroll = 0;
  CGrowArray values{4};
  CGrowArray moreValues{4};
  std::string headerHap;                    // "headerhap"
  CHap* headerScreen = nullptr;

 protected:
  Coblistbox(uint16_t objectType, uint32_t objectFlags) : Cobjects(objectType, objectFlags) {}
  Coblistbox(const Coblistbox& source);
  // Gives a fresh copy clones of the parts that it still shares with its source.
  static std::unique_ptr<Cobjects> WithClonedParts(std::unique_ptr<Cobjects> copy);
  friend class Cobjects;
};

class Cobwordlist : public Coblistbox {
 public:
  Cobwordlist() : Coblistbox(gui_type::kWordList, 0x200051) {}

  std::unique_ptr<Cobjects> Clone() const override { return WithClonedParts(CloneOf(*this)); }
  // Takes out the cursor character that is shown while the list has the keyboard focus.
  virtual void RemoveCursorCharacter();
  // Shows the cursor character at the cursor while the list has the keyboard focus, takes it out
  // once it lost it, then draws as a list box.
  void Draw(const ObRect* clip) override;

  std::string text;
  int32_t capacity = 0;
  int32_t cursor = 0;
  bool cursorShown = false;

 protected:
  Cobwordlist(const Cobwordlist& source) = default;
  friend class Cobjects;
};
