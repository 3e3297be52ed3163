#pragma once
// A world's port that runs the session's simulation and AI threads for real, with quit events of its
// own, as the program's shell does (the background loader is the shell's and is only recorded). It
// records every call as RecordingGameShellPort does and refuses the start it is told to refuse.
// A session's start joins threads left from an earlier one before it clears the events.
// StopSessionThreads, and at the latest the destructor, sets the events and joins every thread: a
// test declares it after its world, so that the threads end before the world goes.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/manual_reset_event.h"
#include "support/recording_game_shell_port.h"

class ThreadingGameShellPort : public RecordingGameShellPort {
 public:
  ~ThreadingGameShellPort() override;

  void ResetSessionEvents() override;
  bool StartSimulationThread(std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  bool StartAiThread(int slot, std::function<void(platform::ManualResetEvent& quit)> procedure) override;
  void StopSessionThreads() override;

  // Threads started and not joined yet.
  int ThreadsAlive() const;
  // Threads whose procedure has returned.
  int ThreadsEnded() const;

 private:
  // Sets the quit events and joins every thread started.
  void JoinThreads();
  std::thread Run(std::function<void(platform::ManualResetEvent&)> procedure, platform::ManualResetEvent& quit);

  platform::ManualResetEvent simulationQuit_;
  platform::ManualResetEvent aiQuit_;
  mutable std::mutex lock_;
  std::vector<std::thread> threads_;
  int ended_ = 0;
};
