/*
 * Builds data-file text in one string and, for a file, sends it to disk in blocks. Create or
 * CreateText must come first; the Write methods then pass their text through Put, which flushes
 * full blocks in file mode only. A failed write is remembered, not reported at once, so Close
 * gives the verdict for the whole file. Until Close renames the temporary file, the target is
 * untouched.
 */
#include "data/data_writer.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/debug_trace.h"
#include "platform/float_text.h"

namespace {

// Output is gathered and written to the file in blocks of this size.
constexpr size_t kWriteBlock = 64 * 1024;

// The view points into the caller's buffer, which must outlive it. 24 characters hold any 32-bit
// value in base 10 or 16, so the conversion cannot run out of room.
template <typename Integer>
std::string_view IntegerText(char (&buffer)[24], Integer value, int base = 10) {
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
  return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

// The reader passes blanks and "=" before a field, takes a quote as the start of a quoted field, a
// separator or "/" as an empty one, and "#" or "&" at a line's start as a directive or a section.
bool StartsUnquotedField(char first) { return std::string_view(" \t=\",;/#&").find(first) == std::string_view::npos; }

}  // namespace

TextForm WrittenTextForm(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; a plain literal would stop before it.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return TextForm::kNone;
  const size_t quotes = static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
  // An empty text leaves here as quoted, so front() below always has a character to read.
  if (quotes == 0) return TextForm::kQuoted;
  // For example, say "hi" has two quotes and no comma and goes out as it stands, while 5" gun has
  // one quote and is refused.
  const bool asItStands = StartsUnquotedField(text.front()) && text.find(',') == std::string_view::npos &&
                          text.find("//") == std::string_view::npos && quotes % 2 == 0;
  return asItStands ? TextForm::kUnquoted : TextForm::kNone;
}

CDataWriter::~CDataWriter() { Discard(); }

// The three parts are joined without adding a separator, so dir must end in one: name A alone
// gives INI\A.INI, written first as INI\A.INI.tmp. toFile_ is set before the open, so that after a
// failure Put still flushes, and thereby drops, what is written.
ResultCode CDataWriter::Create(const char* name, const char* dir, const char* ext) {
  Discard();
  std::string path = dir ? dir : "INI\\";
  path += name ? name : "";
  path += ext ? ext : ".INI";
  target_ = platform::ResolvePath(path);
  temporary_ = target_;
  temporary_ += ".tmp";
  toFile_ = true;
  failed_ = false;
  file_ = platform::OpenForWriting(temporary_, false);
  if (file_ == platform::kInvalidFile) {
    failed_ = true;
    return kResultFail;
  }
  return kResultOk;
}

void CDataWriter::CreateText() {
  Discard();
  toFile_ = false;
  failed_ = false;
}

// The order matters: the last block is written, the file flushed and closed, and only then renamed
// over the target. CloseFile runs even after a failed write, so the handle is released before the
// temporary file is removed.
ResultCode CDataWriter::Close() {
  if (!toFile_) return kResultOk;
  Put(std::string_view("\r\n\0", 3));
  FlushToFile();
  toFile_ = false;
  if (file_ == platform::kInvalidFile) return kResultFail;
  const bool written = !failed_ && platform::FlushFile(file_);
  const bool closed = platform::CloseFile(file_);
  file_ = platform::kInvalidFile;
  std::error_code error;
  if (written && closed) {
    std::filesystem::rename(temporary_, target_, error);
    if (!error) return kResultOk;
  }
  std::filesystem::remove(temporary_, error);
  return kResultFail;
}

// After Close the handle is already invalid, so the destructor's call leaves the finished file
// alone. Starting a new output also clears an earlier in-memory text.
void CDataWriter::Discard() {
  if (file_ != platform::kInvalidFile) {
    platform::CloseFile(file_);
    file_ = platform::kInvalidFile;
    std::error_code error;
    std::filesystem::remove(temporary_, error);
  }
  out_.clear();
  toFile_ = false;
}

void CDataWriter::Put(std::string_view text) {
  out_ += text;
  // An in-memory text is not flushed at any size, so Text() returns it whole.
  if (toFile_ && out_.size() >= kWriteBlock) FlushToFile();
}

// The buffer is emptied even when the write fails, which keeps it from growing; failed_ stays set
// until the next Create or CreateText.
void CDataWriter::FlushToFile() {
  if (out_.empty()) return;
  if (file_ == platform::kInvalidFile || !platform::WriteToFile(file_, out_.data(), out_.size())) failed_ = true;
  out_.clear();
}

void CDataWriter::WriteInt(int32_t value) {
  char buffer[24];
  Put(IntegerText(buffer, value));
  Put(", ");
}

void CDataWriter::WriteByte(uint8_t value) {
  char buffer[24];
  Put(IntegerText(buffer, static_cast<unsigned>(value)));
  Put(", ");
}

void CDataWriter::WriteUnsigned(uint32_t value, bool hex) {
  char buffer[24];
  if (!hex) {
    Put(IntegerText(buffer, value));
  } else {
    std::string_view digits = IntegerText(buffer, value, 16);
    // std::to_chars gives lower-case digits. They are raised in the buffer that the view shares,
    // so 255 comes out as 0xFF.
    for (size_t i = 0; i < digits.size(); ++i) {
      if (buffer[i] >= 'a' && buffer[i] <= 'f') buffer[i] = static_cast<char>(buffer[i] - 'a' + 'A');
    }
    Put("0x");
    Put(digits);
  }
  Put(", ");
}

void CDataWriter::WriteFloat(float value) {
  Put(platform::FormatFixed(value, 6));
  Put(", ");
}

void CDataWriter::WriteBool(int32_t value) { Put(value != 0 ? "1, " : "0, "); }

// A null text leaves the field empty, with the separator alone, while an empty text is written as
// a pair of quotes.
bool CDataWriter::WriteString(const char* text) {
  if (!text) {
    Put(", ");
    return true;
  }
  return WriteString(std::string_view(text));
}

bool CDataWriter::WriteString(std::string_view text) {
  switch (WrittenTextForm(text)) {
    case TextForm::kQuoted:
      Put("\"");
      Put(text);
      Put("\", ");
      return true;
    case TextForm::kUnquoted:
      Put(text);
      Put(", ");
      return true;
    case TextForm::kNone:
      break;
  }
  DebugTrace("data file text \"%.*s\" has no form that reads back as itself: written as no text\n",
             static_cast<int>(text.size()), text.data());
  // The separator is still written, so the fields that follow keep their positions.
  Put(", ");
  return false;
}

void CDataWriter::WriteKey(const char* key) {
  Put(key ? key : "");
  Put("\t");
}

void CDataWriter::WriteSectionHeader(const char* name, int32_t number) {
  Put(name ? name : "");
  Put("\t");
  WriteInt(number);
  EndLine();
}

void CDataWriter::EndLine() { Put("\r\n"); }
