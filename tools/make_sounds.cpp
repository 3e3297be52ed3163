// Writes the game's sounds: interface and battle effects as WAV files (through the project's WAV
// writer) and the music as looping MP3 streams (encoded with LAME), all synthesised from fixed
// notes and a fixed noise seed, so every run writes the same bytes.
//
//   SOUNDS\UI\NNN.WAV        the interface sounds the program plays by number
//   SOUNDS\Military\NNN.WAV  battle sounds 1 to 6 (unit types name them by number)
//   SOUNDS\Intro.MP3, SOUNDS\MENU.MP3, SOUNDS\Music\01.mp3 .. 04.mp3 (a region's music track)
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sound/wave_file_writer.h"
#include "support/content_output.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;  // mono, -1 to 1

// A fixed pseudo-random sequence for noise (xorshift32), the same on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state;
};

size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }
double Time(size_t frame) { return static_cast<double>(frame) / kRate; }

// A tone gliding from one frequency to another with an exponential decay.
Samples Tone(double seconds, double fromHz, double toHz, double decayPerSecond, float level) {
  Samples out(Frames(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double hz = fromHz + (toHz - fromHz) * t / seconds;
    phase += kTwoPi * hz / kRate;
    out[i] = level * static_cast<float>(std::sin(phase) * std::exp(-decayPerSecond * t));
  }
  return out;
}

// Noise through a one-pole low-pass filter (0 < smoothing < 1: higher is darker), decaying.
Samples Burst(double seconds, double smoothing, double decayPerSecond, float level, uint32_t seed) {
  Samples out(Frames(seconds));
  Noise noise(seed);
  double low = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    low = low * smoothing + noise.Next() * (1.0 - smoothing);
    out[i] = level * static_cast<float>(low / (1.0 - smoothing * 0.9) * std::exp(-decayPerSecond * Time(i)));
  }
  return out;
}

// `add` mixed into `into` from `atSeconds` on; `into` grows as needed.
void Mix(Samples& into, const Samples& add, double atSeconds = 0.0) {
  const size_t at = Frames(atSeconds);
  if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
  for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i];
}

Samples Chord(std::initializer_list<double> hz, double seconds, double decay, float level) {
  Samples out;
  for (double f : hz) Mix(out, Tone(seconds, f, f, decay, level));
  return out;
}

std::vector<int16_t> Pcm16(const Samples& in) {
  std::vector<int16_t> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const float clipped = in[i] > 1.0f ? 1.0f : (in[i] < -1.0f ? -1.0f : in[i]);
    out[i] = static_cast<int16_t>(std::lround(clipped * 32000.0f));
  }
  return out;
}

bool WriteBytes(const std::string& gamePath, const std::string& bytes) {
  const std::filesystem::path path = PrepareOutputFile(gamePath);
  if (path.empty() || !platform::WriteFileAtomically(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", gamePath.c_str());
    return false;
  }
  return true;
}

bool WriteWave(const std::string& gamePath, const Samples& sound) {
  return WriteBytes(gamePath, PcmWaveFileBytes(1, kRate, Pcm16(sound)));
}

// Constant-rate mono MP3 without a VBR or ID3 tag: the bytes depend on the samples alone.
bool WriteMp3(const std::string& gamePath, const Samples& music) {
  lame_global_flags* lame = lame_init();
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 24);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 0);
  lame_set_write_id3tag_automatic(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    std::fprintf(stderr, "the MP3 encoder does not start\n");
    return false;
  }
  const std::vector<int16_t> pcm = Pcm16(music);
  std::string out(pcm.size() * 5 / 4 + 7200, '\0');
  const int encoded = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                         reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size()));
  const int flushed = encoded < 0 ? -1
                                  : lame_encode_flush(lame, reinterpret_cast<unsigned char*>(out.data()) + encoded,
                                                      static_cast<int>(out.size()) - encoded);
  lame_close(lame);
  if (encoded < 0 || flushed < 0) {
    std::fprintf(stderr, "cannot encode %s\n", gamePath.c_str());
    return false;
  }
  out.resize(static_cast<size_t>(encoded + flushed));
  return WriteBytes(gamePath, out);
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A music loop: per bar a chord (semitones from A4 of its root, then a minor or major third), an
// arpeggio of its notes in eighths and its root an octave below on the beat.
struct Piece {
  double secondsPerBar;
  std::vector<std::pair<int, bool>> bars;  // root, major
  float arpeggioLevel;
  float padLevel;
};

Samples Compose(const Piece& piece) {
  Samples out;
  double at = 0.0;
  const double eighth = piece.secondsPerBar / 8.0;
  for (const auto& [root, major] : piece.bars) {
    const int third = root + (major ? 4 : 3);
    const int fifth = root + 7;
    Mix(out,
        Chord({NoteHz(root - 12), NoteHz(third - 12), NoteHz(fifth - 12)}, piece.secondsPerBar, 0.8, piece.padLevel),
        at);
    const int pattern[8] = {root, third, fifth, root + 12, fifth, third, fifth, third};
    for (int step = 0; step < 8; ++step) {
      const double hz = NoteHz(pattern[step]);
      Mix(out, Tone(eighth * 1.5, hz, hz, 6.0, piece.arpeggioLevel), at + step * eighth);
      Mix(out, Tone(eighth * 1.5, hz * 2.0, hz * 2.0, 9.0, piece.arpeggioLevel * 0.3f), at + step * eighth);
    }
    Mix(out, Tone(piece.secondsPerBar / 2.0, NoteHz(root - 24), NoteHz(root - 24), 2.5, 0.3f), at);
    at += piece.secondsPerBar;
  }
  out.resize(Frames(at));  // notes ringing past the end are cut, so the loop joins its start
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;

  const std::pair<int, std::function<Samples()>> interfaceSounds[] = {
      {2,
       [] {  // important news: a rising two-note chime
         Samples s = Tone(0.35, 880.0, 880.0, 7.0, 0.35f);
         Mix(s, Tone(0.35, 1318.5, 1318.5, 7.0, 0.35f), 0.12);
         return s;
       }},
      {4, [] { return Tone(0.12, 1200.0, 1400.0, 25.0, 0.4f); }},  // chat line
      {5,
       [] {  // click
         Samples s = Burst(0.03, 0.3, 160.0, 0.6f, 5);
         Mix(s, Tone(0.03, 2400.0, 1800.0, 120.0, 0.4f));
         return s;
       }},
      {6, [] { return Tone(0.08, 600.0, 1100.0, 20.0, 0.35f); }},  // popup opened
      {7, [] { return Tone(0.08, 1100.0, 600.0, 20.0, 0.35f); }},  // popup closed
      {10, [] { return Tone(0.1, 180.0, 90.0, 30.0, 0.7f); }},     // unit placed
      {14,
       [] {  // game lost
         Samples s;
         for (int i = 0; i < 3; ++i) Mix(s, Tone(0.3, NoteHz(3 - 3 * i), NoteHz(3 - 3 * i), 5.0, 0.35f), 0.18 * i);
         return s;
       }},
      {15,
       [] {  // game won
         Samples s;
         const int notes[] = {-9, -5, -2, 3};
         for (int i = 0; i < 4; ++i) Mix(s, Tone(0.3, NoteHz(notes[i]), NoteHz(notes[i]), 5.0, 0.3f), 0.14 * i);
         return s;
       }},
      {20, [] { return Tone(0.15, 150.0, 140.0, 10.0, 0.45f); }},  // refused; the day's turn
      {23,
       [] {  // alert
         Samples s = Tone(0.07, 1000.0, 1000.0, 15.0, 0.4f);
         Mix(s, Tone(0.07, 1000.0, 1000.0, 15.0, 0.4f), 0.1);
         return s;
       }},
      {24, [] { return Tone(0.02, 3000.0, 3000.0, 150.0, 0.2f); }},  // tool tip
      {47, [] { return Burst(0.6, 0.97, 5.0, 0.9f, 47); }},          // a strike on a region
  };
  for (const auto& [number, make] : interfaceSounds) {
    char path[32];
    std::snprintf(path, sizeof path, "SOUNDS\\UI\\%03d.WAV", number);
    if (!WriteWave(path, make())) return 1;
  }

  const std::function<Samples()> battleSounds[] = {
      [] { return Burst(0.12, 0.5, 40.0, 0.8f, 101); },  // 1 rifle
      [] {                                               // 2 machine gun: five shots
        Samples s;
        for (int i = 0; i < 5; ++i) Mix(s, Burst(0.06, 0.5, 60.0, 0.7f, 102 + i), 0.07 * i);
        return s;
      },
      [] {  // 3 cannon
        Samples s = Burst(0.45, 0.95, 8.0, 0.9f, 103);
        Mix(s, Tone(0.3, 90.0, 45.0, 10.0, 0.6f));
        return s;
      },
      [] { return Burst(0.5, 0.985, 6.0, 1.0f, 104); },  // 4 explosion
      [] {                                               // 5 aircraft passing
        Samples s = Burst(0.5, 0.9, 0.0, 0.3f, 105);
        for (size_t i = 0; i < s.size(); ++i) s[i] *= static_cast<float>(std::sin(std::numbers::pi * Time(i) / 0.5));
        return s;
      },
      [] { return Tone(0.4, 70.0, 40.0, 6.0, 0.8f); },  // 6 heavy impact
  };
  for (size_t i = 0; i < std::size(battleSounds); ++i) {
    char path[40];
    std::snprintf(path, sizeof path, "SOUNDS\\Military\\%03zu.WAV", i + 1);
    if (!WriteWave(path, battleSounds[i]())) return 1;
  }

  const std::pair<const char*, Piece> music[] = {
      {"SOUNDS\\Intro.MP3", {2.0, {{-9, false}, {-4, true}, {-7, true}, {-2, false}}, 0.12f, 0.07f}},
      {"SOUNDS\\MENU.MP3", {2.0, {{-5, true}, {-10, false}, {-3, true}, {-5, true}}, 0.1f, 0.06f}},
      {"SOUNDS\\Music\\01.mp3", {1.6, {{-9, false}, {-7, true}, {-5, true}, {-9, false}, {-2, false}}, 0.1f, 0.06f}},
      {"SOUNDS\\Music\\02.mp3", {1.8, {{-7, true}, {-2, true}, {-12, true}, {-7, true}}, 0.1f, 0.06f}},
      {"SOUNDS\\Music\\03.mp3", {2.2, {{-4, false}, {-11, true}, {-9, true}, {-4, false}}, 0.1f, 0.06f}},
      {"SOUNDS\\Music\\04.mp3", {1.5, {{-2, true}, {-9, false}, {-7, true}, {-2, true}, {-5, true}}, 0.1f, 0.06f}},
  };
  for (const auto& [path, piece] : music)
    if (!WriteMp3(path, Compose(piece))) return 1;
  return 0;
}
