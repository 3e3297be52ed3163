/*
 * Passes sound effects from callers to the audio device through a queue: PlaySound records a
 * request under requestLock, and the worker loop later takes it out and plays it under voiceLock.
 * Where both locks are held, voiceLock is taken first. Init has to run before LoadSound and
 * PlaySound do any work; without it samples come back with no voice and requests are ignored.
 * Music streams bypass the queue and go straight to the back end.
 */
#include "sound/sound_system.h"

#include <chrono>

#include "platform/debug_trace.h"
#include "platform/tick_count.h"
#include "sound/mixer_sound_back_end.h"

namespace {

// PlaySound does not signal the worker, so this period is also roughly the longest an idle worker
// lets a new request wait.
constexpr auto kWorkerPeriod = std::chrono::milliseconds(40);

}  // namespace

// Never destroyed: samples cached by objects of static lifetime (the GUI manager's) free their
// voices through it whatever the order of destruction at exit.
CSoundSystem& SoundSystem() {
  static CSoundSystem* const system = new CSoundSystem;
  return *system;
}

CSoundSystem::~CSoundSystem() { StopWorker(); }

SoundBackEnd& CSoundSystem::BackEnd() {
  static SilentSoundBackEnd silent;
  return backEnd != nullptr ? *backEnd : silent;
}

// A missing device still leaves initialised true and the worker running; it is soundOff that makes
// PlaySound turn effects away. A back end set beforehand is kept.
int CSoundSystem::Init() {
  initialised = true;
  int result = 0;
  if (backEnd == nullptr) {
    ownBackEnd = OpenMixerBackEnd();
    if (ownBackEnd != nullptr) {
      backEnd = ownBackEnd.get();
    } else {
      DebugTrace("Sound: no audio device, effects and music are silent\n");
      soundOff = true;
      result = kSoundFailure;
    }
  }
  {
    // Cleared before the thread starts, or a worker begun after an earlier StopWorker would leave
    // its loop at once.
    std::lock_guard<std::mutex> hold(requestLock);
    stopRequested = false;
  }
  if (!worker.joinable()) worker = std::thread([this] { WorkerLoop(); });
  return result;
}

void CSoundSystem::StopWorker() {
  {
    std::lock_guard<std::mutex> hold(requestLock);
    stopRequested = true;
    requests.clear();
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
}

void CSoundSystem::Shutdown() {
  // The worker is joined first because CarryOut uses the back end on that thread until it ends.
  StopWorker();
  if (ownBackEnd != nullptr && backEnd == ownBackEnd.get()) backEnd = nullptr;
  ownBackEnd.reset();
  initialised = false;
}

void CSoundSystem::WorkerLoop() {
  std::unique_lock<std::mutex> hold(requestLock);
  while (!stopRequested) {
    // RunQueuedRequests locks requestLock itself, after voiceLock; holding it here would deadlock
    // on a mutex that is not recursive.
    hold.unlock();
    RunQueuedRequests();
    hold.lock();
    wake.wait_for(hold, kWorkerPeriod, [this] { return stopRequested; });
  }
}

std::unique_ptr<CSoundSample> CSoundSystem::LoadSound(const char* fileName) {
  auto sample = std::make_unique<CSoundSample>(*this);
  sample->fileName = fileName;
  if (!initialised) return sample;
  // Loaded before voiceLock is taken, so a slow file does not hold up the voices already in use.
  sample->sound = BackEnd().LoadSample(fileName);
  std::lock_guard<std::mutex> hold(voiceLock);
  SoundInstance first;
  if (sample->sound != 0) first.voice = BackEnd().OpenVoice(sample->sound);
  // Added even when its voice is 0, because CarryOut takes voices.front() without checking for an
  // empty list.
  sample->voices.push_back(first);
  return sample;
}

void CSoundSystem::PlaySound(CSoundSample* sample, bool restart, float volume) {
  if (!initialised || soundOff || sample == nullptr) return;
  if (volume < 0.0f) volume = masterVolume;
  if (volume == 0.0f) return;
  if (sample->queued) return;
  sample->lastPlayTick = platform::GetTickCount();
  // Set before the push: the worker clears it in CarryOut, and setting it afterwards could undo
  // that clear and block the sample for good.
  if (!simultaneousAllowed) sample->queued = true;
  std::lock_guard<std::mutex> hold(requestLock);
  requests.push_back({sample, volume, restart});
}

size_t CSoundSystem::QueuedRequestCount() {
  std::lock_guard<std::mutex> hold(requestLock);
  return requests.size();
}

void CSoundSystem::RunQueuedRequests() {
  for (;;) {
    // The voice lock is taken before the request leaves the queue, so a sample being freed on the
    // window thread is either still queued (and dropped with its requests) or already done with.
    std::lock_guard<std::mutex> voices(voiceLock);
    Request request;
    {
      std::lock_guard<std::mutex> hold(requestLock);
      if (requests.empty()) return;
      // Copied out so that requestLock is free again during CarryOut and callers of PlaySound do
      // not wait for the device.
      request = requests.front();
      requests.pop_front();
    }
    CarryOut(request);
  }
}

void CSoundSystem::CarryOut(const Request& request) {
  CSoundSample& sample = *request.sample;
  if (request.restart) {
    SoundInstance& first = sample.voices.front();
    if (sample.StatusReadable(first)) {
      if ((request.volume >= 0.0f && request.volume != first.volume) || first.pan != 0) {
        if (request.volume >= 0.0f) first.volume = request.volume;
        first.pan = 0;
        BackEnd().SetVoiceVolume(first.voice, first.volume);
      }
      first.loop = false;
      BackEnd().PlayVoice(first.voice, false);
    }
  } else {
    sample.StartInstance(request.volume, false);
  }
  sample.queued = false;
}

// Removes each entry for the sample, as a Request holds a bare pointer that would dangle once the
// sample is gone.
void CSoundSystem::DropRequestsFor(const CSoundSample* sample) {
  std::lock_guard<std::mutex> hold(requestLock);
  std::erase_if(requests, [sample](const Request& request) { return request.sample == sample; });
}

CSoundSystem::Stream CSoundSystem::OpenStream(const char* path) {
  if (!initialised) return 0;
  const Stream stream = BackEnd().OpenStream(path);
  if (stream == 0) DebugTrace("Sound: music %s does not play\n", path);
  return stream;
}

void CSoundSystem::StartStream(Stream stream, float volume, int loopCount) {
  if (stream != 0) BackEnd().StartStream(stream, volume, loopCount);
}

void CSoundSystem::SetStreamVolume(Stream stream, float volume) {
  if (stream != 0) BackEnd().SetStreamVolume(stream, volume);
}

void CSoundSystem::CloseStream(Stream stream) {
  if (stream != 0) BackEnd().CloseStream(stream);
}
