#pragma once
// The platform object's file functions: whole-file reads and writes and the log's append handle.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result_codes.h"

// The largest file that is read whole.
inline constexpr uint64_t kMaxWholeFileBytes = 256ull * 1024 * 1024;

// One piece of a write: bytes and their length; an empty piece is skipped.
struct WritePiece {
  const void* data;
  size_t length;
};

// Reads a game path whole (or its first `maximum` bytes when given). Nothing for a missing, empty or
// over-large file.
std::optional<std::vector<char>> ReadWholeFile(std::string_view path, uint64_t maximum = 0);

// Writes the pieces to an open file. kResultFail for an invalid handle.
ResultCode WriteFilePieces(platform::FileHandle handle, std::initializer_list<WritePiece> pieces);
ResultCode CloseFileHandle(platform::FileHandle handle);
// Creates (or replaces) the file with the pieces; kResultFail when it cannot be written.
ResultCode WriteWholeFile(std::string_view path, std::initializer_list<WritePiece> pieces);
// Opens for writing: with append, opens or creates and moves to the end; else creates anew.
platform::FileHandle OpenFileForAppend(std::string_view path, bool append);
