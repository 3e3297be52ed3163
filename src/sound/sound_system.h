#pragma once
// The one sound system of the program: effects played through a queue of requests that the sound
// worker thread carries out every 40 ms, so a caller on any thread never waits for the audio device;
// and one music stream at a time, played from the window thread. At start it opens the mixer on the
// audio device; where there is none (SDL's "dummy" driver, a device that fails to open) the silent
// back end stands in and the program runs on without sound. See docs/threads.md for its locks.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/sound_back_end.h"
#include "sound/sound_sample.h"

inline constexpr int kSoundFailure = static_cast<int>(0x80004005u);

class CSoundSystem {
 public:
  using Stream = SoundBackEnd::Handle;  // 0 = none

  CSoundSystem() = default;
  CSoundSystem(const CSoundSystem&) = delete;
  CSoundSystem& operator=(const CSoundSystem&) = delete;
  ~CSoundSystem();

  // Opens the audio device (unless a back end was set) and starts the worker thread. A device that
  // cannot be opened leaves the silent back end, sets soundOff and returns kSoundFailure.
  int Init();
  // Ends the worker; requests still queued are dropped unplayed.
  void StopWorker();
  // Closes the audio device.
  void Shutdown();

  // A sample from a WAV file; never null (a file that cannot be loaded gives a silent sample).
  std::unique_ptr<CSoundSample> LoadSound(const char* fileName);
  // Queues a request to play `sample`; a negative volume is the master volume, 0 plays nothing.
  // `restart` starts the first voice over instead of layering a new one. Any thread.
  void PlaySound(CSoundSample* sample, bool restart, float volume);
  // One pass of the worker: carries out every queued request. Tests call it in place of the thread.
  void RunQueuedRequests();
  size_t QueuedRequestCount();

  Stream OpenStream(const char* path);  // 0 on failure, and without the device
  void StartStream(Stream stream, float volume, int loopCount = 0);
  void SetStreamVolume(Stream stream, float volume);
  void CloseStream(Stream stream);

  // The back end in use: the silent one unless one is set (Init sets the mixer's, tests their own).
  SoundBackEnd& BackEnd();
  SoundBackEnd* backEnd = nullptr;

  float masterVolume = 1.0f;          // 0 to 1
  float musicVolume = 1.0f;           // 0 to 1
  std::atomic<bool> soundOff{false};  // effects silent: the options' mute or no device
  bool musicOff = false;
  bool initialised = false;         // false while "Nosoundinit" keeps it from starting: every request is refused
  Stream musicStream = 0;           // the music playing, kept by the shell
  bool simultaneousAllowed = true;  // "SoundSimAllow"
  int simultaneousExtra = 1;        // "SoundSimDef": extra voices a sample may add

 private:
  friend class CSoundSample;
  struct Request {
    CSoundSample* sample;
    float volume;
    bool restart;
  };
  void WorkerLoop();
  void CarryOut(const Request& request);
  void DropRequestsFor(const CSoundSample* sample);

  std::unique_ptr<SoundBackEnd> ownBackEnd;  // the mixer's, when Init opened the device
  // Held while voices are started, stopped or freed; taken before requestLock.
  std::mutex voiceLock;
  std::mutex requestLock;  // guards requests, stopRequested; a leaf
  std::deque<Request> requests;
  std::condition_variable wake;
  bool stopRequested = false;
  std::thread worker;
};

// The one sound system of the program.
CSoundSystem& SoundSystem();
