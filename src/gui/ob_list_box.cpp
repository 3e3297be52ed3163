// List boxes: their parts, rows, layout and sort state.
#include "gui/ob_list_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/shared_part_screens.h"

namespace {

constexpr int32_t kPartStyle = 20;
constexpr uint32_t kScrollBarFlags = 0x2200;  // vertical, no arrows of its own
constexpr uint32_t kResetButtonFlags = 0x800E1;
constexpr int32_t kResetBitmapStyle = 430;
constexpr uint32_t kArrowFlags = 0x180000C1;  // push buttons that repeat while held
constexpr int32_t kCentred = 6;
// Bits that stay on the list box itself once its parts exist; StoredFlags takes these from the
// live flags and the others from the saved word.
constexpr uint32_t kListKeeps = list_box_flags::kRadioList | 0x1000 | list_box_flags::kArrows;
constexpr uint32_t kRowFlagsAdded = 0x200051;  // clickable radio rows that highlight

int32_t Width(const ObRect& r) { return r[2] - r[0]; }
int32_t Height(const ObRect& r) { return r[3] - r[1]; }

void SetWidthOf(Cobjects& object, int32_t width) { object.rect[2] = object.rect[0] + width; }

}  // namespace

// ---- Cloning and loading ----

Coblistbox::Coblistbox(const Coblistbox& source)
    : Cobjects(source),
      scrollBar(source.scrollBar),
      arrows(source.arrows),
      sortReset(source.sortReset),
      listOptions(source.listOptions),
      scrollStep(source.scrollStep),
      defaultStyle(source.defaultStyle),
      rowFlags(source.rowFlags),
      flagsBeforeParts(source.flagsBeforeParts),
      savedRowValue(source.savedRowValue),
      savedGroupValue(source.savedGroupValue),
      savedRowNumber(source.savedRowNumber),
      clickedColumn(source.clickedColumn),
      clickedGroup(source.clickedGroup),
      sortColumns(source.sortColumns),
      sortFlags(source.sortFlags),
      savedScroll(source.savedScroll),
      headerHap(source.headerHap),
      headerScreen(source.headerScreen),
      rowTemplate(source.rowTemplate),
      sortByValue(source.sortByValue),
      filterMask(source.filterMask),
      contentKind(source.contentKind) {
  // The container is not a child in the tree, so it is cloned by hand. Members the initializers
  // leave out, such as the current row, scroll offset, kept rows and slot table, start at their
  // defaults.
  if (source.rowContainer) rowContainer.reset(static_cast<Cobbox*>(source.rowContainer->Clone().release()));
}

Coblistbox::~Coblistbox() {
  // The lock fails once the table is gone, so the list box and the table may be destroyed in
  // either order.
  if (const std::shared_ptr<ListBoxSlots> table = slotTable_.lock()) table->Forget(this);
}

std::unique_ptr<Cobjects> Coblistbox::Clone() const { return WithClonedParts(CloneOf(*this)); }

// The copy constructor took over the source's part pointers. Each must be exchanged for the copy's
// own part, or laying out the copy would move the source's scroll bar and arrows.
std::unique_ptr<Cobjects> Coblistbox::WithClonedParts(std::unique_ptr<Cobjects> copy) {
  auto& list = static_cast<Coblistbox&>(*copy);
  CloneChildPart(list, list.scrollBar);
  for (Cobstring*& arrow : list.arrows) CloneChildPart(list, arrow);
  CloneChildPart(list, list.sortReset);
  return copy;
}

// The null test comes first because an absent arrow is null too and would otherwise match a null
// child.
bool Coblistbox::IsClonedPart(const Cobjects* child) const {
  return child != nullptr && (child == static_cast<const Cobjects*>(scrollBar) || child == arrows[0] ||
                              child == arrows[1] || child == sortReset);
}

void Coblistbox::ResolveAfterLoad(ScreenList& screens) {
  Cobjects::ResolveAfterLoad(screens);
  headerScreen = FindHap(screens, headerHap);
  BuildParts(Width(rect), Height(rect));
}

// Undoes the split made by BuildParts: a list loaded with 0x202051 keeps 0x2010 from the live
// flags, takes 0x200041 from the saved word and is stored as 0x202051 again.
uint32_t Coblistbox::StoredFlags() const {
  return rowContainer ? (flags & kListKeeps) | (flagsBeforeParts & ~kListKeeps) : flags;
}

// ---- Parts ----

void Coblistbox::BuildParts(int32_t width, int32_t height) {
  // The container doubles as the mark that the parts exist, so a second call changes nothing.
  if (rowContainer) return;
  CHap& partsScreen = SharedListBoxScreen();
  const int32_t barWidth = (flags & list_box_flags::kArrows) ? 4 : 8;
  rowContainer = std::make_unique<Cobbox>();
  rowContainer->rect = {0, 0, width, 0};

  auto* bar = new Cobscrollbar(kScrollBarFlags, width - barWidth, 0, barWidth, height, 0.0f, -2);
  bar->flags |= object_flags::kOwnsTexts;
  bar->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  bar->owner.hap = &partsScreen;
  scrollBar = static_cast<Cobscrollbar*>(AddChild(bar));

  auto* reset =
      new Cobddbitmap(kResetButtonFlags, 0, kPartStyle, width - barWidth, -1, barWidth + 1, 9, kResetBitmapStyle, -3);
  reset->currentFrame = 1;
  reset->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  reset->owner.hap = &partsScreen;
  sortReset = static_cast<Cobddbitmap*>(AddChild(reset));

  // The loaded word must be saved before the list's own flags are cut down. From 0x202051 the rows
  // get 0x200051, while the list keeps 0x2010 plus the highlight bit.
  flagsBeforeParts = flags;
  rowFlags = (flags & ~0x3000u) | kRowFlagsAdded;
  flags = (flags & kListKeeps) | object_flags::kHighlight;

  if (flags & list_box_flags::kArrows) {
    const int32_t arrowWidth = (listOptions & list_options::kNoScrollBarRoom) ? width : width - barWidth;
    const char* texts[2] = {"\x7F", "\x81"};
    const int32_t tops[2] = {0, height - kArrowHeight};
    const int32_t values[2] = {1, -1};
    for (size_t i = 0; i < 2; ++i) {
      auto* arrow = new Cobstring();
      arrow->runtimeFlags |= runtime_flags::kMadeAtRunTime;
      arrow->text.text = texts[i];
      arrow->text.length = 1;
      arrow->text.justify = kCentred;
      arrow->style = kPartStyle;
      arrow->flags = kArrowFlags;
      arrow->udef = values[i];
      arrow->rect = {0, tops[i], arrowWidth, tops[i] + kArrowHeight};
      arrow->owner.hap = &partsScreen;
      arrows[i] = static_cast<Cobstring*>(AddChild(arrow));
    }
  }
  scrollStep = 12;
  Relayout();
}

void Coblistbox::ShowPart(Cobjects* part, bool shown) {
  // Returning when the part is already as asked lets the toggle below go the right way, and spares
  // a redraw.
  if (part == nullptr || ((part->state & object_state::kHidden) == 0) == shown) return;
  part->state ^= object_state::kHidden;
  part->Invalidate();
}

void Coblistbox::SetWidth(int32_t width) {
  SetWidthOf(*this, width);
  if (rowContainer) SetWidthOf(*rowContainer, width);
  if (scrollBar != nullptr) {
    const int32_t barWidth = Width(scrollBar->rect);
    RectMoveTo(scrollBar->rect, width - barWidth, scrollBar->rect[1]);
    if (sortReset != nullptr) RectMoveTo(sortReset->rect, width - barWidth, sortReset->rect[1]);
    const int32_t arrowWidth = (listOptions & list_options::kNoScrollBarRoom) ? width : width - barWidth;
    for (Cobstring* arrow : arrows)
      if (arrow != nullptr) SetWidthOf(*arrow, arrowWidth);
  }
  // Forgetting the mark makes the relayout restack every row instead of just those added at the
  // tail.
  laidOutLast_ = nullptr;
  Relayout();
}

// ---- Layout ----

int32_t Coblistbox::StackRows(bool restack) {
  // Without restacking, the last row's bottom is the total height, which holds only while the rows
  // are stacked from 0 without gaps.
  if (!restack) {
    const Cobjects* last = rowContainer ? rowContainer->LastChild() : nullptr;
    return last != nullptr ? last->rect[3] : 0;
  }
  laidOutLast_ = nullptr;
  return StackFrom(nullptr);
}

// Keeps each row's height and replaces its top: heights 12, 20 and 12 get tops 0, 12 and 32, and
// the result is 44. With no rows to place it returns the bottom of `after`, or 0.
int32_t Coblistbox::StackFrom(Cobjects* after) {
  if (!rowContainer) return 0;
  int32_t y = after != nullptr ? after->rect[3] : 0;
  for (Cobjects* row = after != nullptr ? after->NextSibling() : rowContainer->FirstChild(); row;
       row = row->NextSibling()) {
    const int32_t height = Height(row->rect);
    row->rect[1] = y;
    row->rect[3] = y + height;
    y += height;
  }
  return y;
}

// At an unchanged width only the rows after the mark are visited, so adding one row to a long list
// touches one row. The mark then moves to the last row, which is why the rows must be stacked
// before this is called.
void Coblistbox::SetRowWidth(int32_t width) {
  if (!rowContainer) return;
  const bool sameWidth = width == laidOutWidth_ && laidOutLast_ != nullptr;
  for (Cobjects* row = sameWidth ? laidOutLast_->NextSibling() : rowContainer->FirstChild(); row;
       row = row->NextSibling())
    SetWidthOf(*row, width);
  laidOutLast_ = rowContainer->LastChild();
  laidOutWidth_ = width;
}

int32_t Coblistbox::VisibleRowHeight() const {
  const int32_t visible = Height(rect);
  return (flags & list_box_flags::kArrows) ? visible - kArrowHeight : visible;
}

void Coblistbox::Relayout() {
  if (!rowContainer || scrollBar == nullptr) return;
  // Stacking comes first because SetRowWidth moves the mark to the last row; the other way round,
  // newly added rows would be passed over and keep their old tops.
  const int32_t total = StackFrom(laidOutLast_);
  const int32_t height = Height(rect);
  const int32_t listWidth = Width(rect);
  const int32_t barWidth = Width(scrollBar->rect);
  if (Height(scrollBar->rect) != height) {
    scrollBar->rect[3] = scrollBar->rect[1] + height;
    // The slide bar leaves a square of the bar's width free at each end; the maximum keeps its
    // bottom from rising above its top in a very short list.
    if (Cobslidebar* slide = scrollBar->slideBar)
      slide->rect = {0, barWidth, barWidth, std::max(barWidth, height - barWidth)};
    if ((flags & list_box_flags::kArrows) && arrows[1] != nullptr) {
      arrows[1]->rect[1] = height - kArrowHeight;
      arrows[1]->rect[3] = height;
    }
  }

  // The total is compared with the full height, since no arrows take up room when everything fits.
  if (total <= height || (listOptions & list_options::kNeverScrollBar)) {
    scrollBar->SetThumbSize(1.0f);
    scrollBar->SetFloatValue(0.0f, false);
    scrollOffset = 0;
    ShowPart(scrollBar, false);
    SetWidthOf(*rowContainer, listWidth);
    SetRowWidth(listWidth);
    ShowPart(arrows[0], false);
    ShowPart(arrows[1], false);
  } else {
    const int32_t visible = VisibleRowHeight();
    // The total exceeds the height here, so this is above 0 and can be divided by. With height
    // 100, arrows and rows totalling 292, 92 pixels are visible and 200 hidden; offset 50 gives
    // bar value 0.25, and step 12 gives 16 stops.
    const int32_t hidden = total - visible;
    // Rows that went away must not leave the list scrolled past its end.
    scrollOffset = std::clamp(scrollOffset, 0, hidden);
    scrollBar->SetThumbSize(static_cast<float>(visible) / static_cast<float>(total));
    scrollBar->SetFloatValue(static_cast<float>(scrollOffset) / static_cast<float>(hidden), false);
    if (scrollBar->slideBar != nullptr && scrollStep > 0)
      scrollBar->slideBar->numStops = static_cast<float>(hidden / scrollStep);
    const bool barShown = !(listOptions & list_options::kNoScrollBarRoom);
    if (barShown) ShowPart(scrollBar, true);
    // One more pixel than the bar's width is left free: a list 200 wide with a bar of 8 has rows
    // 191 wide.
    SetRowWidth(barShown ? listWidth - (barWidth + 1) : listWidth);
    if (flags & list_box_flags::kArrows) {
      ShowPart(arrows[0], scrollOffset != 0);
      ShowPart(arrows[1], scrollBar->GetFloatValue() != 1.0f);
    }
  }
  // The reset button sits on top of the bar, so it shows only along with it and while group 0's
  // sort is on.
  const bool barShown = !(scrollBar->state & object_state::kHidden);
  ShowPart(sortReset, (sortFlags[0] & 1) && barShown);
  Invalidate();
}

// The reverse of Relayout: the bar's value sets the offset. With 292 pixels of rows and 92
// visible, 0.25 gives 50. The rows are not restacked, so their last layout must still hold.
void Coblistbox::FollowScrollBar() {
  if (scrollBar == nullptr) return;
  const int32_t total = StackRows(false);
  const float at = scrollBar->GetFloatValue();
  const bool scrolls = total > Height(rect);
  scrollOffset = scrolls ? static_cast<int32_t>(std::lround(at * static_cast<float>(total - VisibleRowHeight()))) : 0;
  if (flags & list_box_flags::kArrows) {
    ShowPart(arrows[0], scrolls && at != 0.0f);
    ShowPart(arrows[1], scrolls && at != 1.0f);
  }
  Invalidate();
}

void Coblistbox::FitToRows(Cobjects* frame, int32_t width, bool anchor, int32_t maxHeight) {
  int32_t height = StackRows(true);
  if (maxHeight != 0) height = std::min(height, maxHeight);
  if (width == 0) {
    const Cobjects* first = FirstRow();
    width = first != nullptr ? Width(first->rect) : 0;
  } else {
    SetRowWidth(width);
  }
  // The height is set before SetWidth, whose relayout decides from it whether a scroll bar is
  // needed.
  rect[3] = rect[1] + height;
  SetWidth(width);
  if (frame == nullptr) return;
  // The list's own left and top count as the margin: a list at 4 that is 100 wide makes the frame
  // 104 wide.
  frame->rect[2] = frame->rect[0] + rect[0] + width;
  frame->rect[3] = frame->rect[1] + rect[1] + height;
  CHap* screen = Owner();
  if (anchor && screen != nullptr) RectMoveTo(frame->rect, screen->popupX, screen->requestedY - Height(frame->rect));
  frame->Invalidate();
}

// ---- Rows ----

void Coblistbox::InsertRow(Cobjects* row, const BindingValue& value, bool atHead, bool relayout) {
  if (row == nullptr) return;
  if (!rowContainer) BuildParts(Width(rect), Height(rect));
  const auto kept = std::find_if(keptRows_.begin(), keptRows_.end(), [&](const auto& p) { return p.get() == row; });
  if (kept != keptRows_.end()) {
    // Ownership passes to the container, so the pointer is released before the entry is erased;
    // erasing it first would delete the row.
    kept->release();
    keptRows_.erase(kept);
  }
  if (row->parent == rowContainer.get()) laidOutLast_ = nullptr;  // a row of this list moves: place them all
  const Cobjects* last = rowContainer->LastChild();
  // A tail row is shifted below the last one at once, so the total height is right even without a
  // relayout: a row at 0 to 12 after a bottom of 24 lands at 24 to 36.
  if (!atHead && last != nullptr && last != row) {
    row->rect[1] += last->rect[3];
    row->rect[3] += last->rect[3];
  }
  row->SetBoundValue(value);
  row->udefxc[3] = udefxc[3];
  row->flags |= object_flags::kListRow;
  if (rowContainer->AddChild(row) == nullptr) return;  // still linked elsewhere: traced, left to its list
  // AddChild links at the tail, so a head row is relinked. Every other row then moves down, and
  // the mark is dropped to restack them all.
  if (atHead && rowContainer->FirstChild() != row) {
    rowContainer->children.Remove(row);
    rowContainer->children.AddHead(row);
    laidOutLast_ = nullptr;
  }
  if (relayout) Relayout();
}

namespace {

// A text row made at run time in the list's row style and flags.
Cobstring* MakeTextRow(const char* text, int32_t style, uint32_t flags, int32_t groupValue, int32_t length) {
  auto* row = new Cobstring();
  row->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  row->style = style;
  row->flags = flags;
  row->groupValue = groupValue;
  row->text.justify = kCentred;
  row->text.text = text != nullptr ? text : "";
  row->text.length = length;
  row->FitRectToText(nullptr);
  return row;
}

// Stopping one short of the largest value leaves room for the + 1 in AddTextRowCopy.
int32_t TextLength(const char* text) {
  return text != nullptr ? static_cast<int32_t>(std::min<size_t>(std::strlen(text), INT32_MAX - 1)) : 0;
}

}  // namespace

Cobstring* Coblistbox::AddTextRow(const char* text, const BindingValue& value, int32_t rowGroupValue, int32_t maxLength,
                                  bool atHead, bool relayout) {
  // The limit counts the terminator: 16 allows 15 characters, while 0 or less takes the text's own
  // length.
  const int32_t length = maxLength > 0 ? maxLength - 1 : TextLength(text);
  Cobstring* row = MakeTextRow(text, defaultStyle > 0 ? defaultStyle : kDefaultRowStyle,
                               rowFlags & ~object_flags::kOwnsTexts, rowGroupValue, length);
  InsertRow(row, value, atHead, relayout);
  return row;
}

Cobstring* Coblistbox::AddTextRowCopy(const char* text, const BindingValue& value, int32_t rowGroupValue,
                                      int32_t maxLength, bool atHead, bool relayout) {
  // The limit can widen the room but not cut the text: "Hello" with a limit of 4 keeps 5
  // characters, with 32 it gets 31.
  const int32_t length = std::max(maxLength, TextLength(text) + 1) - 1;
  Cobstring* row = MakeTextRow(text, defaultStyle > 0 ? defaultStyle : kDefaultRowStyle,
                               rowFlags | object_flags::kOwnsTexts, rowGroupValue, length);
  InsertRow(row, value, atHead, relayout);
  return row;
}

Cobjects* Coblistbox::AddHapRow(int32_t width, int32_t height, CHap* screen, const BindingValue& value, bool atHead,
                                bool relayout, bool buildNow) {
  if (screen == nullptr) return nullptr;
  auto* row = new Cobbox();
  row->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  row->owner.hap = screen;
  const Cobjects* root = screen->root;
  if (width == 0 && root != nullptr) width = Width(root->rect);
  if (height == 0 && root != nullptr) height = Height(root->rect);
  row->rect = {0, 0, width, height};
  row->style = defaultStyle > 0 ? defaultStyle : kDefaultRowStyle;
  row->flags = rowFlags;
  // BuildRowScreen opens the screen with the row's value and binding byte, so both must be set
  // before InsertRow sets them again.
  if (buildNow) {
    row->SetBoundValue(value);
    row->udefxc[3] = udefxc[3];
    BuildRowScreen(*row);
  } else {
    // Cobbox::Draw builds the row later, once InsertRow has added the list-row flag it also tests.
    row->flags |= object_flags::kDeferredRow;
  }
  InsertRow(row, value, atHead, relayout);
  return row;
}

void Coblistbox::Clear(bool keepScroll) {
  // Emptying a list that is empty already changes no selection: its owner is not told (a list
  // emptied on every refresh would otherwise act on every refresh).
  const bool hadRows = currentRow != nullptr || (rowContainer && rowContainer->FirstChild() != nullptr);
  if (rowContainer) {
    while (Cobjects* row = rowContainer->FirstChild()) {
      // Unlinking before the row is deleted or kept takes it out of the container, which also lets
      // the loop end.
      row->Unlink();
      if (row->runtimeFlags & runtime_flags::kMadeAtRunTime) {
        delete row;
      } else {
        keptRows_.emplace_back(row);
      }
    }
  }
  // These pointers may name rows just deleted, so they are cleared before anything can follow
  // them.
  currentRow = nullptr;
  clickedColumn = 0;
  laidOutLast_ = nullptr;
  // For a refill: the offset stays, and neither a relayout nor a notice to the owner happens here.
  if (keepScroll) return;
  scrollOffset = 0;
  if (scrollBar != nullptr) {
    scrollBar->SetFloatValue(0.0f, false);
    scrollBar->SetThumbSize(1.0f);
  }
  Relayout();
  // The owner is told last, when the list is already empty, scrolled to the top and laid out.
  if (hadRows && Owner()) Owner()->OnSelectionChanged(this);
}

// ---- Sort state ----

void Coblistbox::SetExtraByte(uint8_t column) {
  sortFlags[0] |= 1;
  sortColumns[0] = column;
}

void Coblistbox::ClearExtraByte() {
  sortFlags[0] = static_cast<uint8_t>(sortFlags[0] & ~1u);
  // Only 255 is reset to 0; a lower column number stays stored although the sort is off.
  if (sortColumns[0] > 254) sortColumns[0] = 0;
  clickedColumn = 1;
}

void Coblistbox::ResetSort() {
  ClearExtraByte();
  // The sort is switched off before this notice, so an owner that asks GroupOpen gets false. The
  // rows are still there and go afterwards, which may bring a selection notice as well.
  if (Owner()) Owner()->OnNotify(hap_notice::kSortReset, data);
  Clear(false);
}
