#pragma once
// Files and paths. Game paths are written with "\\" separators and mixed case ("GRAPHICS\\UBITS.PNG",
// "Graphics\\People\\pic1.png"); ResolvePath turns them into a real path on this machine.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns "\\" into "/" and matches every existing component case-insensitively, starting from `base`
// (the current folder when empty) unless the path is absolute. Components that do not exist yet keep
// the spelling given, so the result can also name a file about to be created. A component that is
// not UTF-8 is taken as Windows-1252 game text and converted; "." and empty components are dropped,
// ".." steps up. With an empty `base` a relative game path stays relative to the current folder.
std::filesystem::path ResolvePath(std::string_view gamePath, const std::filesystem::path& base = {});

// Reads a whole file. Returns nothing for a missing, unreadable or empty file or one larger than
// maxBytes; when `limit` is not 0 only the first `limit` bytes are read.
std::optional<std::vector<char>> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes,
                                               uint64_t limit = 0);

// Writes a whole file atomically: a temporary file beside it, then a rename. False on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates a folder and its parents; an existing folder is not an error. False on failure.
bool CreateFolders(const std::filesystem::path& path);

// Open file handles with Windows-like semantics for the file functions of the platform object.
using FileHandle = int;  // -1 = invalid
inline constexpr FileHandle kInvalidFile = -1;
FileHandle OpenForWriting(const std::filesystem::path& path, bool append);  // create or truncate
bool WriteToFile(FileHandle handle, const void* data, size_t length);
bool FlushFile(FileHandle handle);
bool CloseFile(FileHandle handle);

// The names of the entries of a folder that match a Windows-style pattern ("*" and "?",
// case-insensitive; "*.*" and a trailing ".*" also match names without an extension), files only,
// sorted, as Windows-1252 game text.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern);

}  // namespace platform
