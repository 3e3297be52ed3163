#pragma once
// The settings store that stands in for the registry: named keys holding typed values (text or
// 32-bit number). Each key is kept as one file: the machine-wide file is read only, the user's file
// is read and written (atomically: a temporary file, then a rename). Value names are matched
// ignoring ASCII case, as the registry does.
//
// The file is text, one value per line after the header line "VTSETTINGS 1":
//   text "Language File" "LOCALEN"
//   number "Gamerezx" 1024
// Names and texts are quoted; inside the quotes '"' and '\' are escaped with '\', and bytes below
// 0x20, 0x7F and bytes from 0x80 up are written as \xHH, so every byte survives. Blank lines and
// lines starting with '#' are ignored. Values are read one line at a time: a line that cannot be
// read (an unknown line, a bad escape, a number past 32 bits, a name given again) is skipped with a
// trace and the others load. A file without the header line is not a settings file and is not read.
// Before a key writes over a file it could not read whole, it keeps that file beside it with the
// suffix ".bad", so nothing the user wrote is lost.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class SettingsKey {
 public:
  using Value = std::variant<std::string, uint32_t>;

  // Opens the key stored at `file`. False when the file does not exist, cannot be read or has no
  // header line: the key then holds nothing.
  bool Open(const std::filesystem::path& file);
  // Opens the key for writing, creating an empty one when the file does not exist or cannot be
  // read (the next Flush then replaces it, keeping the old file as ".bad").
  bool Create(const std::filesystem::path& file);
  // True when the file was there but not every line of it could be read.
  bool Damaged() const { return damaged_; }
  bool IsOpen() const { return open_; }
  void Close();  // drops the values, does not write

  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<uint32_t> ReadNumber(std::string_view name) const;
  void WriteText(std::string_view name, std::string_view value);
  void WriteNumber(std::string_view name, uint32_t value);

  // Writes the key back to its file, first keeping a damaged one as "<file>.bad". False on failure.
  bool Flush();

  // The file that holds the key of a registry path such as "Software\\Quenmoor\\Vantrell Kelvane"
  // under a settings folder.
  // Each component of the key path is a folder ("." and ".." are dropped), the last one a file
  // ending in ".settings"; existing folders are matched ignoring case.
  static std::filesystem::path FileFor(const std::filesystem::path& folder, std::string_view keyPath);

 private:
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // Takes every readable value of the text; false without the header line.
  bool Parse(std::string_view text);
  bool ParseLine(std::string_view line);
  std::string Serialize() const;

  std::filesystem::path file_;
  std::map<std::string, Value, NameLess> values_;
  bool open_ = false;
  bool damaged_ = false;
};

}  // namespace platform
