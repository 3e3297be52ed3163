/*
 * Searches the file texts linearly, so among pairs with the same name the earliest in the table
 * wins.
 */
#include "screens/file_display_name.h"

#include <vector>

#include "data/text_pair.h"
#include "gui/interface_tables.h"

std::string LookupDisplayName(const std::string& name) {
  if (name.empty()) return {};
  for (const TextPair& pair : UiTables().fileTexts) {
    if (pair.first == name) return pair.second;
  }
  return name;
}
