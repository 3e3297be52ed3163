// The WAV reader's table of good and bad files: what it accepts with which format and data, and
// what it refuses (cut short, chunks past the end, unknown or unplayable formats) without reading
// past the file or allocating what a size field claims.
#include "sound/wave_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sound/wave_file_writer.h"

namespace wave_file_reader_test {

// The span only views the string's memory, so the string must outlive its use; the tests therefore
// hold each file in a named local while a reader works on it.
std::span<const uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// Overwrites four bytes in place, low byte first as RIFF stores its fields. The string does not
// grow, so at + 3 must already lie inside it.
void Put32(std::string& file, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
}
void Put16(std::string& file, size_t at, uint16_t value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>(value >> 8);
}

// 40 ms of a mono 16-bit ramp at 22,050 Hz: "fmt " data at 20, "data" size at 40, samples from 44.
std::string PcmFile() {
  // 22,050 samples a second for 0.04 s make 882 samples, or 1,764 bytes, and a file of 1,808
  // bytes. The last sample is 881 * 37 = 32,597, which still fits int16_t, so the ramp does not
  // wrap.
  std::vector<int16_t> samples(882);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 37);
  return PcmWaveFileBytes(1, 22050, samples);
}

// The extra bytes read 0x03F9 = 1,017, the samples in a 512-byte mono block: one in its 4-byte
// header and two in each of the other 508 bytes. The format data is 16 bytes, then a 2-byte count
// at 36 and the extra bytes at 38.
std::string ImaAdpcmFile() {
  WaveFormat format{kWaveFormatImaAdpcm, 1, 22050, 11100, 512, 4, {0xF9, 0x03}};
  const std::vector<uint8_t> data(1024, 0x11);
  return WaveFileBytes(format, data);
}

TEST(WaveFileReader, ReadsGoodFilesAndRefusesBadOnes) {
  struct Case {
    const char* name;
    std::function<std::string()> make;
    bool good;
  };
  const Case cases[] = {
      {"PCM", PcmFile, true},
      {"IMA ADPCM with extra format bytes", ImaAdpcmFile, true},
      {"an unknown chunk before the format",
       [] {
         std::string f = PcmFile();
         // The chunk claims 3 bytes but occupies 4 after its header, since RIFF pads odd chunks to
         // an even length. Skipping only 3 would look for "fmt " one byte early.
         f.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));
         // The outer size counts all but the file's first 8 bytes, so it follows the insertion:
         // 1,820 - 8 = 1,812.
         Put32(f, 4, static_cast<uint32_t>(f.size() - 8));
         return f;
       },
       true},
      {"empty", [] { return std::string(); }, false},
      {"form type not WAVE",
       [] {
         std::string f = PcmFile();
         std::memcpy(&f[8], "AVI ", 4);
         return f;
       },
       false},
      {"cut short in the samples", [] { return PcmFile().substr(0, 300); }, false},
      {"cut short in the format", [] { return PcmFile().substr(0, 30); }, false},
      {"data chunk size past the end",
       [] {
         std::string f = PcmFile();
         Put32(f, 40, 1764 + 2);
         return f;
       },
       false},
      {"huge sample count",
       [] {
         std::string f = PcmFile();
         Put32(f, 4, 0xFFFFFFF0u);
         // The samples would end at 44 + 0xFFFFFFC0 = 0xFFFFFFEC, which neither wraps 32 bits nor
         // passes the outer chunk's claimed end, 0xFFFFFFF8. The two sizes agree with each other,
         // and only the real file length refutes them.
         Put32(f, 40, 0xFFFFFFC0u);
         return f;
       },
       false},
      {"a format chunk of 14 bytes",
       [] {
         std::string f = PcmFile();
         // A chunk of 14 bytes ends at 34, just before the bits per sample.
         Put32(f, 16, 14);
         return f;
       },
       false},
      {"unknown format (MPEG layer 3)",
       [] {
         std::string f = ImaAdpcmFile();
         Put16(f, 20, 0x55);
         return f;
       },
       false},
      {"zero channels",
       [] {
         std::string f = PcmFile();
         Put16(f, 22, 0);
         return f;
       },
       false},
      {"zero block alignment",
       [] {
         std::string f = PcmFile();
         Put16(f, 32, 0);
         return f;
       },
       false},
      {"extra format bytes past the format chunk",
       [] {
         std::string f = ImaAdpcmFile();
         // The count claims 40 extra bytes where the chunk holds 2. The sample data behind it
         // could supply the other 38, so the limit that matters is the chunk's end, not the
         // file's.
         Put16(f, 36, 40);
         return f;
       },
       false},
      {"no data chunk",
       [] {
         std::string f = PcmFile();
         // Only the id changes; the size stays valid, so the chunk can be stepped over to the end
         // of the file.
         std::memcpy(&f[36], "fact", 4);
         return f;
       },
       false},
  };
  for (const Case& c : cases) {
    WaveFileReader reader;
    const std::string file = c.make();
    EXPECT_EQ(reader.OpenBytes(Bytes(file), c.name) == kWaveOk, c.good) << c.name;
    EXPECT_EQ(reader.Format().has_value(), c.good) << c.name << ": a refused file leaves no format";
  }
}

TEST(WaveFileReader, KeepsTheFormatAndItsExtraBytes) {
  WaveFileReader reader;
  const std::string pcm = PcmFile();
  ASSERT_EQ(reader.OpenBytes(Bytes(pcm)), kWaveOk);
  EXPECT_EQ(reader.Format()->formatTag, kWaveFormatPcm);
  EXPECT_EQ(reader.Format()->channels, 1);
  EXPECT_EQ(reader.Format()->samplesPerSec, 22050u);
  EXPECT_TRUE(reader.Format()->extra.empty());
  EXPECT_EQ(reader.DataSize(), 1764u);

  const std::string adpcm = ImaAdpcmFile();
  // Opening a second file on the same reader must replace the first one's format and size.
  ASSERT_EQ(reader.OpenBytes(Bytes(adpcm)), kWaveOk);
  EXPECT_EQ(reader.Format()->extra, (std::vector<uint8_t>{0xF9, 0x03}));
  EXPECT_EQ(reader.DataSize(), 1024u);
}

TEST(WaveFileReader, ReadsNoMoreThanTheDataChunkHolds) {
  WaveFileReader reader;
  const std::string file = PcmFile();
  ASSERT_EQ(reader.OpenBytes(Bytes(file)), kWaveOk);
  std::vector<uint8_t> buffer(4000, 0xEE);
  uint32_t got = 0;
  ASSERT_EQ(reader.Read(1000, buffer.data(), &got), kWaveOk);
  EXPECT_EQ(got, 1000u);
  EXPECT_EQ(std::memcmp(buffer.data(), &file[44], 1000), 0);
  // The first read left samples in the buffer, so it is refilled to make the untouched byte at 764
  // recognisable.
  std::fill(buffer.begin(), buffer.end(), 0xEE);
  ASSERT_EQ(reader.Read(4000, buffer.data(), &got), kWaveOk);
  EXPECT_EQ(got, 764u);
  EXPECT_EQ(std::memcmp(buffer.data(), &file[1044], 764), 0);
  EXPECT_EQ(buffer[764], 0xEE);
  // At the end of the data a read still succeeds and reports 0 bytes.
  ASSERT_EQ(reader.Read(4000, buffer.data(), &got), kWaveOk);
  EXPECT_EQ(got, 0u);
}

TEST(WaveFileReader, OpensFilesByGamePathAndRefusesAMissingOne) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wave_file_reader_test";
  std::filesystem::create_directories(folder / "Sounds");
  const std::string file = PcmFile();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // opened.
  std::ofstream(folder / "Sounds" / "click.wav", std::ios::binary) << file;
  WaveFileReader reader;
  const std::string path = (folder / "SOUNDS\\CLICK.WAV").string();
  ASSERT_EQ(reader.Open(path.c_str()), kWaveOk);
  EXPECT_EQ(reader.DataSize(), 1764u);
  const std::string missing = (folder / "SOUNDS\\NONE.WAV").string();
  // The reader still has click.wav's format from the open above, so this also shows that a failed
  // open clears it.
  EXPECT_EQ(reader.Open(missing.c_str()), kWaveFailure);
  EXPECT_FALSE(reader.Format().has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace wave_file_reader_test
