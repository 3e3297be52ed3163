#pragma once
// What a filled list box shows, row by row: the rows' values as numbers (-100 for a reference),
// the texts of its text rows, the group numbers + 1 of its header rows and their captions; and the
// row screens a list is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/screen.h"

namespace list_rows {

// A row or header screen of that name whose root is a 90 x 10 box; `kept` keeps it alive.
inline CHap* RowScreen(ScreenList& screens, const char* name, std::vector<std::unique_ptr<CHap>>& kept) {
  auto made = std::make_unique<CHap>(screens, name);
  auto* top = new Cobbox();
  top->rect = {0, 0, 90, 10};
  top->owner.hap = made.get();
  made->SetRoot(top);
  kept.push_back(std::move(made));
  return kept.back().get();
}

inline std::vector<int32_t> Numbers(const Coblistbox& list) {
  std::vector<int32_t> values;
  for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    values.push_back(row->BoundValue().NumberOr(-100));
  return values;
}

inline std::vector<std::string> Texts(const Coblistbox& list) {
  std::vector<std::string> texts;
  for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    if (const auto* text = dynamic_cast<const Cobstring*>(row)) texts.push_back(text->GetText());
  return texts;
}

inline std::vector<int16_t> Headers(const Coblistbox& list) {
  std::vector<int16_t> headers;
  for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    if (row->sysUse != 0) headers.push_back(row->sysUse);
  return headers;
}

// The text of a header row's first text object, depth first ("" for a header without one).
inline std::string FirstTextOf(const Cobjects& object) {
  for (const Cobjects* child = object.FirstChild(); child != nullptr; child = child->NextSibling()) {
    if (const auto* text = dynamic_cast<const Cobstring*>(child)) return text->GetText();
    if (std::string inner = FirstTextOf(*child); !inner.empty()) return inner;
  }
  return {};
}

// A header row not drawn yet is built from its screen first, as its first draw would.
inline std::vector<std::string> HeaderCaptions(Coblistbox& list) {
  std::vector<std::string> captions;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) {
    if (row->sysUse == 0) continue;
    if ((row->flags & object_flags::kDeferredRow) && row->ChildCount() == 0) BuildRowScreen(*row);
    captions.push_back(FirstTextOf(*row));
  }
  return captions;
}

}  // namespace list_rows
