#pragma once
// Loading whole data files: a file is opened into a reader and read section by section into the
// records of its sections.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

class SectionRegistry;
struct IncludeChain;

// Reads folder + name + ext (defaults as for CDataReader::OpenFile) with the given condition mask,
// starting inside section slot `firstSlot` (0: only "&&" sections). `includer` is the chain of
// files whose "include" directives led here (null for a file read on its own). The file fills the
// sections of `sections` (null: the program's, ProgramSections()). 0, or kResultFail when the file
// was not read.
ResultCode OpenDataFileAndRead(const char* name, const char* dir, const char* ext, int firstSlot,
                               uint32_t conditionMask, const IncludeChain* includer = nullptr,
                               const SectionRegistry* sections = nullptr);

// Reads a data table: folder "INI\\" (none when localized) and extension ".CSV" unless given; a
// localized file lies in "Localize\\<language>\\<dir>" (DataLanguage). 0, or kResultFail when the
// file was not read.
ResultCode LoadTableFile(const char* name, bool localized = false, const char* dir = nullptr,
                         const char* ext = nullptr, int firstSlot = 0, const SectionRegistry* sections = nullptr);

// "Localize\\<language>\\" followed by `dir`.
std::string LocalizedFolder(std::string_view dir);

// The language of localised data files, a folder of "Localize\\": the program's "Language File"
// setting, which it hands over when it loads its settings; "LOCALEN" until then.
const std::string& DataLanguage();
void SetDataLanguage(std::string_view language);
