#pragma once
// The second half of a saved game written beside the running game: the simulation thread takes the
// game under its lock (CaptureSavedGame), and a thread of the writer compresses it and writes it to
// the disk (a temporary file, the flush, a rename) while the game goes on.
//
// One write at a time: a write starts only once the last has finished, so two writes of one file
// never overlap, and Finish waits for the write in flight. The simulation thread's end, a
// synchronous save, a load, a world reset and the world's destruction call it: no write is left
// behind or abandoned. The writer's thread takes no lock of the world.
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "world/lzo_buffers.h"
#include "world/saved_game.h"

class SavedGameWriter {
 public:
  // What follows the write, on the writer's thread: `written` is false when the file could not be
  // compressed or written (an older file of that name is then left whole).
  using Done = std::function<void(bool written)>;

  SavedGameWriter() = default;
  SavedGameWriter(const SavedGameWriter&) = delete;
  SavedGameWriter& operator=(const SavedGameWriter&) = delete;
  ~SavedGameWriter() { Finish(); }

  // Waits for the write in flight, then writes `image` to `path` (its folder made first) on a new
  // thread; on the calling thread when the system refuses a thread.
  void Start(SavedGameImage image, std::filesystem::path path, Done done);
  // Waits for the write in flight, if there is one.
  void Finish();

 private:
  struct Job {
    SavedGameImage image;
    std::filesystem::path path;
    Done done;
  };
  void Write(Job& job);

  // Held while a write is started or waited for: the only lock taken around the writer's thread,
  // which itself takes none of the world's.
  std::mutex lock_;
  std::thread thread_;
  LzoBuffers lzo_;  // the compressor's buffers, used by one write at a time
};
