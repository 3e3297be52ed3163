/*
 * Keeps a key's values in a sorted map and converts between that map and quoted, line-based text.
 * Open reads the file and passes it to Parse, which gives each line after the header to ParseLine;
 * the helpers there cut what they have read off the front of the line. Writing a value changes the
 * map only, and Flush turns the map back into text. The damaged flag joins both ends: reading sets
 * it, and Flush then copies the old file aside before replacing it.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <charconv>

#include "platform/debug_output.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kHeader = "VTSETTINGS 1";
constexpr std::string_view kExtension = ".settings";
constexpr uint64_t kMaxFileBytes = 16u << 20;
constexpr char kHexDigits[] = "0123456789ABCDEF";

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    // Plain char may be signed; without the cast a byte such as 0xE9 could be negative, fail the
    // range test and index kHexDigits below its start.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted, escaped text at the start of `line` and removes it from there.
bool TakeQuoted(std::string_view& line, std::string& out) {
  if (line.empty() || line.front() != '"') return false;
  out.clear();
  size_t i = 1;
  while (i < line.size() && line[i] != '"') {
    if (line[i] != '\\') {
      out += line[i++];
      continue;
    }
    if (i + 1 >= line.size()) return false;
    const char kind = line[i + 1];
    if (kind == '"' || kind == '\\') {
      out += kind;
      i += 2;
    } else if (kind == 'x' && i + 3 < line.size() && HexValue(line[i + 2]) >= 0 && HexValue(line[i + 3]) >= 0) {
      // For \x41 this gives 4 * 16 + 1 = 65, the letter A.
      out += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3]));
      i += 4;
    } else {
      return false;
    }
  }
  if (i >= line.size()) return false;  // no closing quote
  line.remove_prefix(i + 1);
  return true;
}

// Leaves the line untouched when the word does not match, so ParseLine can try the next kind.
bool TakeWord(std::string_view& line, std::string_view word) {
  if (line.substr(0, word.size()) != word) return false;
  line.remove_prefix(word.size());
  return true;
}

bool ParseNumber(std::string_view text, uint32_t& value) {
  // Ten digits are enough for 4294967295. A larger ten-digit number such as 4294967296 passes here
  // and is turned down by from_chars, which reports it out of range.
  if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool SettingsKey::NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned bytes, so that the order, and with it the order of lines in the file,
    // does not depend on whether char is signed.
    return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
  });
}

bool SettingsKey::Open(const fs::path& file) {
  Close();
  std::error_code error;
  const bool exists = fs::exists(file, error);
  // Set before parsing because Parse names the file in its traces.
  file_ = file;
  const auto bytes = ReadFileBytes(file, kMaxFileBytes);
  if (!bytes || !Parse(std::string_view(bytes->data(), bytes->size()))) {
    values_.clear();
    file_.clear();
    // Outlives the failed open on purpose: Create goes on from here, and its Flush must know that
    // an unreadable file is there to be kept. A missing file leaves nothing to keep.
    damaged_ = exists;
    if (exists) WriteDebugOutput("VT: settings file " + file.string() + " cannot be read\n");
    return false;
  }
  open_ = true;
  return true;
}

bool SettingsKey::Create(const fs::path& file) {
  if (!Open(file)) {
    file_ = file;
    open_ = true;
  }
  return true;
}

void SettingsKey::Close() {
  values_.clear();
  file_.clear();
  open_ = false;
  damaged_ = false;
}

std::optional<std::string> SettingsKey::ReadText(std::string_view name) const {
  const auto found = values_.find(name);
  // A value of the other type counts as absent; nothing is converted.
  if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
  return std::get<std::string>(found->second);
}

std::optional<uint32_t> SettingsKey::ReadNumber(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end() || !std::holds_alternative<uint32_t>(found->second)) return std::nullopt;
  return std::get<uint32_t>(found->second);
}

void SettingsKey::WriteText(std::string_view name, std::string_view value) {
  const auto found = values_.find(name);
  if (found != values_.end()) {
    // Only the value changes: the name keeps the spelling it was first stored with, while the type
    // may turn from number to text.
    found->second = std::string(value);
  } else {
    values_.emplace(std::string(name), std::string(value));
  }
}

void SettingsKey::WriteNumber(std::string_view name, uint32_t value) {
  const auto found = values_.find(name);
  if (found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(name), value);
  }
}

bool SettingsKey::Flush() {
  if (!open_) return false;
  if (damaged_) {
    fs::path kept = file_;
    kept += ".bad";
    std::error_code error;
    // When no copy can be made, the flush stops before the original is touched, and the flag stays
    // set so that the next one tries again.
    fs::copy_file(file_, kept, fs::copy_options::overwrite_existing, error);
    if (error) {
      WriteDebugOutput("VT: settings file " + file_.string() + " kept as it is: no copy could be made\n");
      return false;
    }
    // Cleared once the copy exists; otherwise the next Flush would overwrite the kept file with
    // the one written below.
    damaged_ = false;
  }
  return CreateFolders(file_.parent_path()) && WriteFileAtomically(file_, Serialize());
}

// Dropped components are skipped, not resolved: "One\..\A/B" gives "One\A_B.settings", still below
// One. A slash becomes '_' so that it cannot split a component into two folders. A path with no
// usable component gives "Default.settings".
fs::path SettingsKey::FileFor(const fs::path& folder, std::string_view keyPath) {
  std::string relative;
  size_t start = 0;
  while (start <= keyPath.size()) {
    size_t end = keyPath.find('\\', start);
    if (end == std::string_view::npos) end = keyPath.size();
    std::string component(keyPath.substr(start, end - start));
    start = end + 1;
    if (component.empty() || component == "." || component == "..") continue;
    std::replace(component.begin(), component.end(), '/', '_');
    if (!relative.empty()) relative += '\\';
    relative += component;
  }
  if (relative.empty()) relative = "Default";
  return ResolvePath(relative + std::string(kExtension), folder);
}

bool SettingsKey::Parse(std::string_view text) {
  size_t start = 0;
  bool sawHeader = false;
  for (int lineNumber = 1; start < text.size(); ++lineNumber) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!sawHeader) {
      // The header must be the very first line; not even a blank or '#' line may come before it.
      if (line != kHeader) return false;
      sawHeader = true;
      continue;
    }
    if (line.empty() || line.front() == '#' || ParseLine(line)) continue;
    // A skipped line does not fail the parse, but marks the key so that Flush keeps the original
    // file.
    damaged_ = true;
    WriteDebugOutput("VT: settings file " + file_.string() + " line " + std::to_string(lineNumber) +
                     " cannot be read: skipped\n");
  }
  return sawHeader;
}

bool SettingsKey::ParseLine(std::string_view line) {
  std::string name;
  Value value;
  if (TakeWord(line, "text ")) {
    std::string textValue;
    if (!TakeQuoted(line, name) || !TakeWord(line, " ") || !TakeQuoted(line, textValue) || !line.empty()) return false;
    value = std::move(textValue);
  } else if (TakeWord(line, "number ")) {
    uint32_t number = 0;
    // ParseNumber gets the whole rest of the line, so anything after the digits, even a space,
    // makes the line bad.
    if (!TakeQuoted(line, name) || !TakeWord(line, " ") || !ParseNumber(line, number)) return false;
    value = number;
  } else {
    return false;
  }
  return values_.emplace(std::move(name), std::move(value)).second;  // a name given again is a bad line
}

// Lines come out in the map's order, by name ignoring case, not in the order they were read. Blank
// and '#' lines are not held in the map, so a Flush drops them from the file.
std::string SettingsKey::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [name, value] : values_) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      out += "text ";
      AppendQuoted(out, name);
      out += ' ';
      AppendQuoted(out, *text);
    } else {
      out += "number ";
      AppendQuoted(out, name);
      out += ' ';
      out += std::to_string(std::get<uint32_t>(value));
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform
