#pragma once
// The English texts of content/ loaded as the program's, with content/ as the current folder, for
// a test's life: the program's texts, data language and current folder are given back when the
// scope ends, however the test ends.
#include <string>

#include "data/data_sections.h"
#include "data/localized_texts.h"
#include "data/table_file.h"
#include "support/scoped_current_folder.h"

class ContentTextsScope {
 public:
  ContentTextsScope() : current_(VT_SOURCE_CONTENT_DIR) {
    SetDataLanguage("LOCALEN");
    SectionRegistry sections;
    RegisterDataSections(sections, {.texts = &LocalTexts()});
    loaded = LoadTableFile("Variables", true, nullptr, ".INI", section_slot::kLocalize, &sections) == kResultOk;
  }
  ~ContentTextsScope() {
    LocalTexts() = texts_;
    SetDataLanguage(language_);
  }
  ContentTextsScope(const ContentTextsScope&) = delete;
  ContentTextsScope& operator=(const ContentTextsScope&) = delete;

  bool loaded = false;

 private:
  LocalizedTexts texts_ = LocalTexts();
  std::string language_ = DataLanguage();
  ScopedCurrentFolder current_;
};
