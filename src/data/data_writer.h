#pragma once
// The writer of the text data-file format: section header lines, keyed lines and value lists that
// CDataReader reads back as written. Every value is followed by ", "; texts are quoted. A file is
// written beside its target and replaces it only when it was written whole; it ends with CR LF NUL.
// The writer can also build an in-memory text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/result_codes.h"

// How the writer puts a text so that the reader gives it back as itself, the fields after it where
// they were. The format has no escape: a text is quoted unless it holds a double quote; one that
// does is written as it stands where the reader takes it so (no separator, line break or comment in
// it, no start that would make it a quoted, empty or skipped field or a directive, and its quotes in
// pairs, so that the field skip's quoted runs close inside it); CR, LF and NUL end every field.
enum class TextForm { kQuoted, kUnquoted, kNone };
TextForm WrittenTextForm(std::string_view text);

class CDataWriter {
 public:
  CDataWriter() = default;
  CDataWriter(const CDataWriter&) = delete;
  CDataWriter& operator=(const CDataWriter&) = delete;
  // A file that was not closed is discarded: its target keeps its old contents.
  ~CDataWriter();

  // Starts the file folder + name + extension (folder "INI\\" and extension ".INI" when null).
  // 0, or kResultFail when it cannot be created (every later write is then dropped).
  ResultCode Create(const char* name, const char* dir = nullptr, const char* ext = nullptr);
  // Starts an in-memory text instead of a file.
  void CreateText();
  // Ends the file with CR LF NUL and puts it in place of its target. 0, or kResultFail when
  // anything could not be written (the target is then left as it was). Nothing for a text.
  ResultCode Close();
  // The in-memory text written so far.
  const std::string& Text() const { return out_; }

  void WriteInt(int32_t value);                    // "%d, "
  void WriteByte(uint8_t value);                   // "%d, "
  void WriteUnsigned(uint32_t value, bool hex);    // "0x%X, " or "%u, "
  void WriteFloat(float value);                    // six decimals, ", "
  void WriteBool(int32_t value);                   // "1, " or "0, "
  // "\"text\", " (or "text, " for a text holding double quotes, see TextForm), or ", " for a null
  // text. A text that no form gives back is refused: traced and written as a null text.
  bool WriteString(const char* text);
  bool WriteString(std::string_view text);
  void WriteKey(const char* key);                             // "key\t"
  void WriteSectionHeader(const char* name, int32_t number);  // "&&NAME\tn, " CR LF; name with its "&&"
  void EndLine();                                             // CR LF

 private:
  void Put(std::string_view text);
  void FlushToFile();
  void Discard();

  std::string out_;  // the text, or what is not yet written to the file
  platform::FileHandle file_ = platform::kInvalidFile;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool toFile_ = false;
  bool failed_ = false;
};
