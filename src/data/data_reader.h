#pragma once
// The reader of the text data-file format shared by every data, screen, font, options and scenario
// file, and by two in-memory texts (the command line, diplomatic offers). It holds the whole text in
// one buffer and hands out one field at a time, scanning in place; it never crosses a line break on
// its own. Lines beginning "&&" open sections, "#" lines are directives, "//" starts a comment.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"

class SectionRegistry;

// What the files that one read's "include" directives lead to may take together, however deep they
// nest: without a bound on the whole read, files that each include the next several times would be
// read a number of times exponential in the length of their chain.
struct IncludeBudget {
  static constexpr int32_t kMaxFiles = 256;
  static constexpr uint64_t kMaxBytes = 64ull * 1024 * 1024;
  int32_t files = kMaxFiles;
  uint64_t bytes = kMaxBytes;
};

// The files being read while an included one is: each links to the file whose "include" led to it.
struct IncludeChain {
  std::filesystem::path file;  // as resolved on this machine; empty for an in-memory text
  const IncludeChain* includer = nullptr;
  IncludeBudget* budget = nullptr;  // the top-level read's, spent by every file of the chain

  // How many "include" directives led to this file.
  int32_t Depth() const;
  // True when `path` names this file or one of its includers (links and case spellings included).
  bool Holds(const std::filesystem::path& path) const;
};

class CDataReader {
 public:
  CDataReader() = default;
  CDataReader(const CDataReader&) = delete;
  CDataReader& operator=(const CDataReader&) = delete;

  // Reads folder + name + extension (folder "INI\\" and extension ".INI" when null) whole, through
  // the case-insensitive path resolver. 0, or kResultFail for a missing, empty, unreadable or
  // over-large (above 256 MiB) file: the buffer then stays empty. A final NUL byte, which the writer
  // puts at the end of every file, is not part of the text. Resets the flags and the condition mask.
  ResultCode OpenFile(const char* name, const char* dir = nullptr, const char* ext = nullptr);
  // Reads a copy of a text held in memory.
  void OpenText(std::string_view text);
  void Free();
  bool IsOpen() const { return !buffer_.empty(); }
  // The whole text, without its terminator.
  std::string_view Text() const {
    return buffer_.empty() ? std::string_view() : std::string_view(buffer_.data(), buffer_.size() - 1);
  }

  // Value readers: the default for an absent or empty field; the cursor then moves to the next field.
  int32_t ReadInt(int32_t def);
  uint8_t ReadByte(int32_t def);
  uint32_t ReadUnsigned(uint32_t def);  // base from the text: "0x" hexadecimal, leading "0" octal
  float ReadFloat(float def);
  int32_t ReadBool(int32_t def);
  // A copy of the field's text, or of the default (nothing when the default is null). An unquoted
  // field that holds a double quote is refused (traced, the default) as no writer could give it.
  std::optional<std::string> ReadString(const char* def, bool wordMode);

  void SkipField(bool wordMode);
  void NextLine(bool raw);
  // Searches `key` as a prefix at line starts (byLine) or at any field start, from the start of the
  // text unless fromCursor; raw runs no directive on the way. Returns the position of its value
  // (after blanks and "=", or one separator), or null with notFound set.
  const char* FindKey(const char* key, bool fromCursor, bool byLine, bool raw);
  // The word after the next "&&" line start, or nothing.
  std::optional<std::string> FindSection();
  // "include" name [folder] [localized], "ifset" mask ... "#endifset", "set" mask, "reset" mask;
  // other words are ignored. The rest of the directive line holds the arguments.
  void RunDirective(std::string_view word);

  // The file name, folder and extension as opened (empty for an in-memory text).
  const std::string& name() const { return name_; }
  const std::string& dir() const { return dir_; }
  const std::string& ext() const { return ext_; }

  uint32_t length = 0;         // bytes read (in-memory text: its length plus one)
  uint32_t conditionMask = 0;  // bits tested by "ifset", changed by "set" and "reset"
  int32_t notFound = 0;
  int32_t endOfData = 0;
  int32_t atSection = 0;
  const char* cursor = nullptr;            // the read position inside the buffer (null before opening)
  const IncludeChain* includer = nullptr;  // the files that included this one, innermost first
  // The sections that this file and the files it includes fill (null: the program's,
  // ProgramSections()).
  const SectionRegistry* sections = nullptr;

 private:
  template <typename Value, typename Parse>
  Value ReadNumber(Value def, Parse parse);
  void RunInclude();

  std::vector<char> buffer_;  // the whole text, NUL-terminated
  std::string name_, dir_, ext_;
  std::filesystem::path file_;   // the file read, as resolved
  IncludeBudget includeBudget_;  // spent by this file's includes when it was read on its own
};
