// Reading and writing a generated data table of 100,000 lines of mixed fields (numbers, quoted
// texts, comments), in megabytes per second, under the program's truncating floating-point mode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cfenv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "platform/float_mode.h"
#include "platform/folders.h"

namespace {

// Measures CDataWriter and CDataReader on one table whose rows are made in memory before the
// timing. WriteTable puts the rows out field by field and BM_ReadTable takes them back in the same
// order, so a field added to one has to be added to the other. Both benchmarks switch the rounding
// mode just before the timed loop and set it back after it, so that neither the rates nor later
// benchmarks are worked out in it.
constexpr int kLines = 100000;

struct Row {
  int32_t number;
  uint32_t flags;
  float value;
  std::string name;
  uint8_t level;
};

// The same rows every run.
std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  rows.reserve(kLines);
  uint32_t seed = 12345;
  // A linear congruential generator that wraps modulo 2 to the 32nd; the shift drops the low eight
  // bits, which repeat in short cycles, and leaves values up to 16,777,215.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int i = 0; i < kLines; ++i) {
    const uint32_t a = next(), b = next();
    // The cast to signed comes before the subtraction, so small remainders give negative numbers
    // instead of wrapping. The first row has a = 13,884,438: number 884,438, value 84,438 / 64 =
    // 1319.34375 and a name ending in "mark 1".
    rows.push_back({static_cast<int32_t>(a % 2000000) - 1000000, b, static_cast<float>(a % 100000) / 64.0f,
                    "Unit name " + std::to_string(b % 10000) + ", mark " + std::to_string(a % 7),
                    static_cast<uint8_t>(b)});
  }
  return rows;
}

// Writes the table: a section of rows, every tenth line a comment and every row ending in one.
void WriteTable(CDataWriter& writer, const std::vector<Row>& rows) {
  writer.WriteSectionHeader("&&UNITS", 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (i % 10 == 0) {
      writer.WriteKey("// rows from");
      writer.WriteInt(static_cast<int32_t>(i));
      writer.EndLine();
    }
    writer.WriteInt(row.number);
    writer.WriteUnsigned(row.flags, true);
    writer.WriteFloat(row.value);
    writer.WriteString(row.name);
    writer.WriteByte(row.level);
    writer.WriteKey("// level");
    writer.EndLine();
  }
  // The read loop runs until atSection, so the table needs this closing header.
  writer.WriteSectionHeader("&&END", 0);
}

class TableFolder {
 public:
  // The process id keeps two runs at the same time out of each other's folder.
  TableFolder() : path_(platform::TemporaryFolder() / ("vt-bench-data-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TableFolder() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string GamePath() const { return path_.string() + "/"; }
  uintmax_t FileSize(const char* name) const { return std::filesystem::file_size(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Call this after the loop, as the iteration count is 0 before it. kIsRate divides by the elapsed
// time: a 5,000,000-byte file handled 20 times in 2 seconds is 100 MB, shown as 50 MB/s.
void SetMegabytesPerSecond(benchmark::State& state, uintmax_t bytesPerIteration) {
  const double megabytes = static_cast<double>(bytesPerIteration) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["MB/s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsRate);
  state.counters["file_MB"] = static_cast<double>(bytesPerIteration) / 1e6;
}

void BM_ReadTable(benchmark::State& state) {
  TableFolder folder;
  const std::vector<Row> rows = MakeRows();
  {
    CDataWriter writer;
    writer.Create("Table", folder.GamePath().c_str(), ".CSV");
    WriteTable(writer, rows);
    if (writer.Close() != kResultOk) state.SkipWithError("the table could not be written");
  }
  platform::SetGameFloatMode();
  int64_t checksum = 0;
  for (auto _ : state) {
    // Opening the file is part of the measured time. The checksum takes in every field, so the
    // compiler can't drop a read as unused.
    CDataReader reader;
    if (reader.OpenFile("Table", folder.GamePath().c_str(), ".CSV") != kResultOk) {
      state.SkipWithError("the table could not be read");
      break;
    }
    reader.FindSection();
    reader.NextLine(false);
    while (!reader.atSection) {
      checksum += reader.ReadInt(0);
      checksum += reader.ReadUnsigned(0);
      checksum += static_cast<int64_t>(reader.ReadFloat(0));
      const std::optional<std::string> name = reader.ReadString(nullptr, false);
      checksum += name ? static_cast<int64_t>(name->size()) : 0;
      checksum += reader.ReadByte(0);
      reader.NextLine(false);
    }
    benchmark::DoNotOptimize(checksum);
  }
  std::fesetround(FE_TONEAREST);
  SetMegabytesPerSecond(state, folder.FileSize("Table.CSV"));
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteTable(benchmark::State& state) {
  TableFolder folder;
  const std::vector<Row> rows = MakeRows();
  platform::SetGameFloatMode();
  for (auto _ : state) {
    CDataWriter writer;
    writer.Create("Table", folder.GamePath().c_str(), ".CSV");
    WriteTable(writer, rows);
    if (writer.Close() != kResultOk) {
      state.SkipWithError("the table could not be written");
      break;
    }
  }
  std::fesetround(FE_TONEAREST);
  SetMegabytesPerSecond(state, folder.FileSize("Table.CSV"));
}
BENCHMARK(BM_WriteTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
