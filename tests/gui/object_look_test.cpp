// What each class draws: the framed look's cells, text alignment, clipping and caret, bitmap layers
// with their cells, frames and shading, list-box rows in their client rectangle, slide-bar parts and
// the row screen built on a row's first draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "draw_fixture.h"
#include "gui/bitmap_cells.h"
#include "gui/framed_look.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/screen_list.h"
#include "recording_screen.h"

namespace object_look_test {

using ObjectLook = DrawFixture;

// Destination and source rectangles of a quad, as integers.
struct Cell {
  // Whole numbers allow exact comparison of complete lists of cells, which the float edges of a
  // quad would not.
  int left, top, right, bottom, sourceLeft, sourceTop, sourceRight, sourceBottom;
  bool operator==(const Cell&) const = default;
};
// The test library finds this operator through the namespace of Cell and uses it to print the
// rectangles of a failed comparison.
std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "(" << c.left << "," << c.top << "," << c.right << "," << c.bottom << " <- " << c.sourceLeft << ","
             << c.sourceTop << "," << c.sourceRight << "," << c.sourceBottom << ")";
}
Cell CellOf(const DrawnQuad& q) {
  // Rounds to the nearest whole number, so 9.6 becomes 10 where a plain cast would give 9.
  // Differences of less than half a pixel can therefore go unnoticed.
  auto i = [](float v) { return static_cast<int>(std::lround(v)); };
  return {i(q.left),       i(q.top),       i(q.right),       i(q.bottom),
          i(q.sourceLeft), i(q.sourceTop), i(q.sourceRight), i(q.sourceBottom)};
}

// Where an untextured quad lies.
ObRect PlaceOf(const DrawnQuad& q) {
  // The source part is dropped, as it says nothing when there is no texture.
  const Cell c = CellOf(q);
  return {c.left, c.top, c.right, c.bottom};
}

TEST_F(ObjectLook, FramedLookCutsIntoNineOneOrFourCells) {
  struct Case {
    ObRect rect;
    bool on;
    std::vector<Cell> cells;
  };
  // The cell is 64 by 16, and the one for on lies 72 further right, at 78. At 200 by 30 the
  // middle, 190 by 20, is stretched from a source of 54 by 6. At 100 by 20 the halves of 50 by 10
  // fit into the cell, so nothing is stretched: the left one reads 6 to 56 and the right one 70 -
  // 50 = 20 to 70, overlapping in the source.
  const Case cases[] = {
      // Exactly the cell's size: one unstretched cell.
      {{100, 50, 164, 66}, false, {{100, 50, 164, 66, 6, 390, 70, 406}}},
      {{100, 50, 164, 66}, true, {{100, 50, 164, 66, 78, 390, 142, 406}}},
      // 200 by 30: borders of 5 keep their size, the middle stretches.
      {{10, 20, 210, 50},
       false,
       {{10, 20, 15, 25, 6, 390, 11, 395},
        {15, 20, 205, 25, 11, 390, 65, 395},
        {205, 20, 210, 25, 65, 390, 70, 395},
        {10, 25, 15, 45, 6, 395, 11, 401},
        {15, 25, 205, 45, 11, 395, 65, 401},
        {205, 25, 210, 45, 65, 395, 70, 401},
        {10, 45, 15, 50, 6, 401, 11, 406},
        {15, 45, 205, 50, 11, 401, 65, 406},
        {205, 45, 210, 50, 65, 401, 70, 406}}},
      // 100 by 20: each half takes the same size from its end of the cell.
      {{0, 0, 100, 20},
       false,
       {{0, 0, 50, 10, 6, 390, 56, 400},
        {50, 0, 100, 10, 20, 390, 70, 400},
        {0, 10, 50, 20, 6, 396, 56, 406},
        {50, 10, 100, 20, 20, 396, 70, 406}}},
  };
  // The two backgrounds serve as tints of the textured cells, so the colour shows which state was
  // drawn.
  UiTables().objectStyles[5] = ObStyle{.kind = 0, .backgroundOff = 0xFF112233u, .backgroundOn = 0xFF445566u};
  for (const Case& c : cases) {
    Cobbox box;
    box.style = 5;
    box.flags = object_flags::kFramedLook;
    box.rect = c.rect;
    if (c.on) box.state |= object_state::kOn;
    // The records pile up on the device, so each case has to start with none or it would see the
    // cells of the case before.
    device->ForgetRecords();
    box.Draw(nullptr);
    // Quads wait in a batch until it is flushed; only then are they among the device's records
    // that Quads reads.
    Flush();
    std::vector<Cell> drawn;
    for (const DrawnQuad& q : Quads()) {
      drawn.push_back(CellOf(q));
      EXPECT_TRUE(q.textured);
      EXPECT_EQ(q.colour, c.on ? 0xFF445566u : 0xFF112233u);
    }
    // The order counts too: rows from the top, and within a row from left to right.
    EXPECT_EQ(drawn, c.cells);
  }
}

TEST_F(ObjectLook, BarLookDrawsAFramedRectangleInstead) {
  // The band colour follows from the frame colour: 0x80 is 128, and halfway from there to 255 is
  // 191, or 0xBF.
  UiTables().objectStyles[5] = ObStyle{.kind = 0, .frameWidthOff = 2, .backgroundOff = 0xFF112233u,
                                     .frameColourOff = 0xFF808080u};
  Cobbox box;
  box.style = 5;
  // Both looks are asked for, and the bar look wins: no textured cell is drawn.
  box.flags = object_flags::kFramedLook | object_flags::kBarLook;
  box.rect = {10, 10, 60, 40};
  box.Draw(nullptr);
  Flush();
  const std::vector<DrawnQuad> quads = Quads();
  // The fill comes first and the bands follow, starting with the top one. The count has to hold
  // before the quads are indexed.
  ASSERT_EQ(quads.size(), 5u) << "a fill and four bands";
  EXPECT_EQ(quads[0].colour, 0xFF112233u);
  EXPECT_FALSE(quads[0].textured);
  EXPECT_EQ(quads[1].colour, 0xFFBFBFBFu) << "raised while off: the top band lighter";
  // The rectangle starts at 10 and the frame is 2 wide, which puts its outer edge at 8.
  EXPECT_FLOAT_EQ(quads[1].left, 8.0f) << "a positive width frames outside";
}

TEST_F(ObjectLook, TextAlignsAsItsJustificationSays) {
  // "AB" is 10 by 8 pixels in a 100 by 20 rectangle at (10, 10).
  struct Case {
    int32_t justify;
    uint16_t type;
    float x, y;
  };
  // Right is 110 - 10 = 100, centred is 10 + (100 - 10) / 2 = 55 and bottom is 30 - 8 = 22. The
  // middle line is at 15, one pixel above the plain centre 10 + (20 - 8) / 2 = 16.
  const Case cases[] = {
      {0, gui_type::kString, 10, 15},   // left, middle
      {6, gui_type::kString, 55, 15},   // centred
      {2, gui_type::kString, 100, 15},  // right
      {8, gui_type::kString, 10, 22},   // bottom
      {0, gui_type::kEdit, 10, 10},     // edit fields sit at the top
  };
  // The style's colour has no alpha, yet the glyphs must carry 0xFF.
  UiTables().objectStyles[3] = ObStyle{.kind = 1, .textColourOff = 0x123456u};
  for (const Case& c : cases) {
    // The type only chooses the class to build. Both are held as a Cobstring, and the edit field
    // with the same justification shows that the class alone moves the text to the top.
    std::unique_ptr<Cobstring> text(c.type == gui_type::kEdit ? new Cobedit() : new Cobstring());
    text->style = 3;
    text->rect = {10, 10, 110, 30};
    text->text.text = "AB";
    text->text.justify = c.justify;
    device->ForgetRecords();
    text->Draw(nullptr);
    Flush();
    const std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u) << c.justify;
    EXPECT_FLOAT_EQ(glyphs[0].x, c.x) << c.justify;
    EXPECT_FLOAT_EQ(glyphs[0].y, c.y) << c.justify;
    EXPECT_EQ(glyphs[0].colour, 0xFF123456u) << "text colours are drawn opaque";
  }
}

TEST_F(ObjectLook, TextShowsTheOnTextTheCaretAndItsClip) {
  UiTables().objectStyles[3] = ObStyle{.kind = 1, .textColourOff = 0x111111u, .textColourOn = 0x222222u};
  Cobstring text;
  text.style = 3;
  text.rect = {10, 10, 110, 30};
  // The two texts differ in length and in glyph width, so the count and kWidthB both show that the
  // on text was taken.
  text.text.text = "AAA";
  text.text.textSel = "B";
  text.state |= object_state::kOn | object_state::kHasFocus;
  text.flags |= object_flags::kClipText;
  text.Draw(nullptr);
  // Checked before the flush on purpose: Draw itself has to put the viewport back, while the
  // glyphs still waiting keep the clipped one, as the loop over the draws shows.
  EXPECT_EQ(Graphics().viewport, Graphics().fullViewport) << "the clip is restored";
  Flush();
  const std::vector<DrawnGlyph> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 2u) << "the on text and the caret after it";
  EXPECT_EQ(glyphs[0].xEnd - glyphs[0].x, kWidthB);
  EXPECT_EQ(CaretCount(glyphs), 1u);
  EXPECT_EQ(glyphs[0].colour, 0xFF222222u);
  for (const NullRenderDevice::DrawRecord& draw : device->draws) {
    // Only text draws carry the clip checked here, and they are recognised by the font's vertex
    // format.
    if (draw.fvf != CFont::kVertexFormat) continue;
    EXPECT_EQ(draw.viewport.x, 10u);
    EXPECT_EQ(draw.viewport.width, 100u);
    EXPECT_EQ(draw.viewport.height, 20u);
  }

  // A clip argument that misses the text draws nothing at all.
  device->ForgetRecords();
  // The text ends at (110, 30), well short of the clip's corner at (200, 200). Not even its
  // background may be drawn.
  const ObRect away{200, 200, 300, 300};
  text.Draw(&away);
  Flush();
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(ObjectLook, FitRectToTextMeasuresTheShownText) {
  Cobstring text;
  text.style = 3;
  text.rect = {5, 6, 7, 8};
  text.text.text = "AB\nA";
  text.FitRectToText(nullptr);
  // The top left corner stays. The width is that of the longest line, 5 + 10 = 15, and the height
  // is two lines of 8, 6 + 16 = 22; the old size of 2 by 2 plays no part.
  EXPECT_EQ(text.rect, (ObRect{5, 6, 15, 22}));
}

TEST_F(ObjectLook, BitmapLayersPickTheirCellsSecondLayerFirst) {
  const int32_t icon = 7, back = 8;
  // The three cells start at 0, 20 and 40, so the source's top edge alone tells which one was
  // picked.
  UiTables().bitmapStyles[icon] = BitmapStyle{.textureNumber = 0, .normalCell = {0, 0, 16, 16},
                                            .onCell = {0, 20, 16, 36}, .highlightCell = {0, 40, 16, 56}};
  UiTables().bitmapStyles[back] = BitmapStyle{.textureNumber = 1, .normalCell = {100, 100, 132, 132}};
  UiTables().objectStyles[4] = ObStyle{.kind = 1, .backgroundOff = 0xFF0000FFu, .backgroundOn = 0xFF00FF00u,
                                     .hoverColour = 0xFFFF0000u};
  struct Case {
    const char* what;
    uint32_t state;
    uint32_t flags;
    int sourceTop;
    uint32_t colour;
  };
  // The cell and the colour change together: inverting an object that is on gives it both the
  // normal cell and the off colour. The highlight needs the pressed state as well as its flag, and
  // brings the hover colour.
  const Case cases[] = {
      {"off", 0, 0, 0, 0xFF0000FFu},
      {"on", object_state::kOn, 0, 20, 0xFF00FF00u},
      {"on inverted", object_state::kOn, object_flags::kInvertOn, 0, 0xFF0000FFu},
      {"highlighted", object_state::kPressed, object_flags::kHighlight, 40, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    Cobddbitmap bitmap;
    bitmap.style = 4;
    bitmap.rect = {10, 10, 26, 26};
    // The icon is the first layer but is drawn last, so that it lies on top of the back. Swapping
    // the two numbers would hide it.
    bitmap.bitmapStyles = {icon, back};
    bitmap.state = c.state;
    bitmap.flags = c.flags;
    device->ForgetRecords();
    bitmap.Draw(nullptr);
    Flush();
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u) << c.what;
    // The back's source of 32 by 32 is shrunk into the object's 16 by 16.
    EXPECT_EQ(CellOf(quads[0]), (Cell{10, 10, 26, 26, 100, 100, 132, 132})) << c.what << ": the second layer first";
    EXPECT_EQ(CellOf(quads[1]).sourceTop, c.sourceTop) << c.what;
    EXPECT_EQ(quads[1].colour, c.colour) << c.what;
  }
}

TEST_F(ObjectLook, BitmapAnimationFramesShadingAndFrame) {
  // Entry 1 supplies the shading of a dimmed object. Its cell is far larger than the bitmap below,
  // which makes cutting and squeezing tell apart.
  UiTables().bitmapStyles[1] = BitmapStyle{.textureNumber = 1, .normalCell = {200, 200, 400, 400}};
  UiTables().bitmapStyles[9] = BitmapStyle{.textureNumber = 0, .frameCount = 6, .framesPerRow = 3,
                                         .normalCell = {0, 0, 10, 10}};
  UiTables().objectStyles[4] = ObStyle{.kind = 1, .frameWidthOff = 1, .frameColourOff = 0xFF00FF00u};
  Cobddbitmap bitmap;
  bitmap.style = 4;
  bitmap.rect = {0, 0, 10, 10};
  // The second layer is 0 and adds no quad, so the first one counted below is the frame of style
  // 9.
  bitmap.bitmapStyles = {9, 0};
  // With three frames to a row, 4 / 3 gives row 1 and 4 % 3 gives column 1. Frames are 10 wide and
  // 12 apart, so the source starts at (12, 12).
  bitmap.currentFrame = 4;  // row 1, column 1
  bitmap.state |= object_state::kDimmed;
  bitmap.Draw(nullptr);
  Flush();
  const std::vector<DrawnQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u + 1u + 4u) << "the cell, the shading, the frame's four bands";
  EXPECT_EQ(CellOf(quads[0]), (Cell{0, 0, 10, 10, 12, 12, 22, 22}));
  // The source is 10 by 10, the size of the object, so the shading keeps its scale and is not
  // squeezed from 200 by 200.
  EXPECT_EQ(CellOf(quads[1]), (Cell{0, 0, 10, 10, 200, 200, 210, 210})) << "shading cut to the object";
  // Black with an alpha of 0xBF, 191 of 255, darkens what lies below by about three quarters.
  EXPECT_EQ(quads[1].colour, 0xBF000000u);
  EXPECT_EQ(quads[2].colour, 0xFF00FF00u);

  // Past the last frame: the last one; with flags 0x8000 the strip's second half mirrors the first.
  struct Case {
    int frame;
    bool mirrorHalf;
    int left, top;
    bool mirrored;
  };
  // Frame 99 is held at the last one, 5: column 2, row 1, hence (24, 12). With mirroring, frame 4
  // of 6 shows frame 6 - 4 = 2 flipped, at (24, 0), while frame 3 is still drawn as itself at (0,
  // 12).
  const Case cases[] = {{99, false, 24, 12, false}, {4, true, 24, 0, true}, {3, true, 0, 12, false}};
  for (const Case& c : cases) {
    // Starts at zero for each case, because the call reports the mirroring through it and a bit
    // left over would pass for a new one.
    uint32_t flip = 0;
    const platform::Rect cell =
        AnimationCell({0, 0, 10, 10}, UiTables().bitmapStyles[9], c.frame, c.mirrorHalf, flip);
    EXPECT_EQ(cell.left, c.left) << c.frame;
    EXPECT_EQ(cell.top, c.top) << c.frame;
    EXPECT_EQ((flip & 0x2) != 0, c.mirrored) << c.frame;
  }
}

TEST_F(ObjectLook, ListBoxDrawsRowsScrolledInsideItsClientRectangle) {
  Cobnull root;
  auto* list = new Coblistbox();
  list->rect = {100, 100, 200, 150};
  list->style = 1;
  root.AddChild(list);
  // The rows hang in this container and not among the list's children, where the scroll bar is. It
  // has to exist before the first row is added.
  list->rowContainer = std::make_unique<Cobbox>();
  list->scrollBar = static_cast<Cobscrollbar*>(list->AddChild(new Cobscrollbar()));
  // The place is counted from the list's corner: the bar takes the right 8 pixels of 100 and
  // leaves a client area 92 wide.
  list->scrollBar->rect = {92, 0, 100, 50};
  // Exactly one row's height, so row i starts at 12 * i - 12 in the client area. Row 0 ends at 0
  // and is out, and row 5 covers 48 to 60, of which two pixels are inside the 50.
  list->scrollOffset = 12;
  for (int i = 0; i < 6; ++i) {
    auto* row = new Cobbox();
    row->style = FillStyle(30 + i, 0xFF000010u + static_cast<uint32_t>(i));
    row->rect = {0, i * 12, 92, i * 12 + 12};
    list->rowContainer->AddChild(row);
  }
  Frame(root);
  std::vector<DrawnQuad> rows = Quads();
  ASSERT_EQ(rows.size(), 5u) << "row 0 is scrolled out; rows 1 to 5 meet the 50-pixel client area";
  EXPECT_EQ(rows[0].colour, 0xFF000011u);
  EXPECT_FLOAT_EQ(rows[0].left, 100.0f);
  EXPECT_FLOAT_EQ(rows[0].top, 100.0f);
  for (const NullRenderDevice::DrawRecord& draw : device->draws)
    EXPECT_EQ(draw.viewport, (Viewport{100, 100, 92, 50, 0.0f, 1.0f})) << "rows are clipped to the client area";
  // The narrowed viewport must not outlast the list, or whatever is drawn next would be cut to its
  // client area.
  EXPECT_EQ(Graphics().viewport, Graphics().fullViewport);

  // No new frame is needed, because the client rectangle is worked out from the bar's state when
  // asked for. The width goes back from 92 to 100.
  list->scrollBar->state |= object_state::kHidden;
  EXPECT_EQ(list->GetClientRect(), (ObRect{100, 100, 200, 150})) << "a hidden scroll bar takes no room";
}

// The cursor character is put into the text itself, so drawing changes the field. Draw must
// therefore remember that it is there: a second call adds none, and the first call without the
// focus takes it out again.
TEST_F(ObjectLook, WordListShowsItsCursorCharacterOnlyWithTheFocus) {
  Cobwordlist words;
  words.text = "AB";
  words.cursor = 1;
  words.state |= object_state::kHasFocus;
  words.Draw(nullptr);
  EXPECT_EQ(words.text, "A|B");
  words.Draw(nullptr);
  EXPECT_EQ(words.text, "A|B") << "shown once";
  words.state &= ~object_state::kHasFocus;
  words.Draw(nullptr);
  EXPECT_EQ(words.text, "AB");
}

TEST_F(ObjectLook, SlideBarThumbSitsAtItsPositionTintedRedNearTheEnd) {
  // The frame colour is the one to be tinted: red 0x80 + 128 is capped at 255, green 0x60 - 81
  // leaves 15 and blue 0x40 - 81 stops at 0, giving 0xFFFF0F00. Half of each part is the outline's
  // 0x7F0700.
  UiTables().objectStyles[6] = ObStyle{.kind = 1, .backgroundOff = 0xFF0000FFu, .frameColourOff = 0xFF806040u};
  Cobslidebar bar;
  bar.style = 6;
  bar.rect = {0, 0, 90, 30};
  // Halfway into the red range of 0.5, which is why k comes out as half of 255.
  bar.position = 0.25f;
  bar.botRedRange = 0.5f;  // k = 127.5: red 128 + 128 capped at 255, green and blue lose 81
  bar.Draw(nullptr);
  Flush();
  const std::vector<DrawnQuad> quads = Quads();
  // Quads 0 to 3 are the outline, 4 is the thumb's fill and 5 to 8 are its frame; the indexes
  // below rely on this order.
  ASSERT_EQ(quads.size(), 4u + 5u) << "the track's outline, then the framed thumb";
  EXPECT_EQ(quads[0].colour, 0xFF7F0700u) << "the outline at half intensity";
  EXPECT_FLOAT_EQ(quads[0].left, 9.0f) << "the track inset by a third of the height, framed outside";
  // m = 10, track 70 long and 10 thick, thumb m long at 5 + round((70 + 10 - 10) * 0.25).
  EXPECT_EQ(PlaceOf(quads[4]), (ObRect{23, 0, 33, 30}));
  // Only the frame colour turns red; the thumb's fill keeps the background as the style gives it.
  EXPECT_EQ(quads[4].colour, 0xFF0000FFu);
  EXPECT_EQ(quads[5].colour, 0xFFFF0F00u);
}

TEST_F(ObjectLook, ScrollBarLookFillsToThePositionWithAThumb) {
  UiTables().objectStyles[6] = ObStyle{.kind = 1, .frameColourOff = 0xFF204060u};
  Cobslidebar bar;
  bar.style = 6;
  bar.flags = 0x400 | 0x200 | 0x20;  // vertical, no outline
  bar.rect = {0, 0, 8, 100};
  bar.position = 0.5f;
  // The thumb's share of the length: 0.2 of 100 gives 20 pixels.
  bar.tabSize = 0.2f;
  bar.Draw(nullptr);
  Flush();
  const std::vector<DrawnQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  // The fill is measured on the full 100 pixels, but the thumb moves only over the 80 it leaves
  // free. At 0.5 the fill thus ends in the thumb's middle, and at 1 the thumb would end with the
  // bar.
  EXPECT_EQ(PlaceOf(quads[0]), (ObRect{0, 0, 8, 50})) << "filled to the position";
  EXPECT_EQ(PlaceOf(quads[1]), (ObRect{0, 40, 8, 60})) << "a thumb of a fifth at (100 - 20) x 0.5";
}

TEST_F(ObjectLook, ARowShowsItsScreenFromItsFirstDraw) {
  ScreenList list;
  RecordingScreen screen(list, "ROWSCREEN");
  auto* rowRoot = new Cobbox();
  rowRoot->name = "cell";
  screen.SetRoot(rowRoot);
  Cobbox row;
  // The row starts without children; the deferred flag makes its first draw build them from the
  // screen that owner.hap names.
  row.flags = object_flags::kDeferredRow | object_flags::kListRow;
  row.owner.hap = &screen;
  row.rect = {0, 0, 120, 12};
  // These two values travel from the row to the screen: udef becomes the open parameter, and entry
  // 3 of udefxc the byte parameter.
  row.udef = 42;
  row.udefxc[3] = 7;
  // No flush follows, as the test looks at the tree and the screen's log and not at what was
  // drawn.
  row.Draw(nullptr);
  ASSERT_EQ(row.ChildCount(), 1);
  EXPECT_EQ(row.FirstChild()->name, "cell");
  // The screen's root has to stay with the screen, since other rows may need a copy of it as well.
  EXPECT_NE(row.FirstChild(), rowRoot) << "a clone, not the screen's own root";
  EXPECT_EQ(screen.openParam, BindingValue::Number(42));
  EXPECT_EQ(screen.byteParam, 7);
  // The second number of the notice, 120, equals the row's width.
  EXPECT_NE(std::find(screen.events.begin(), screen.events.end(), "Notify(99, 120)"), screen.events.end());
  row.Draw(nullptr);
  EXPECT_EQ(row.ChildCount(), 1) << "built once";
}

// A row that stands in the screen it shows would clone itself into itself on every draw of the
// clone: it is refused with a trace, left empty and no longer waits to be built.
TEST_F(ObjectLook, ARowInsideTheScreenItShowsStaysEmpty) {
  ScreenList list;
  RecordingScreen screen(list, "SELFROW");
  auto* root = new Cobbox();
  root->owner.hap = &screen;
  root->rect = {0, 0, 100, 40};
  screen.SetRoot(root);
  auto* row = new Cobbox();
  // The row names the very screen whose root it is about to join, which closes the circle.
  row->owner.hap = &screen;
  row->flags = object_flags::kDeferredRow | object_flags::kListRow;
  row->rect = {0, 0, 100, 12};
  root->AddChild(row);

  // Capturing starts before the first draw, because the refusal is traced while drawing.
  testing::internal::CaptureStderr();
  MarkAll(*root);
  Frame(*root);
  // The second round would try to build the row again if it still waited. The tree is marked anew
  // because the first frame cleaned it.
  MarkAll(*root);
  Frame(*root);
  const std::string traces = testing::internal::GetCapturedStderr();
  EXPECT_EQ(row->ChildCount(), 0);
  // Dropping the flag is what makes the refusal final, so later draws treat the row as an ordinary
  // empty box.
  EXPECT_EQ(row->flags & object_flags::kDeferredRow, 0u);
  EXPECT_NE(traces.find("stands in its own row screen \"SELFROW\""), std::string::npos) << traces;
}

}  // namespace object_look_test
