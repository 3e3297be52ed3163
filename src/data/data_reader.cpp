#include "data/data_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/table_file.h"
#include "platform/debug_trace.h"
#include "platform/files.h"
#include "platform/float_text.h"

namespace {

constexpr uint64_t kMaxDataFileBytes = 256ull * 1024 * 1024;
// Long chains of different files stop here; a file that includes itself is refused at once.
constexpr int32_t kMaxIncludeDepth = 8;

// Character classes, one bit each; the terminating NUL belongs to every stop set.
enum : uint8_t {
  kLineBreak = 1,    // CR LF
  kBlank = 2,        // space TAB
  kWordStop = 4,     // ends a field in word mode: , ; CR LF space TAB =
  kTextStop = 8,     // ends a field in text mode: , CR LF
  kFieldBlank = 16,  // passed after a field: space TAB =
};

struct CharClasses {
  uint8_t bits[256] = {};
  constexpr CharClasses() {
    bits[0] = kWordStop | kTextStop;
    bits[static_cast<unsigned char>('\r')] = kLineBreak | kWordStop | kTextStop;
    bits[static_cast<unsigned char>('\n')] = kLineBreak | kWordStop | kTextStop;
    bits[static_cast<unsigned char>(' ')] = kBlank | kWordStop | kFieldBlank;
    bits[static_cast<unsigned char>('\t')] = kBlank | kWordStop | kFieldBlank;
    bits[static_cast<unsigned char>('=')] = kWordStop | kFieldBlank;
    bits[static_cast<unsigned char>(',')] = kWordStop | kTextStop;
    bits[static_cast<unsigned char>(';')] = kWordStop;
  }
};
constexpr CharClasses kClasses;

bool Is(char c, uint8_t classBits) { return (kClasses.bits[static_cast<unsigned char>(c)] & classBits) != 0; }
bool IsLineBreak(char c) { return Is(c, kLineBreak); }
bool IsBlank(char c) { return Is(c, kBlank); }
uint8_t StopClass(bool wordMode) { return wordMode ? kWordStop : kTextStop; }
bool IsComment(const char* at) { return at[0] == '/' && at[1] == '/'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field holds no value when the cursor is missing or stands on the end, a line break or a "/".
bool NoValueAt(const char* at) { return !at || *at == '\0' || IsLineBreak(*at) || *at == '/'; }

const char* SkipBlanks(const char* at) {
  while (IsBlank(*at)) ++at;
  return at;
}

// A decimal integer with an optional sign, as strtol reads it on a 32-bit system: it stops at the
// first character that is not part of the number and saturates at the limits of the type.
int32_t ParseDecimal(const char* at, const char** end) {
  const char* p = SkipBlanks(at);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!IsDigit(*p)) {
    *end = at;
    return 0;
  }
  int64_t magnitude = 0;
  for (; IsDigit(*p); ++p) {
    if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (*p - '0');
  }
  *end = p;
  if (negative) return magnitude > int64_t{INT32_MAX} + 1 ? INT32_MIN : static_cast<int32_t>(-magnitude);
  return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// An unsigned number as strtoul reads it on a 32-bit system with base 0: "0x" hexadecimal, a
// leading "0" octal, else decimal; a minus sign negates modulo 2^32; an overflow gives 0xFFFFFFFF.
uint32_t ParseUnsigned(const char* at, const char** end) {
  const char* p = SkipBlanks(at);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  if (DigitValue(*p) >= base) {
    *end = at;
    return 0;
  }
  uint64_t value = 0;
  bool overflow = false;
  for (; DigitValue(*p) < base; ++p) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(*p));
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;
    }
  }
  *end = p;
  if (overflow) return UINT32_MAX;
  return negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(value)) : static_cast<uint32_t>(value);
}

}  // namespace

ResultCode CDataReader::OpenFile(const char* name, const char* dir, const char* ext) {
  Free();
  name_.clear();
  dir_.clear();
  ext_.clear();
  notFound = 0;
  endOfData = 0;
  atSection = 0;
  const std::string folder = dir ? dir : "INI\\";
  const std::string extension = ext ? ext : ".INI";
  const std::string fileName = name ? name : "";
  const std::filesystem::path file = platform::ResolvePath(folder + fileName + extension);
  std::optional<std::vector<char>> bytes = platform::ReadFileBytes(file, kMaxDataFileBytes);
  if (!bytes) return kResultFail;

  // Written files end with CR LF NUL; the NUL becomes the terminator. A file without it (written by
  // hand) keeps its last byte and gets a terminator of its own.
  length = static_cast<uint32_t>(bytes->size());
  conditionMask = 0;
  includer = nullptr;
  includeBudget_ = {};
  if (bytes->back() != '\0') bytes->push_back('\0');
  buffer_ = std::move(*bytes);
  cursor = buffer_.data();
  name_ = fileName;
  dir_ = folder;
  ext_ = extension;
  file_ = file;
  return kResultOk;
}

void CDataReader::OpenText(std::string_view text) {
  Free();
  buffer_.reserve(text.size() + 1);
  buffer_.assign(text.begin(), text.end());
  buffer_.push_back('\0');
  length = static_cast<uint32_t>(buffer_.size());
  conditionMask = 0;
  includer = nullptr;
  includeBudget_ = {};
  notFound = 0;
  endOfData = 0;
  atSection = 0;
  cursor = buffer_.data();
  name_.clear();
  dir_.clear();
  ext_.clear();
  file_.clear();
}

void CDataReader::Free() {
  std::vector<char>().swap(buffer_);
  cursor = nullptr;
  length = 0;
}

template <typename Value, typename Parse>
Value CDataReader::ReadNumber(Value def, Parse parse) {
  const char* at = cursor;
  if (NoValueAt(at)) return def;
  if (*at == ',' || *at == ';') {
    SkipField(false);
    return def;
  }
  const char* end = at;
  const Value value = parse(at, &end);
  // The number holds no stop character, quote or comment, so skipping from its end passes the same
  // field as skipping from its start.
  cursor = end;
  SkipField(false);
  return value;
}

int32_t CDataReader::ReadInt(int32_t def) { return ReadNumber(def, ParseDecimal); }

uint8_t CDataReader::ReadByte(int32_t def) { return static_cast<uint8_t>(ReadInt(def)); }

uint32_t CDataReader::ReadUnsigned(uint32_t def) { return ReadNumber(def, ParseUnsigned); }

float CDataReader::ReadFloat(float def) {
  return ReadNumber(def, [this](const char* at, const char** end) {
    // Blanks are skipped here: the parser would also pass line breaks.
    const char* start = SkipBlanks(at);
    if (*start == '\0' || IsLineBreak(*start)) {
      *end = at;
      return 0.0f;
    }
    const char* textEnd = buffer_.data() + buffer_.size() - 1;
    size_t consumed = 0;
    const float value = platform::ParseFloat(std::string_view(start, static_cast<size_t>(textEnd - start)), &consumed);
    *end = consumed ? start + consumed : at;
    return value;
  });
}

int32_t CDataReader::ReadBool(int32_t def) {
  return ReadNumber(def, [](const char* at, const char** end) -> int32_t {
    const char first = *SkipBlanks(at);
    const int32_t value = ParseDecimal(at, end);
    return value != 0 || first == 'T' || first == 't' || first == 'Y' || first == 'y' ? 1 : 0;
  });
}

std::optional<std::string> CDataReader::ReadString(const char* def, bool wordMode) {
  const char* at = cursor;
  if (NoValueAt(at)) return def ? std::optional<std::string>(def) : std::nullopt;
  if (*at == ',' || *at == ';') {
    std::optional<std::string> value = def ? std::optional<std::string>(def) : std::nullopt;
    SkipField(wordMode);
    return value;
  }

  const char* begin = at;
  const char* end = at;
  bool keepTrailingBlanks = false;
  if (*at == '"') {
    // No escapes: the value ends at the next quote, or unterminated at the line end.
    begin = end = at + 1;
    while (*end != '\0' && *end != '"' && !IsLineBreak(*end)) ++end;
    keepTrailingBlanks = *end == '"';
  } else {
    const uint8_t stops = StopClass(wordMode);
    while (!Is(*end, stops) && !IsComment(end)) ++end;
    keepTrailingBlanks = *end == ',';
    // No form of the format holds a double quote inside a text (there is no escape, and the field
    // skip takes the quote as the start of a quoted run), so no writer could give it back: the
    // field is refused as an empty one.
    if (std::find(begin, end, '"') != end) {
      DebugTrace("data file text %.*s holds a double quote: read as no text\n", static_cast<int>(end - begin), begin);
      std::optional<std::string> value = def ? std::optional<std::string>(def) : std::nullopt;
      SkipField(wordMode);
      return value;
    }
  }
  if (!keepTrailingBlanks) {
    while (end > begin && IsBlank(end[-1])) --end;
  }
  std::string value(begin, end);
  SkipField(wordMode);
  return value;
}

void CDataReader::SkipField(bool wordMode) {
  if (!cursor) return;
  const uint8_t stops = StopClass(wordMode);
  const char* at = cursor;
  while (!Is(*at, stops) && !IsComment(at)) {
    if (*at == '"') {
      ++at;
      while (*at != '\0' && *at != '"' && !IsLineBreak(*at)) ++at;
      if (*at == '"') ++at;
    } else {
      ++at;
    }
  }
  if (*at == ',' || *at == ';') ++at;
  while (Is(*at, kFieldBlank)) ++at;
  cursor = at;
  if (*at == '\0') endOfData = 1;
}

void CDataReader::NextLine(bool raw) {
  if (!cursor) return;
  for (;;) {
    const char* at = cursor;
    while (*at != '\0' && !IsLineBreak(*at)) ++at;
    if (*at == '\r') ++at;
    if (*at == '\n') ++at;
    at = SkipBlanks(at);
    cursor = at;
    endOfData = 0;
    atSection = 0;
    if (*at == '\0') {
      endOfData = 1;
      atSection = 1;
      return;
    }
    if (raw) return;
    if (at[0] == '&' && at[1] == '&') {
      atSection = 1;
      return;
    }
    if (at[0] != '#') return;
    // A directive line runs and the reader goes on to the next line.
    cursor = at + 1;
    if (std::optional<std::string> word = ReadString(nullptr, true)) RunDirective(*word);
  }
}

const char* CDataReader::FindKey(const char* key, bool fromCursor, bool byLine, bool raw) {
  notFound = 0;
  endOfData = 0;
  if (buffer_.empty()) {
    notFound = 1;
    endOfData = 1;
    return nullptr;
  }
  if (!fromCursor || !cursor) cursor = buffer_.data();
  const size_t keyLength = std::strlen(key);
  for (;;) {
    if (*cursor == '\0') {
      notFound = 1;
      endOfData = 1;
      return nullptr;
    }
    if (IsLineBreak(*cursor) || IsComment(cursor)) {
      NextLine(raw);
    } else if (IsBlank(*cursor)) {
      ++cursor;
    } else if (std::strncmp(cursor, key, keyLength) == 0) {
      break;
    } else if (byLine) {
      NextLine(raw);
    } else {
      SkipField(true);
    }
  }
  // The value follows after blanks and "=", or after one separator: "key = 5", "key 5", "key,5".
  cursor += keyLength;
  while (Is(*cursor, kFieldBlank)) ++cursor;
  if (*cursor == ',' || *cursor == ';') {
    ++cursor;
    while (Is(*cursor, kFieldBlank)) ++cursor;
  }
  if (*cursor == '\0') endOfData = 1;
  return cursor;
}

std::optional<std::string> CDataReader::FindSection() {
  if (!FindKey("&&", true, true, false)) return std::nullopt;
  return ReadString(nullptr, true);
}

void CDataReader::RunDirective(std::string_view word) {
  if (word == "include") {
    RunInclude();
  } else if (word == "ifset") {
    const uint32_t mask = ReadUnsigned(0);
    // No nesting: the first "#endifset" line ends the skip.
    if ((conditionMask & mask) == 0) FindKey("#endifset", true, true, true);
  } else if (word == "set") {
    conditionMask |= ReadUnsigned(0);
  } else if (word == "reset") {
    conditionMask &= ~ReadUnsigned(0);
  }
}

// "include" name [folder] [localized]: reads another file section by section on its own; the name
// carries its own extension. A missing file is passed over.
void CDataReader::RunInclude() {
  const std::optional<std::string> fileName = ReadString(nullptr, true);
  const std::optional<std::string> folderArgument = ReadString(nullptr, true);
  const bool localized = ReadBool(0) != 0;
  if (!fileName || fileName->empty()) return;
  std::string folder = folderArgument ? *folderArgument : dir_;
  if (localized) folder = LocalizedFolder(folder);
  IncludeBudget& budget = includer != nullptr ? *includer->budget : includeBudget_;
  const IncludeChain open{file_, includer, &budget};
  // Without this a file of n lines that include it would be read n^8 times.
  const std::filesystem::path path = platform::ResolvePath(folder + *fileName);
  if (open.Holds(path)) {
    DebugTrace("include of %s%s skipped: the file is already being read\n", folder.c_str(), fileName->c_str());
    return;
  }
  if (open.Depth() >= kMaxIncludeDepth) {
    DebugTrace("include of %s%s skipped: files nested more than %d deep\n", folder.c_str(), fileName->c_str(),
               kMaxIncludeDepth);
    return;
  }
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return;  // missing, or not a file: passed over as the reader would pass it
  if (budget.files == 0 || size > budget.bytes) {
    DebugTrace("include of %s%s skipped: one read takes in at most %d included files of %llu bytes together\n",
               folder.c_str(), fileName->c_str(), IncludeBudget::kMaxFiles,
               static_cast<unsigned long long>(IncludeBudget::kMaxBytes));
    return;
  }
  --budget.files;
  budget.bytes -= size;
  OpenDataFileAndRead(fileName->c_str(), folder.c_str(), "", 0, 0, &open, sections);
}

int32_t IncludeChain::Depth() const {
  int32_t depth = 0;
  for (const IncludeChain* file = includer; file; file = file->includer) ++depth;
  return depth;
}

bool IncludeChain::Holds(const std::filesystem::path& path) const {
  for (const IncludeChain* open = this; open; open = open->includer) {
    std::error_code error;
    if (!open->file.empty() && std::filesystem::equivalent(open->file, path, error)) return true;
  }
  return false;
}
