/*
 * Resolves game paths before they reach the platform's file calls and turns success or failure of
 * writes into result codes. Output goes either through an open handle, piece by piece, or in one
 * call that replaces the whole file.
 */
#include "platform/file_functions.h"

std::optional<std::vector<char>> ReadWholeFile(std::string_view path, uint64_t maximum) {
  // The size cap applies to the file itself: one of 300 MB gives nothing even when `maximum` is
  // 10.
  return platform::ReadFileBytes(platform::ResolvePath(path), kMaxWholeFileBytes, maximum);
}

ResultCode WriteFilePieces(platform::FileHandle handle, std::initializer_list<WritePiece> pieces) {
  if (handle == platform::kInvalidFile) return kResultFail;
  for (const WritePiece& piece : pieces) {
    if (!piece.data || piece.length == 0) continue;
    // Pieces written before a failure stay in the file.
    if (!platform::WriteToFile(handle, piece.data, piece.length)) return kResultFail;
  }
  return kResultOk;
}

ResultCode CloseFileHandle(platform::FileHandle handle) {
  if (handle == platform::kInvalidFile) return kResultFail;
  platform::CloseFile(handle);
  return kResultOk;
}

ResultCode WriteWholeFile(std::string_view path, std::initializer_list<WritePiece> pieces) {
  std::string bytes;
  for (const WritePiece& piece : pieces)
    if (piece.data && piece.length) bytes.append(static_cast<const char*>(piece.data), piece.length);
  return platform::WriteFileAtomically(platform::ResolvePath(path), bytes) ? kResultOk : kResultFail;
}

platform::FileHandle OpenFileForAppend(std::string_view path, bool append) {
  return platform::OpenForWriting(platform::ResolvePath(path), append);
}
