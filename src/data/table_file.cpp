/*
 * Works out the folder and extension of a table, opens it in a reader that lives for one call, and
 * passes that reader to the section reader. LoadTableFile goes through OpenDataFileAndRead, so a
 * failure from either means the file did not open; nothing is reported about the sections
 * themselves.
 */
#include "data/table_file.h"

#include "data/data_reader.h"
#include "data/schema_section_reader.h"

ResultCode OpenDataFileAndRead(const char* name, const char* dir, const char* ext, int firstSlot,
                               uint32_t conditionMask, const IncludeChain* includer, const SectionRegistry* sections) {
  CDataReader reader;
  if (reader.OpenFile(name, dir, ext) != kResultOk) return kResultFail;
  reader.conditionMask = conditionMask;
  reader.includer = includer;
  reader.sections = sections;
  ReadDataFileSections(reader, firstSlot);
  return kResultOk;
}

ResultCode LoadTableFile(const char* name, bool localized, const char* dir, const char* ext, int firstSlot,
                         const SectionRegistry* sections) {
  // A localised file has no default folder because the language folder is put in front: "MAPS\\"
  // becomes "Localize\\LOCALEN\\MAPS\\" under the initial language.
  std::string folder = dir ? dir : (localized ? "" : "INI\\");
  if (localized) folder = LocalizedFolder(folder);
  return OpenDataFileAndRead(name, folder.c_str(), ext ? ext : ".CSV", firstSlot, 0, nullptr, sections);
}

std::string LocalizedFolder(std::string_view dir) {
  std::string folder = "Localize\\";
  folder += DataLanguage();
  folder += '\\';
  folder += dir;
  return folder;
}

namespace {

std::string& LanguageSetting() {
  static std::string language = "LOCALEN";
  return language;
}

}  // namespace

const std::string& DataLanguage() { return LanguageSetting(); }

void SetDataLanguage(std::string_view language) { LanguageSetting() = language; }
