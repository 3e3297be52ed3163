// Schemas of the interface's sections: screens, styles, fonts, hot keys, translations, the menu
// map, tips of the day and the tutorial.
#include "data/schema_build.h"
#include "data/text_pair.h"
#include "gfx/font_record.h"
#include "gui/hotkey_table.h"
#include "gui/interface_sections.h"
#include "gui/object_style.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "screens/menu_map_row.h"
#include "screens/tip_of_day.h"
#include "screens/tutorial.h"

namespace {

using F = FieldType;
using P = HapRecord;
using O = Cobjects;

// These tags tie a key to one object type. They tell apart the two "bitmapstyles" rows of kHapob,
// one for bitmaps and one for slide bars. ObjectCarriesKeysOf widens the match to related types.
constexpr uint32_t kTextKeys = kExtraObjectTypeBase + gui_type::kString;
constexpr uint32_t kEditKeys = kExtraObjectTypeBase + gui_type::kEdit;
constexpr uint32_t kBitmapKeys = kExtraObjectTypeBase + gui_type::kDdBitmap;
constexpr uint32_t kSlideBarKeys = kExtraObjectTypeBase + gui_type::kSlideBar;
constexpr uint32_t kListBoxKeys = kExtraObjectTypeBase + gui_type::kListBox;

// A key of the objects of class `Class` (and of its subclasses): the field at `path` of that class,
// nothing for an object of another class.
#define VT_CLASS_KEY(key, Class, path, type, count, extra)                                       \
  Reach<O, [](O& o, int32_t i) {                                                                  \
    auto* object = dynamic_cast<Class*>(&o);                                                      \
    return object != nullptr ? &(object->path)[static_cast<size_t>(i)] : nullptr;               \
  }>(type, count, VT_FIELD_LENGTH(Class, path), extra, key)
// The single-value form of VT_CLASS_KEY: it ignores the element index and takes the address of the
// whole field. The cast is checked for each object, so an object of another class yields null
// instead of an address outside its own fields. The lambda captures nothing, which lets it be a
// template argument and the table a constant; `path` may be nested, as in text.text.
#define VT_CLASS_VALUE(key, Class, path, type, extra)                                             \
  Reach<O, [](O& o, int32_t) {                                                                    \
    auto* object = dynamic_cast<Class*>(&o);                                                      \
    return object != nullptr ? &(object->path) : nullptr;                                        \
  }>(type, 0, 1, extra, key)

// The fields are reached from a HapRecord, so SaveHapFile casts its CHap to that base before
// writing. "autorefresh" and "bpopupmenu" share the one hapFlags word through separate masks: a
// value of 0x9 has both set. Other bits of the word have no key here. "hapname" matters most to
// loading, because LoadHapFile looks for the screen by name after the sections are read.
constexpr DataField kHaps[] = {Key<P, &P::name>("hapname", F::kText),
                               Key<P, &P::hapFlags>("autorefresh", F::kFlag, 0, 0x1),
                               Key<P, &P::hapFlags>("bpopupmenu", F::kFlag, 0, 0x8),
                               Key<P, &P::defaultParHap>("defaultparhap", F::kText),
                               Key<P, &P::defaultParOb>("defaultparob", F::kText),
                               Key<P, &P::buildNotes>("buildnotes", F::kText),
                               EndOfSchema()};

// The records are Cobjects; "currframe" fills the bitmap's 16-bit frame number.
constexpr DataField kHapob[] = {
    Key<O, &O::name>("obName", F::kText),
    Key<O, &O::sysUse>("obSysuse", F::kInt16),
    Key<O, &O::flags>("obFlags", F::kUInt32),
    Key<O, &O::state>("obState", F::kUInt32),
    Key<O, &O::style>("obStyle", F::kInt32),
    Key<O, &O::udef>("obUdef", F::kInt32),
    Key<O, &O::udefxc>("obUdefxc", F::kUInt8, 4),
    Key<O, &O::action>("obAction", F::kInt32),
    Key<O, &O::data>("obData", F::kInt32),
    Key<O, &O::dataFormat>("obDatafmt", F::kInt32),
    VT_AT(O, toolTips[0], F::kText, 0u, "ToolTip"),
    VT_AT(O, toolTips[1], F::kText, 0u, "ToolTipSel"),
    VT_AT(O, toolTips[2], F::kText, 0u, "ToolTipGrid"),
    Key<O, &O::rect>("obRect", F::kInt32, 4),
    Key<O, &O::sysPar>("obSyspar", F::kInt16),
    LinkedKey<O, &O::owner>("hapname"),
    Key<O, &O::udefxp>("obUdefxp", F::kText),
    VT_CLASS_VALUE("teText", Cobstring, text.text, F::kText, kTextKeys),
    VT_CLASS_VALUE("teTextSel", Cobstring, text.textSel, F::kText, kTextKeys),
    VT_CLASS_VALUE("teTmplt", Cobstring, text.templ, F::kText, kTextKeys),
    VT_CLASS_VALUE("teLen", Cobstring, text.length, F::kInt32, kTextKeys),
    VT_CLASS_VALUE("teJust", Cobstring, text.justify, F::kInt32, kTextKeys),
    VT_CLASS_VALUE("teEditFlags", Cobedit, editFlags, F::kUInt32, kEditKeys),
    VT_CLASS_KEY("bitmapstyles", Cobddbitmap, bitmapStyles, F::kInt32, 2, kBitmapKeys),
    VT_CLASS_VALUE("currframe", Cobddbitmap, currentFrame, F::kInt16, kBitmapKeys),
    VT_CLASS_KEY("bitmapstyles", Cobslidebar, bitmapStyles, F::kInt32, 2, kSlideBarKeys),
    VT_CLASS_VALUE("botredrange", Cobslidebar, botRedRange, F::kFloat, kSlideBarKeys),
    VT_CLASS_VALUE("topredrange", Cobslidebar, topRedRange, F::kFloat, kSlideBarKeys),
    VT_CLASS_VALUE("numstops", Cobslidebar, numStops, F::kFloat, kSlideBarKeys),
    VT_CLASS_VALUE("tabsize", Cobslidebar, tabSize, F::kFloat, kSlideBarKeys),
    VT_CLASS_VALUE("expnum", Cobslidebar, expNum, F::kFloat, kSlideBarKeys),
    VT_CLASS_VALUE("imax", Cobslidebar, iMax, F::kInt32, kSlideBarKeys),
    VT_CLASS_VALUE("defaultstyle", Coblistbox, defaultStyle, F::kInt32, kListBoxKeys),
    VT_CLASS_VALUE("headerhap", Coblistbox, headerHap, F::kText, kListBoxKeys),
    EndOfSchema()};
// 17 keys common to all objects, 17 for particular classes, and the end mark. Adding or removing a
// key stops the build until this count is changed as well. The tree is held by numbers: the root
// is written with obSysuse 1 and obSyspar 0, and its first stored child with 2 and 1.
static_assert(std::size(kHapob) == 34 + 1);

#undef VT_CLASS_KEY
#undef VT_CLASS_VALUE

using S = ObStyle;
// Columns carry no names, so a value finds its field by position alone. Swapping two entries of
// the same type would still compile but exchange their values, and dropping one, such as
// spareColour, would move fontNumber onto the wrong column. New fields have to follow the order of
// the file's rows.
constexpr DataField kObStyles[] = {
    Column<S, &S::kind>(F::kUInt8),              Column<S, &S::frameWidthOff>(F::kUInt8),
    Column<S, &S::frameWidthOn>(F::kUInt8),      Column<S, &S::frameWidthHover>(F::kUInt8),
    Column<S, &S::backgroundOff>(F::kUInt32),    Column<S, &S::backgroundOn>(F::kUInt32),
    Column<S, &S::hoverColour>(F::kUInt32),      Column<S, &S::frameColourOff>(F::kUInt32),
    Column<S, &S::frameColourOn>(F::kUInt32),    Column<S, &S::frameColourHover>(F::kUInt32),
    Column<S, &S::textColourOff>(F::kUInt32),    Column<S, &S::textColourOn>(F::kUInt32),
    Column<S, &S::spareColour>(F::kUInt32),      Column<S, &S::fontNumber>(F::kInt32),
    EndOfSchema()};

using B = BitmapStyle;
// Four single values come first, then three cells of four integers each, 16 values in a row.
constexpr DataField kBitmaps[] = {
    Column<B, &B::textureNumber>(F::kUInt8),  Column<B, &B::word2>(F::kUInt16),
    Column<B, &B::frameCount>(F::kUInt16),    Column<B, &B::framesPerRow>(F::kUInt16),
    Column<B, &B::normalCell>(F::kInt32, 4),  Column<B, &B::onCell>(F::kInt32, 4),
    Column<B, &B::highlightCell>(F::kInt32, 4), EndOfSchema()};

using N = FontRecord;
// Fonts are described by named keys, unlike the positional style tables above, so it is the key
// text that must agree with the file.
constexpr DataField kFonts[] = {
    Key<N, &N::fontImage>("fontimage", F::kText),        Key<N, &N::fontName>("fontname", F::kText),
    Key<N, &N::fontHeight>("fontheight", F::kInt32),     Key<N, &N::fontFlags>("fontflags", F::kUInt32),
    Key<N, &N::texWidth>("fonttexwidth", F::kInt32),     Key<N, &N::texHeight>("fonttexheight", F::kInt32),
    Key<N, &N::texScale>("fonttexscale", F::kFloat),     Key<N, &N::texOffsetX>("fonttexoffsetx", F::kFloat),
    Key<N, &N::texOffsetY>("fonttexoffsety", F::kFloat), EndOfSchema()};

constexpr DataField kFontWidth[] = {Column<GlyphRect, &GlyphRect::values>(F::kFloat, 4), EndOfSchema()};

using Y = HotkeyEntry;
// The order is that of the file, not of the struct: the text is column 2 and stands between the
// two arguments. They are therefore separate entries instead of one entry with a count of 2. A row
// of 7, 1, "abc", 2, 0 gives action 7, arguments 1 and 2, text "abc" and word12 0.
constexpr DataField kHotkeys[] = {Column<Y, &Y::actionId>(F::kInt32), VT_AT(Y, arguments[0], F::kInt32),
                                  Column<Y, &Y::text>(F::kText),       VT_AT(Y, arguments[1], F::kInt32),
                                  Column<Y, &Y::word12>(F::kInt32),    EndOfSchema()};

// Builds the schema during compilation for a row type with a `texts` array. It returns a
// std::array because a function cannot return a plain array; the size of 4 is three texts and the
// end mark.
template <typename Row>
consteval std::array<DataField, 4> ThreeTexts() {
  return Fields(VT_AT(Row, texts[0], F::kText), VT_AT(Row, texts[1], F::kText), VT_AT(Row, texts[2], F::kText),
                EndOfSchema());
}
constexpr auto kHotkeysText = ThreeTexts<HotkeyTextRow>();

// Shared by "GUITRANS" and "FILETEXT", so a change of columns here changes both sections.
constexpr DataField kTextPair[] = {Column<TextPair, &TextPair::first>(F::kText),
                                   Column<TextPair, &TextPair::second>(F::kText), EndOfSchema()};

using Q = MenuMapRow;
constexpr DataField kMenuMap[] = {Column<Q, &Q::name>(F::kText),       Column<Q, &Q::values>(F::kInt32, 3),
                                  Column<Q, &Q::word>(F::kUInt32),     Column<Q, &Q::flags>(F::kFlag, 32, 0x1),
                                  Column<Q, &Q::byte37>(F::kUInt8),    EndOfSchema()};
// Fills the same row type as kMenuMap but only its text, so a MenuMapRow gets all of its fields
// from two sections.
constexpr DataField kMenuMapText[] = {Column<Q, &Q::text>(F::kText), EndOfSchema()};

constexpr DataField kTipOfDay[] = {Column<TipOfDayRow, &TipOfDayRow::values>(F::kInt32, 7), EndOfSchema()};
// The tip's wording comes apart from its seven numbers in kTipOfDay, though both schemas fill a
// TipOfDayRow.
constexpr DataField kTipOfDayText[] = {Column<TipOfDayRow, &TipOfDayRow::title>(F::kText),
                                       Column<TipOfDayRow, &TipOfDayRow::text>(F::kText), EndOfSchema()};

constexpr DataField kTutorialText[] = {Column<TutorialTextRow, &TutorialTextRow::texts>(F::kText, 2),
                                       EndOfSchema()};
// The record here is the CTutorial object itself, not a separate row type, so the 14 values go
// straight into it.
constexpr DataField kTutorial[] = {Column<CTutorial, &CTutorial::values>(F::kInt32, 14), EndOfSchema()};

// Edit fields are text objects, word lists are list boxes: they carry those keys too.
bool ObjectCarriesKeysOf(int32_t objectType, int32_t keyType) {
  // The relation runs one way. An edit field takes "teText" as well as "teEditFlags", but a plain
  // text object does not take "teEditFlags". With an exact match alone, edit fields would lose
  // their text keys and word lists "defaultstyle" and "headerhap".
  return objectType == keyType || (objectType == gui_type::kEdit && keyType == gui_type::kString) ||
         (objectType == gui_type::kWordList && keyType == gui_type::kListBox);
}

// Each row joins a slot, the section's name in the file and its schema; the schemas above reach
// other code only through this table. HAPOB alone adds a key test, because its records are objects
// of differing types, and WriteHapObjectSection passes the object's type along with the record.
constexpr SectionDefinition kSections[] = {
    {section_slot::kHaps, "HAPS", kHaps},
    {section_slot::kHapob, "HAPOB", kHapob, &ObjectCarriesKeysOf},
    {section_slot::kObStyles, "OBSTYLES", kObStyles},
    {section_slot::kBitmaps, "BITMAPS", kBitmaps},
    {section_slot::kFonts, "FONTS", kFonts},
    {section_slot::kFontWidth, "FONTWIDTH", kFontWidth},
    {section_slot::kHotkeys, "HOTKEYS", kHotkeys},
    {section_slot::kMenuMap, "MENUMAP", kMenuMap},
    {section_slot::kMenuMapText, "MENUMAPTEXT", kMenuMapText},
    {section_slot::kTipOfDay, "TIPOFDAY", kTipOfDay},
    {section_slot::kHotkeysText, "HOTKEYSTEXT", kHotkeysText},
    {section_slot::kTutorialText, "TUTORIALTEXT", kTutorialText},
    {section_slot::kGuiTrans, "GUITRANS", kTextPair},
    {section_slot::kTutorial, "TUTORIAL", kTutorial},
    {section_slot::kFileText, "FILETEXT", kTextPair},
    {section_slot::kTipOfDayText, "TIPOFDAYTEXT", kTipOfDayText},
};

}  // namespace

// The span views a constant array with static lifetime, so it stays valid for the whole run and
// the caller has nothing to free.
std::span<const SectionDefinition> InterfaceSectionDefinitions() { return kSections; }
