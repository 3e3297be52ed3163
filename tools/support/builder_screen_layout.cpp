/*
 * Builds the screen on which other screens are edited: a work area 800 pixels wide, with a pick
 * pane and a message line over it, and a panel of controls to its right. BuildBuilderScreen makes
 * the large parts and then passes one PanelWriter through four functions, which fill the panel
 * from top to bottom. The writer holds the current row, so the order of the calls is the order on
 * the panel. Controls are tied to what they show or do by builder_id numbers, and controls that
 * share a number are told apart by a value.
 */
#include "support/builder_screen_layout.h"

#include <string>

#include "gui/hap_builder.h"
#include "gui/ob_box.h"

namespace {

using namespace layout;
namespace id = builder_id;

constexpr int32_t kPanelLeft = 800;
constexpr int32_t kPanelWidth = kScreenWidth - kPanelLeft;
// One more than kHeight, which leaves a single pixel between controls of neighbouring rows.
constexpr int32_t kRow = 19;     // one row of the panel
constexpr int32_t kHeight = 18;  // fields and buttons
constexpr int32_t kLabel = 44;   // width of a field's caption
constexpr int32_t kMargin = 6;

constexpr Cell At(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height}; }

// Writes the panel row by row.
class PanelWriter {
 public:
  // Holds references, so the builder and the panel must outlive the writer.
  PanelWriter(ScreenBuilder& s, Cobjects& panel) : s_(s), panel_(panel) {}

  // Row 0 starts at 4, row 10 at 194. The methods below place controls on this row but do not
  // leave it; the caller does that with NextRow.
  int32_t Top() const { return 4 + row_ * kRow; }
  void NextRow() { ++row_; }

  void Caption(int32_t x, int32_t width, const char* text, int32_t style = style::kSmallText) {
    s_.Text(panel_, "", At(x, Top() + 2, width, kHeight - 2), style, text);
  }
  // A caption and an edit field for field `fieldId` (its "obUdef" `value`).
  Cobedit& Field(int32_t x, int32_t width, const char* caption, int32_t fieldId, int32_t value = 0,
                 int32_t length = 255) {
    // `width` covers caption and field together: 104 with a caption leaves 60 for the field, and a
    // null caption leaves all of it.
    int32_t left = x;
    if (caption != nullptr) {
      Caption(x, kLabel, caption);
      left += kLabel;
    }
    Cobedit& field = s_.Edit(panel_, "", At(left, Top(), width - (left - x), kHeight), length, fieldId);
    field.data = fieldId;
    field.udef = value;
    return field;
  }
  // A text that only shows field `fieldId`.
  void Shown(int32_t x, int32_t width, int32_t fieldId) {
    Cobstring& shown = s_.Text(panel_, "", At(x, Top() + 2, width, kHeight - 2), style::kText, "");
    shown.data = fieldId;
    shown.text.length = 16;
  }
  // A button that runs a command.
  Cobstring& Command(int32_t x, int32_t width, const char* text, int32_t commandId, int32_t value = 0,
                     const char* toolTip = nullptr) {
    return s_.Button(panel_, "", At(x, Top(), width, kHeight), text, commandId, value, toolTip);
  }
  // A button that toggles and reports a change once per click (the builder turns it off again).
  Cobstring& Step(int32_t x, int32_t width, const char* text, int32_t fieldId, const char* toolTip) {
    Cobstring& button = Command(x, width, text, fieldId, 0, toolTip);
    // Replaces the flags the button came with instead of adding to them. These are bits 0, 5 and
    // 21, which BitControls labels Toggle, Framed and Lit.
    button.flags = 0x1 | 0x20 | 0x200000;
    button.data = fieldId;
    return button;
  }
  // A check box showing and setting one bit, with its caption.
  void Check(int32_t x, int32_t width, const char* caption, int32_t fieldId, int32_t bit) {
    // The box is 16 wide and the caption starts at 18, so a check needs a width well above 18 to
    // show its words.
    Picture(x, bitmap::kCheck, fieldId, bit);
    Caption(x + 18, width - 18, caption);
  }
  // Arrows stepping field `fieldId` down and up.
  void Arrows(int32_t x, int32_t fieldId) {
    // Both arrows carry the same field id; the value, 0 for down and 1 for up, gives the
    // direction. The pair is 34 pixels wide.
    Picture(x, bitmap::kArrowDown, fieldId, 0);
    Picture(x + 18, bitmap::kArrowUp, fieldId, 1);
  }

 private:
  void Picture(int32_t x, int32_t bitmapStyle, int32_t fieldId, int32_t value) {
    Cobddbitmap& picture = s_.Picture(panel_, "", At(x, Top() + 1, 16, 16), bitmapStyle, style::kIconButton, 0x1);
    // The same id goes into action and data, so one number serves both for what a click does and
    // for what the picture shows.
    picture.action = fieldId;
    picture.data = fieldId;
    picture.udef = value;
  }

  ScreenBuilder& s_;
  Cobjects& panel_;
  int32_t row_ = 0;
};

constexpr int32_t kLeft = kMargin;
// The panel is 1024 - 800 = 224 wide, which leaves 212 between the margins. Halves are then 104
// wide, and the right one runs from 114 to 218, again 6 short of the edge.
constexpr int32_t kFull = kPanelWidth - 2 * kMargin;
constexpr int32_t kHalf = (kFull - 4) / 2;
constexpr int32_t kRight = kLeft + kHalf + 4;

void ScreenControls(PanelWriter& p) {
  p.Caption(kLeft, kFull, "Screen builder", style::kHeading);
  p.NextRow();
  p.Field(kLeft, kFull, "Screen", id::kHapName, 0, static_cast<int32_t>(CHbuilder::kMaxNameLength));
  p.NextRow();
  // Three gaps of 2 come off first: (212 - 6) / 4 = 51, so the fourth button ends at 210 of the
  // 212.
  const int32_t quarter = (kFull - 6) / 4;
  p.Command(kLeft, quarter, "New", id::kNew, 0, "Close this screen and start an empty one");
  p.Command(kLeft + quarter + 2, quarter, "Load", id::kLoad, 0, "Read the screen of this name again");
  p.Command(kLeft + 2 * (quarter + 2), quarter, "Save", id::kSave, 0, "Write the screen under its name");
  p.Command(kLeft + 3 * (quarter + 2), quarter, "Quit", id::kQuit, 0, "Close the screen and leave the program");
  p.NextRow();
  // The third row's command shares its id with the Header field in ClassControls.
  const struct {
    const char* name;
    int32_t command;
  } loads[] = {{"LOAD2", id::kLoadSecond}, {"LOAD3", id::kLoadThird}, {"LOAD4", id::kHeaderHap}};
  for (const auto& load : loads) {
    Cobedit& name = p.Field(kLeft, kFull - 54, "Open", 0, 0, static_cast<int32_t>(CHbuilder::kMaxNameLength));
    // These fields pass 0 as their field id, so the object name is what tells the three apart.
    // Other fields of the panel have an empty name and a field id instead.
    name.name = load.name;
    name.action = 0;
    p.Command(kLeft + kFull - 50, 50, "Load", load.command, 0, "Edit the screen named beside");
    p.NextRow();
  }
  const int32_t third = (kFull - 4) / 3;
  p.Command(kLeft, third, "Show all", id::kShowAll, 0, "Show and unlock every object");
  p.Command(kLeft + third + 2, third, "Deselect", id::kDeselect);
  p.Command(kLeft + 2 * (third + 2), third, "Styles", id::kReloadStyles, 0, "Read the style file again");
  p.NextRow();
  const struct {
    const char* text;
    int32_t type;
  } adds[] = {{"Box", 1},     {"Text", 3},   {"Bitmap", 6}, {"Edit", 17}, {"List", 19},
              {"Scroll", 20}, {"Slide", 21}, {"Words", 23}, {"Again", 0}};
  for (int32_t i = 0; i < 9; ++i) {
    // Moves down before the fourth and seventh buttons. Leaving out i = 0 keeps the first on the
    // row already reached, and the last row is left by the NextRow after the loop.
    if (i > 0 && i % 3 == 0) p.NextRow();
    // The nine buttons share one command; the type number travels as its value.
    p.Command(kLeft + (i % 3) * (third + 2), third, adds[i].text, id::kAddObject, adds[i].type,
              "Add an object under the screen's root");
  }
  p.NextRow();
  p.Check(kLeft, kHalf, "Auto refresh", id::kAutoRefresh, 0);
  p.Check(kRight, kHalf, "Popup menu", id::kPopupMenu, 0);
  p.NextRow();
  p.Field(kLeft, kFull, "Notes", id::kBuildNotes);
  p.NextRow();
  p.Field(kLeft, kHalf, "Parent", id::kDefaultParHap);
  p.Field(kRight, kHalf, "object", id::kDefaultParOb);
  p.NextRow();
}

void ObjectControls(PanelWriter& p) {
  p.Caption(kLeft, kLabel, "Object", style::kText);
  p.Shown(kLeft + kLabel, 80, id::kTypeKeyword);
  p.Step(kLeft + kLabel + 84, 38, "Back", id::kToHead, "Draw first, under its siblings");
  p.Step(kLeft + kLabel + 126, 38, "Front", id::kToTail, "Draw last, over its siblings");
  p.NextRow();
  p.Field(kLeft, kFull, "Name", id::kName);
  p.NextRow();
  p.Field(kLeft, kHalf, "Left", id::kLeft);
  p.Field(kRight, kHalf, "Top", id::kTop);
  p.NextRow();
  p.Field(kLeft, kHalf, "Width", id::kWidth);
  p.Field(kRight, kHalf, "Height", id::kHeight);
  p.NextRow();
  // The field gives up 38 pixels for its arrows, which start 2 pixels after it and end at 102 of
  // the half's 104.
  p.Field(kLeft, kHalf - 38, "Style", id::kStyle);
  p.Arrows(kLeft + kHalf - 36, id::kStyle);
  p.Field(kRight, kHalf, "Action", id::kAction);
  p.NextRow();
  p.Field(kLeft, kHalf, "Data", id::kData);
  p.Field(kRight, kHalf, "Format", id::kDataFormat);
  p.NextRow();
  p.Field(kLeft, kHalf, "Value", id::kUdef);
  p.Caption(kRight, kLabel, "Bytes");
  // Four fields 13 wide in steps of 14 run from 158 to 213, inside the margin at 218. They share
  // one field id, with the byte's index as value, and three characters are enough for 255.
  for (int32_t byte = 0; byte < 4; ++byte) p.Field(kRight + kLabel + byte * 14, 13, nullptr, id::kBindingByte, byte, 3);
  p.NextRow();
  p.Field(kLeft, kFull, "User", id::kUserText);
  p.NextRow();
  const char* tips[] = {"Tip", "Tip on", "Tip dim"};
  for (int32_t i = 0; i < 3; ++i) {
    // Relies on the three tooltip ids being consecutive, in the order of `tips`.
    p.Field(kLeft, kFull, tips[i], id::kToolTip + i);
    p.NextRow();
  }
}

void BitControls(PanelWriter& p) {
  // Bits are given by position, not as masks: 7 stands for 0x80. The twelve checks share kFlagBit,
  // and the position is the value that tells them apart.
  const struct {
    const char* caption;
    int32_t bit;
  } flags[] = {{"Toggle", 0}, {"Radio", 4},  {"Framed", 5}, {"Notify", 6}, {"Release", 7}, {"Clip", 14},
               {"Pass", 16},  {"Inert", 17}, {"Group", 18}, {"Lit", 21},   {"Anim", 23},   {"Tip haps", 31}};
  const int32_t third = kFull / 3;
  for (int32_t i = 0; i < 12; ++i) {
    if (i > 0 && i % 3 == 0) p.NextRow();
    p.Check(kLeft + (i % 3) * third, third, flags[i].caption, id::kFlagBit, flags[i].bit);
  }
  p.NextRow();
  const struct {
    const char* caption;
    int32_t bit;
  } states[] = {{"On", 0}, {"Disabled", 3}, {"Dimmed", 6}, {"Hidden", 16}};
  for (int32_t i = 0; i < 4; ++i) {
    // Three checks fill a row, so the fourth starts the next one at column 3 % 3 = 0.
    if (i == 3) p.NextRow();
    p.Check(kLeft + (i % 3) * third, third, states[i].caption, id::kStateBit, states[i].bit);
  }
  p.NextRow();
}

void ClassControls(PanelWriter& p) {
  p.Field(kLeft, kFull, "Text", id::kText);
  p.NextRow();
  p.Field(kLeft, kFull, "Text on", id::kTextSel);
  p.NextRow();
  // A quarter is 53. The Length field takes two, the next field one, and the last is split between
  // a field 24 wide and a check 26 wide, which leaves 8 for its letter. The whole row ends at 217,
  // one short of the margin.
  const int32_t quarter = kFull / 4;
  p.Field(kLeft, quarter * 2 - 2, "Length", id::kTextLength);
  p.Field(kLeft + quarter * 2, quarter - 2, nullptr, id::kJustify);
  p.Field(kLeft + quarter * 3, quarter / 2 - 2, nullptr, id::kJustifyAlign);
  p.Check(kLeft + quarter * 3 + quarter / 2, quarter / 2, "B", id::kJustifyBottom, 0);
  p.NextRow();
  p.Field(kLeft, kFull, "Typing", id::kEditFlags);
  p.NextRow();
  const struct {
    const char* caption;
    int32_t bit;
  } typing[] = {{"No space", 0}, {": and \\", 2}, {"Upper", 3}, {"Names", 4}, {"Letters", 5}, {"Digits", 6}};
  const int32_t third = kFull / 3;
  for (int32_t i = 0; i < 6; ++i) {
    if (i == 3) p.NextRow();
    p.Check(kLeft + (i % 3) * third, third, typing[i].caption, id::kEditFlagBit, typing[i].bit);
  }
  p.NextRow();
  p.Field(kLeft, kHalf - 38, "Bitmap", id::kFirstBitmapStyle);
  p.Arrows(kLeft + kHalf - 36, id::kFirstBitmapStyle);
  p.Field(kRight, kHalf - 38, "Layer 2", id::kSecondBitmapStyle);
  p.Arrows(kRight + kHalf - 36, id::kSecondBitmapStyle);
  p.NextRow();
  p.Field(kLeft, kHalf, "Frame", id::kCurrentFrame);
  p.Field(kRight, kHalf, "Rows", id::kDefaultStyle);
  p.NextRow();
  // This is row 38, ending at 4 + 38 * 19 + 18 = 744 of the panel's 768. One more row would fit; a
  // second would end at 782.
  p.Field(kLeft, kFull, "Header", id::kHeaderHap);
}

}  // namespace

void BuildBuilderScreen(ScreenList& list, std::deque<ScreenBuilder>& built) {
  // Growing a deque at its end leaves references to its elements valid, so `s` and builders taken
  // from it earlier stay usable.
  ScreenBuilder& s =
      built.emplace_back(list, CHbuilder::kScreenName, Cell{0, 0, kScreenWidth, kScreenHeight}, style::kNone, 0x10000);
  Cobjects& root = s.root();
  // The edited screen hangs in the work area; the pick pane lies over it and takes the presses.
  s.Box(root, "WORKAREA", At(0, 0, kPanelLeft, kScreenHeight), style::kBackdrop, 0x20000);
  // Made by hand and not through the builder, so its name, rect and owner's name are filled in
  // here before it joins the root.
  Cobnull& pane = *new Cobnull();
  pane.name = "PICKPANE";
  pane.rect = {0, 0, kPanelLeft, kScreenHeight};
  pane.owner.name = CHbuilder::kScreenName;
  root.AddChild(&pane);
  // Why a typed text was not taken, along the foot of the work area, over the edited screen.
  Cobstring& message = s.Text(root, "MESSAGE", At(8, kScreenHeight - 22, kPanelLeft - 16, 16), style::kSmallText, "");
  message.data = id::kMessage;
  message.text.length = 255;
  Cobbox& panel = s.Box(root, "PANEL", At(kPanelLeft, 0, kPanelWidth, kScreenHeight), style::kWindow);
  PanelWriter writer(s, panel);
  // Each of the first three ends with NextRow, so the following one starts on a fresh row.
  // ClassControls does not, so anything added after it must call NextRow first.
  ScreenControls(writer);
  ObjectControls(writer);
  BitControls(writer);
  ClassControls(writer);
}
