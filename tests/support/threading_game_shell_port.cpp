/*
 * Runs each session procedure on its own std::thread, while the base class records the call and
 * may refuse a start. Both start methods fill threads_ under lock_. JoinThreads signals the two
 * quit events, the AI one shared by every slot, and empties the list.
 */
#include "support/threading_game_shell_port.h"

ThreadingGameShellPort::~ThreadingGameShellPort() { StopSessionThreads(); }

void ThreadingGameShellPort::ResetSessionEvents() {
  RecordingGameShellPort::ResetSessionEvents();
  JoinThreads();
  // JoinThreads leaves both events set, so without these resets the next session's threads would
  // see quit at once.
  simulationQuit_.Reset();
  aiQuit_.Reset();
}

std::thread ThreadingGameShellPort::Run(std::function<void(platform::ManualResetEvent&)> procedure,
                                        platform::ManualResetEvent& quit) {
  return std::thread([this, procedure = std::move(procedure), &quit] {
    procedure(quit);
    std::lock_guard<std::mutex> hold(lock_);
    ++ended_;
  });
}

bool ThreadingGameShellPort::StartSimulationThread(std::function<void(platform::ManualResetEvent&)> procedure) {
  if (!RecordingGameShellPort::StartSimulationThread(nullptr)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  threads_.push_back(Run(std::move(procedure), simulationQuit_));
  return true;
}

bool ThreadingGameShellPort::StartAiThread(int slot, std::function<void(platform::ManualResetEvent&)> procedure) {
  if (!RecordingGameShellPort::StartAiThread(slot, nullptr)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  threads_.push_back(Run(std::move(procedure), aiQuit_));
  return true;
}

void ThreadingGameShellPort::StopSessionThreads() {
  RecordingGameShellPort::StopSessionThreads();
  JoinThreads();
}

void ThreadingGameShellPort::JoinThreads() {
  aiQuit_.Set();
  simulationQuit_.Set();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Taken out so that the joins run without lock_: an ending thread needs it to count itself in
    // ended_, and would deadlock.
    threads.swap(threads_);
  }
  for (std::thread& thread : threads) thread.join();
}

int ThreadingGameShellPort::ThreadsAlive() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(threads_.size());
}

int ThreadingGameShellPort::ThreadsEnded() const {
  std::lock_guard<std::mutex> hold(lock_);
  return ended_;
}
