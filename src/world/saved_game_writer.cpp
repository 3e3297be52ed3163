/*
 * Packs and writes a taken game on a background thread, with lock_ guarding the thread handle so
 * that each start first joins the previous write.
 */
#include "world/saved_game_writer.h"

#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files.h"

void SavedGameWriter::Write(Job& job) {
  std::vector<uint8_t> file;
  bool written = PackSavedGame(job.image, lzo_, file) == kResultOk;
  job.image = {};  // the taken game is not needed beside its file
  if (written) {
    platform::CreateFolders(job.path.parent_path());
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    written = platform::WriteFileAtomically(job.path, bytes);
  }
  if (job.done) job.done(written);
}

void SavedGameWriter::Start(SavedGameImage image, std::filesystem::path path, Done done) {
  // Shared, so that the job is still at hand for the fallback below when the thread cannot be
  // created. That fallback runs `done` with lock_ held, so `done` must call neither Start nor
  // Finish.
  const auto job = std::make_shared<Job>(Job{std::move(image), std::move(path), std::move(done)});
  std::lock_guard<std::mutex> hold(lock_);
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread([this, job] { Write(*job); });
  } catch (const std::system_error&) {
    Write(*job);
  }
}

void SavedGameWriter::Finish() {
  std::lock_guard<std::mutex> hold(lock_);
  if (thread_.joinable()) thread_.join();
}
