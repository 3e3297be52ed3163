// The builder's field ids: which field of the selected object (or of the edited screen) each
// control shows and edits, and how a control's value becomes the field's.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/data_writer.h"
#include "gui/gui_object_factory.h"
#include "gui/hap_builder.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/style_tables.h"

namespace {

using namespace builder_id;

constexpr char kUnwritableText[] =
    "Not taken: a text with double quotes must pair them, hold no comma or //, and not begin with a blank or "
    "one of = \" , ; / # &";

// The object as the class of the types a field applies to, or null.
template <typename Class>
Class* As(Cobjects* object, uint16_t type, uint16_t otherType = 0xFFFF) {
  if (object == nullptr || (object->type != type && object->type != otherType)) return nullptr;
  return dynamic_cast<Class*>(object);
}

Cobstring* TextObject(Cobjects* o) { return As<Cobstring>(o, gui_type::kString, gui_type::kEdit); }
Cobedit* EditObject(Cobjects* o) { return As<Cobedit>(o, gui_type::kEdit); }
Coblistbox* ListObject(Cobjects* o) { return As<Coblistbox>(o, gui_type::kListBox); }
Cobddbitmap* BitmapObject(Cobjects* o) { return As<Cobddbitmap>(o, gui_type::kDdBitmap); }

std::array<int32_t, 2>* BitmapStyles(Cobjects* o) {
  if (auto* bitmap = BitmapObject(o)) return &bitmap->bitmapStyles;
  if (auto* slide = As<Cobslidebar>(o, gui_type::kSlideBar)) return &slide->bitmapStyles;
  return nullptr;
}

// The bit a control stands for: 1 shifted left by its "obUdef", none outside a 32-bit word.
std::optional<uint32_t> ControlBit(const Cobjects& control) {
  if (control.udef < 0 || control.udef > 31) return std::nullopt;
  return 1u << control.udef;
}

bool IsBitField(int32_t id) {
  return id == kFlagBit || id == kStateBit || id == kAutoRefresh || id == kPopupMenu || id == kJustifyBottom ||
         id == kEditFlagBit;
}

// The fields the arrow buttons step, with their upper limits.
std::optional<int32_t> ArrowLimit(int32_t id) {
  if (id == kStyle) return CHbuilder::kMaxStyle;
  if (id == kFirstBitmapStyle || id == kSecondBitmapStyle) return CHbuilder::kMaxBitmapStyle;
  return std::nullopt;
}

std::optional<int32_t> Bit(uint32_t word, const std::optional<uint32_t>& bit) {
  if (!bit) return std::nullopt;
  return (word & *bit) != 0 ? 1 : 0;
}

uint32_t WithBit(uint32_t word, uint32_t bit, int32_t on) { return on != 0 ? (word | bit) : (word & ~bit); }

// The text field of that id on the object or the screen, or null when it does not apply.
std::string* TextField(int32_t id, Cobjects& o, CHap& screen) {
  switch (id) {
    case kName: return &o.name;
    case kText: return TextObject(&o) ? &TextObject(&o)->text.text : nullptr;
    case kTextSel: return TextObject(&o) ? &TextObject(&o)->text.textSel : nullptr;
    case kToolTip:
    case kToolTipSel:
    case kToolTipGrid: return &o.toolTips[static_cast<size_t>(id - kToolTip)];
    case kUserText: return &o.udefxp;
    case kHeaderHap: return ListObject(&o) ? &ListObject(&o)->headerHap : nullptr;
    case kHapName: return &screen.name;
    case kBuildNotes: return &screen.buildNotes;
    case kDefaultParHap: return &screen.defaultParHap;
    case kDefaultParOb: return &screen.defaultParOb;
    default: return nullptr;
  }
}

// The number field of that id, or nothing when it does not apply to the object.
std::optional<int32_t> ReadNumber(int32_t id, Cobjects& o, const CHap& screen, const Cobjects& control) {
  Cobstring* text = TextObject(&o);
  switch (id) {
    case kData: return o.data;
    case kAction: return o.action;
    case kUdef: return o.udef;
    case kDataFormat: return o.dataFormat;
    case kStyle: return o.style;
    case kLeft: return o.rect[0];
    case kTop: return o.rect[1];
    case kWidth: return o.rect[2] - o.rect[0];
    case kHeight: return o.rect[3] - o.rect[1];
    case kFlagBit: return Bit(o.flags, ControlBit(control));
    case kStateBit: return Bit(o.state, ControlBit(control));
    case kAutoRefresh: return Bit(screen.hapFlags, hap_flags::kAutoRefresh);
    case kPopupMenu: return Bit(screen.hapFlags, hap_flags::kPopupMenu);
    case kBindingByte:
      if (control.udef < 0 || control.udef > 3) return std::nullopt;
      return o.udefxc[static_cast<size_t>(control.udef)];
    case kTextLength:
      if (text) return text->text.length;
      break;
    case kJustify:
      if (text) return text->text.justify;
      break;
    case kJustifyAlign:
      if (text) return text->text.justify & 0x7;
      break;
    case kJustifyBottom:
      if (text) return Bit(static_cast<uint32_t>(text->text.justify), 0x8u);
      break;
    case kEditFlags:
      if (Cobedit* edit = EditObject(&o)) return static_cast<int32_t>(edit->editFlags);
      break;
    case kEditFlagBit:
      if (Cobedit* edit = EditObject(&o)) return Bit(edit->editFlags, ControlBit(control));
      break;
    case kFirstBitmapStyle:
    case kSecondBitmapStyle:
      if (auto* styles = BitmapStyles(&o)) return (*styles)[static_cast<size_t>(id - kFirstBitmapStyle)];
      break;
    case kCurrentFrame:
      if (Cobddbitmap* bitmap = BitmapObject(&o)) return bitmap->currentFrame;
      break;
    case kDefaultStyle:
      if (Coblistbox* list = ListObject(&o)) return list->defaultStyle;
      break;
    default: break;
  }
  return std::nullopt;
}

// A bitmap takes the size of its first layer's cell.
void FitBitmapToCell(Cobjects& o) {
  Cobddbitmap* bitmap = BitmapObject(&o);
  if (bitmap == nullptr) return;
  const BitmapStyle* entry = BitmapStyleEntry(bitmap->bitmapStyles[0]);
  if (entry == nullptr) return;
  const int32_t* cell = entry->normalCell;
  o.rect[2] = o.rect[0] + std::max(0, cell[2] - cell[0]);
  o.rect[3] = o.rect[1] + std::max(0, cell[3] - cell[1]);
}

// Stores a number into the field of that id (already known to apply).
void WriteNumber(int32_t id, Cobjects& o, CHap& screen, const Cobjects& control, int32_t value) {
  const std::optional<uint32_t> bit = ControlBit(control);
  Cobstring* text = TextObject(&o);
  switch (id) {
    case kData: o.data = value; break;
    case kAction: o.action = value; break;
    case kUdef: o.udef = value; break;
    case kDataFormat: o.dataFormat = value; break;
    case kStyle: o.style = std::clamp(value, 0, CHbuilder::kMaxStyle); break;
    case kLeft: RectMoveTo(o.rect, value, o.rect[1]); break;
    case kTop: RectMoveTo(o.rect, o.rect[0], value); break;
    case kWidth: o.rect[2] = o.rect[0] + std::max(0, value); break;
    case kHeight: o.rect[3] = o.rect[1] + std::max(0, value); break;
    case kFlagBit: o.flags = WithBit(o.flags, *bit, value); break;
    case kStateBit: o.SetStateBit(*bit, value != 0); break;
    case kAutoRefresh: screen.hapFlags = WithBit(screen.hapFlags, hap_flags::kAutoRefresh, value); break;
    case kPopupMenu: screen.hapFlags = WithBit(screen.hapFlags, hap_flags::kPopupMenu, value); break;
    case kBindingByte: o.udefxc[static_cast<size_t>(control.udef)] = static_cast<uint8_t>(value); break;
    case kTextLength: text->text.length = std::max(0, value); break;
    case kJustify: text->text.justify = value; break;
    case kJustifyAlign: text->text.justify = (text->text.justify & ~0x7) | (value & 0x7); break;
    case kJustifyBottom:
      text->text.justify = static_cast<int32_t>(WithBit(static_cast<uint32_t>(text->text.justify), 0x8, value));
      break;
    case kEditFlags: EditObject(&o)->editFlags = static_cast<uint32_t>(value); break;
    case kEditFlagBit: EditObject(&o)->editFlags = WithBit(EditObject(&o)->editFlags, *bit, value); break;
    case kFirstBitmapStyle:
    case kSecondBitmapStyle:
      (*BitmapStyles(&o))[static_cast<size_t>(id - kFirstBitmapStyle)] =
          std::clamp(value, 0, CHbuilder::kMaxBitmapStyle);
      FitBitmapToCell(o);
      break;
    case kCurrentFrame:
      BitmapObject(&o)->currentFrame = static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
      break;
    case kDefaultStyle: ListObject(&o)->defaultStyle = value; break;
    default: return;
  }
  o.Invalidate();
}

// Moves the object to the head (drawn first) or the tail (drawn last) of its parent's children.
void MoveAmongSiblings(Cobjects& o, bool toHead) {
  Cobjects* parent = o.parent;
  if (parent == nullptr) return;
  parent->children.Remove(&o);
  if (toHead) {
    parent->children.AddHead(&o);
  } else {
    parent->children.AddTail(&o);
  }
  parent->Invalidate();
  o.Invalidate();
}

}  // namespace

void CHbuilder::RefreshObjectState(Cobjects* control) {
  if (control == nullptr) return;
  // Only the controls that show a field are emptied: the names typed into the load fields stay.
  if (control->type == gui_type::kEdit && control->data != 0) static_cast<Cobedit*>(control)->SetText("", false);
  if (control->flags & 0x1) control->SetState(control->state & ~object_state::kOn, false);
}

void CHbuilder::RefreshObjectContent(Cobjects* control) {
  if (control != nullptr && control->data != 0) ShowField(*control);
}

void CHbuilder::OnSelectionChanged(Cobjects* control) {
  if (control == nullptr || selected_ == nullptr || edited_ == nullptr) return;
  ApplyField(*control);
  // A typed field keeps what is being typed; a button's change shows at once on every control.
  if (control->type != gui_type::kEdit) RefreshPanel();
}

void CHbuilder::ShowField(Cobjects& control) {
  if (selected_ == nullptr || edited_ == nullptr) return;
  const int32_t id = control.data;
  auto* shown = dynamic_cast<Cobstring*>(&control);
  if (id == kTypeKeyword) {
    if (shown) shown->SetText(GuiTypeKeyword(selected_->type), false);
    return;
  }
  if (id == kMessage) {
    if (shown) shown->SetText(message_.c_str(), false);
    return;
  }
  if (const std::string* text = TextField(id, *selected_, *edited_)) {
    if (shown) shown->SetText(text->c_str(), false);
    return;
  }
  const std::optional<int32_t> value = ReadNumber(id, *selected_, *edited_, control);
  if (!value) return;
  if (IsBitField(id)) {
    control.SetState(*value ? (control.state | object_state::kOn) : (control.state & ~object_state::kOn), false);
  } else if (shown) {
    if (*value != 0) shown->FormatText("%d", *value);
  } else if (control.flags & object_flags::kGroup) {
    control.SetValue(*value, false);
  }
}

void CHbuilder::ApplyField(Cobjects& control) {
  const int32_t id = control.action;
  auto* typed = control.type == gui_type::kEdit ? static_cast<Cobedit*>(&control) : nullptr;
  if (std::string* field = TextField(id, *selected_, *edited_)) {
    // Only a field's own edit control gives it a text (a button of the same id carries a caption).
    if (typed == nullptr) return;
    const std::string& value = typed->GetText();
    // The screen file could not give such a text back: the field keeps what it held, and the
    // person typing learns why, rather than losing the text at the next save.
    if (WrittenTextForm(value) == TextForm::kNone) {
      SetMessage(kUnwritableText);
      return;
    }
    if (!message_.empty()) SetMessage({});
    if (id == kHapName) {
      StoreName(value);
      edited_->name = editName_;
    } else if (id == kUserText) {
      selected_->SetUserText(value);
    } else {
      *field = value;
    }
    // A text longer than its object's capacity widens the capacity.
    Cobstring* text = TextObject(selected_);
    if (id == kText && text && static_cast<int32_t>(value.size()) > text->text.length)
      text->text.length = static_cast<int32_t>(value.size());
    selected_->Invalidate();
    return;
  }
  if (id == kToHead || id == kToTail) {
    if (typed == nullptr) MoveAmongSiblings(*selected_, id == kToHead);
    return;
  }
  // The flag, state and edit-flag bits follow their buttons' actions (ApplyBitButton).
  if (id == kFlagBit || id == kStateBit || id == kEditFlagBit) return;
  const std::optional<int32_t> current = ReadNumber(id, *selected_, *edited_, control);
  if (!current) return;
  int32_t value = 0;
  if (typed) {
    value = typed->GetInt();
  } else if (const std::optional<int32_t> limit = ArrowLimit(id)) {
    value = std::clamp(*current + (control.udef == 0 ? -1 : 1), 0, *limit);
  } else if (IsBitField(id)) {
    value = Cobjects::IsChecked(&control) ? 1 : 0;
  } else if (control.flags & object_flags::kGroup) {
    value = control.GetValue();
  } else {
    return;
  }
  WriteNumber(id, *selected_, *edited_, control, value);
}

void CHbuilder::SetMessage(std::string text) {
  message_ = std::move(text);
  if (root == nullptr) return;
  root->ForEachRecursive(kUnlimitedDepth, true, [this](Cobjects& control) {
    if (control.data == kMessage) {
      if (auto* shown = dynamic_cast<Cobstring*>(&control)) shown->SetText(message_.c_str(), false);
    }
  });
}

void CHbuilder::ApplyBitButton(Cobjects& control) {
  if (selected_ == nullptr || edited_ == nullptr) return;
  const int32_t id = control.action;
  if (ReadNumber(id, *selected_, *edited_, control))
    WriteNumber(id, *selected_, *edited_, control, Cobjects::IsChecked(&control) ? 1 : 0);
}
