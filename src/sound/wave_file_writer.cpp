/*
 * Builds a wave file in memory as a string of bytes. PcmWaveFileBytes turns samples into bytes and
 * passes them with a PcmFormat to WaveFileBytes, which works out the chunk sizes first, because
 * they are written ahead of the contents.
 */
#include "sound/wave_file_writer.h"

namespace {

void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string WaveFileBytes(const WaveFormat& format, std::span<const uint8_t> data) {
  const bool pcm = format.formatTag == kWaveFormatPcm;
  // 18 is the 16 fixed bytes plus the 2-byte extra size.
  const uint32_t fmtSize = pcm ? 16 : 18 + static_cast<uint32_t>(format.extra.size());
  const uint32_t dataSize = static_cast<uint32_t>(data.size());
  // Counts everything after the first 8 bytes, padding included: 3 bytes of PCM data give
  // 4+8+16+8+3+1 = 40, a file of 48. The chunks' own sizes leave their padding out.
  const uint32_t riffSize = 4 + 8 + fmtSize + (fmtSize & 1) + 8 + dataSize + (dataSize & 1);
  std::string out;
  out.reserve(8 + riffSize);
  out += "RIFF";
  Put32(out, riffSize);
  out += "WAVEfmt ";
  Put32(out, fmtSize);
  Put16(out, format.formatTag);
  Put16(out, format.channels);
  Put32(out, format.samplesPerSec);
  Put32(out, format.avgBytesPerSec);
  Put16(out, format.blockAlign);
  Put16(out, format.bitsPerSample);
  if (!pcm) {
    Put16(out, static_cast<uint16_t>(format.extra.size()));
    out.append(format.extra.begin(), format.extra.end());
  }
  if (fmtSize & 1) out.push_back('\0');
  out += "data";
  Put32(out, dataSize);
  out.append(reinterpret_cast<const char*>(data.data()), data.size());
  if (dataSize & 1) out.push_back('\0');
  return out;
}

WaveFormat PcmFormat(uint16_t channels, uint32_t rate) {
  // Two bytes per sample: stereo at 44100 gives blocks of 4 and 176400 bytes a second.
  const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
  return WaveFormat{kWaveFormatPcm, channels, rate, rate * blockAlign, blockAlign, 16, {}};
}

std::string PcmWaveFileBytes(uint16_t channels, uint32_t rate, std::span<const int16_t> samples) {
  std::string data;
  data.reserve(samples.size() * 2);
  for (int16_t sample : samples) Put16(data, static_cast<uint16_t>(sample));
  return WaveFileBytes(PcmFormat(channels, rate), {reinterpret_cast<const uint8_t*>(data.data()), data.size()});
}
