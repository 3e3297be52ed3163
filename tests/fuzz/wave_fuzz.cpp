// Sound files from outside: a WAV file's bytes through the reader, from memory and from a file as
// the sound system opens it, with the whole data chunk read in uneven pieces.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "sound/wave_file_reader.h"

namespace {

void ReadAll(WaveFileReader& reader) {
  std::vector<uint8_t> buffer(4093);
  uint32_t got = 0;
  do {
    if (reader.Read(static_cast<uint32_t>(buffer.size()), buffer.data(), &got) != kWaveOk) return;
  } while (got != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveFileReader reader;
  if (reader.OpenBytes({data, size}, "fuzz") == kWaveOk) ReadAll(reader);
  const std::filesystem::path file = ScratchFolder() / "FUZZ.WAV";
  WriteInputFile(file, data, size);
  if (reader.Open(file.c_str()) == kWaveOk) ReadAll(reader);
  return 0;
}
