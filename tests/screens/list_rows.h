#pragma once
// What a filled list box shows, row by row: the rows' values as numbers (-100 for a reference),
// the texts of its text rows, and the group numbers + 1 of its header rows.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "gui/ob_text.h"

namespace list_rows {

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

}  // namespace list_rows
