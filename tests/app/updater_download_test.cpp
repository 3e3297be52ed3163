/*
 * Checks the download of an updater program from request address to launch, using a local folder
 * as the server and a fresh temporary folder as the destination. A test places an answer with
 * Serve, calls DownloadUpdate, and then compares the return value, the start flag in App, the path
 * in Shell and the files left on disk. The size, address and write failures are tried in tables of
 * cases, which share that state and so reset what matters to them. One test goes on through
 * WinMain and lets the downloaded script really run.
 */
#include "app/updater_download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/app_settings.h"
#include "app/application.h"
#include "app/subsystem_shell_services.h"
#include "platform/message_pump.h"
#include "support/scoped_environment.h"
#include "shell_support/shell_fixture.h"
#include "support/temp_folder.h"
#include "support/wait_for_file.h"

namespace fs = std::filesystem;

namespace updater_download_test {

// The update endpoint is a local folder that holds the answer under "X" and the version code; the
// user's temporary folder is a fresh one.
class UpdaterDownload : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    fs::create_directories(Temporary());
    // The closing slash is needed, because the request address is formed by plain joining: this
    // folder, then X, then the version code.
    App().updateAddress = "file://" + (folder_.path() / "endpoint").string() + "/";
  }

  fs::path Temporary() const { return folder_.path() / "tmp"; }
  void Serve(const std::string& answer) const { folder_.Write("endpoint/XVT7-XX-XX", answer); }
  // Everything in the temporary folder, so that a half-written or leftover file shows.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Temporary())) names.push_back(entry.path().filename());
    return names;
  }

  TempFolder folder_;

 private:
  // Declared after folder_ because its initialiser reads folder_, and members are built in
  // declaration order. Destruction runs in reverse, so the redirection ends before the folder
  // goes.
  ScopedEnvironment temporary_{"TMPDIR", Temporary().c_str()};
};

const std::vector<std::string> kOnlyTheUpdater = {kUpdaterFileName};

struct SizeCase {
  size_t bytes;
  bool kept;
};

TEST_F(UpdaterDownload, AnAnswerOfOneToTheCapBytesBecomesTheUpdaterAndNothingElseDoes) {
  // Both edges of the accepted range, 1 and kUpdaterMaxBytes, with the nearest size outside each
  // of them.
  const SizeCase cases[] = {{1, true}, {kUpdaterMaxBytes, true}, {kUpdaterMaxBytes + 1, false}, {0, false}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Clears away what the case before has kept; otherwise a rejected answer would still find an
    // updater in the folder.
    fs::remove(UpdaterPath());
    App().updateFlags = 0;
    Shell().updaterPath.clear();
    std::string answer(c.bytes, '\0');
    // The pattern repeats every 253 bytes, out of step with buffers sized by powers of two. Byte
    // 4096 is 48 where byte 0 is 0, so a block that is repeated or misplaced shows in the
    // comparison.
    for (size_t i = 0; i < c.bytes; ++i) answer[i] = static_cast<char>(i % 253);
    Serve(answer);

    EXPECT_EQ(DownloadUpdate(App(), UpdateSources::kHttpsAndLocalFiles), c.kept ? 1 : 0);
    EXPECT_EQ(App().updateFlags, c.kept ? kUpdateFlagStartUpdater : 0u);
    if (c.kept) {
      EXPECT_EQ(TemporaryFiles(), kOnlyTheUpdater);
      EXPECT_EQ(TempFolder::Read(UpdaterPath()), answer);
      EXPECT_EQ(Shell().updaterPath, (Temporary() / kUpdaterFileName).string());
    } else {
      EXPECT_TRUE(TemporaryFiles().empty());
      EXPECT_EQ(Shell().updaterPath, "");
    }
  }
}

TEST_F(UpdaterDownload, AFailedDownloadLeavesTheFlagAsItWas) {
  Serve("#!/bin/sh\n");
  // Kept as a copy, since the loop below overwrites the address in App.
  const std::string served = App().updateAddress;
  struct AddressCase {
    const char* what;
    std::string address;
    UpdateSources sources;
  };
  const AddressCase cases[] = {
      {"no address configured", "", UpdateSources::kHttpsAndLocalFiles},
      {"nothing at the address", served + "missing/", UpdateSources::kHttpsAndLocalFiles},
      {"plain web address", "http://127.0.0.1:9/", UpdateSources::kHttpsAndLocalFiles},
      {"local file without the test allowance", served, UpdateSources::kHttpsOnly},
  };
  for (const AddressCase& c : cases) {
    // Tried with no flag set, and with a start already requested beside an unrelated bit.
    for (const uint32_t before : {0u, kUpdateFlagStartUpdater | 1u}) {
      SCOPED_TRACE(c.what);
      App().updateAddress = c.address;
      App().updateFlags = before;
      // The result tells whether a start is requested, not whether this download worked: an
      // earlier request survives the failure and still gives 1.
      EXPECT_EQ(DownloadUpdate(App(), c.sources), before ? 1 : 0);
      EXPECT_EQ(App().updateFlags, before);
      EXPECT_TRUE(TemporaryFiles().empty());
    }
  }
}

TEST_F(UpdaterDownload, AFailedWriteClearsTheFlag) {
  Serve("#!/bin/sh\n");
  folder_.Write("not-a-folder", "file");
  const fs::path unwritable[] = {
      Temporary(),                         // the updater's name is taken by a folder
      folder_.path() / "not-a-folder",     // the temporary folder is a file
  };
  // The folder is given content so that it cannot simply be removed or replaced by a file of the
  // same name.
  fs::create_directories(UpdaterPath() / "inside");
  for (const fs::path& temporary : unwritable) {
    SCOPED_TRACE(temporary);
    // Lasts for one pass only, so UpdaterPath leads to the usual temporary folder again after the
    // loop.
    ScopedEnvironment redirected("TMPDIR", temporary.c_str());
    App().updateFlags = kUpdateFlagStartUpdater | 1u;
    EXPECT_EQ(DownloadUpdate(App(), UpdateSources::kHttpsAndLocalFiles), 0);
    EXPECT_EQ(App().updateFlags, 1u);  // the other bits are not the updater's
  }
  EXPECT_EQ(TemporaryFiles(), kOnlyTheUpdater);  // the folder in the way, and no half file beside it
  EXPECT_TRUE(fs::is_directory(UpdaterPath()));
}

// The recording services, except that the updater is really started.
class StartingServices : public RecordingShellServices {
 public:
  void StartUpdater(const std::string& path) override {
    // Recorded first, so the list of calls still shows where in the run the launch came.
    RecordingShellServices::StartUpdater(path);
    SubsystemShellServices().StartUpdater(path);
  }
};

TEST_F(UpdaterDownload, TheDownloadedUpdaterRunsAfterTheProgramHasShutDown) {
  const fs::path marker = folder_.path() / "updater-ran";
  // The script writes to a side file and then renames it, so the marker appears only with its full
  // content and the wait below cannot read it half written.
  Serve("#!/bin/sh\necho updated > \"" + marker.string() + ".part\"\n/bin/mv \"" + marker.string() + ".part\" \"" +
        marker.string() + "\"\n");
  ASSERT_EQ(DownloadUpdate(App(), UpdateSources::kHttpsAndLocalFiles), 1);
  struct stat info {};
  ASSERT_EQ(stat(UpdaterPath().c_str(), &info), 0);
  // The mask covers the execute bits of owner, group and others.
  EXPECT_EQ(info.st_mode & 0111, 0u);  // nothing runs it before the program has ended

  StartingServices starting;
  platform::MainPump().Post(WM_CLOSE);
  WinMain(starting, "");
  ASSERT_EQ(starting.Names().back(), "StartUpdater");
  // The script runs as a process of its own and may finish after WinMain has returned, hence the
  // wait.
  EXPECT_EQ(WaitForFile(marker), "updated\n");
}

TEST(UpdateRequestAddress, IsTheBaseAddressXAndTheEncodedVersionCode) {
  struct AddressCase {
    const char* base;
    const char* versionCode;
    const char* address;
  };
  // Letters, digits and the signs - . _ ~ stay as they are; other bytes become % and two
  // upper-case hex digits. The slash in the last code turns into %2F, so a version code cannot add
  // a path step, and the single byte E9 becomes %E9.
  const AddressCase cases[] = {
      {"https://updates.example/", "VT7-XX-XX", "https://updates.example/XVT7-XX-XX"},
      {"https://updates.example/v/", "VT7_1.2~b", "https://updates.example/v/XVT7_1.2~b"},
      {"https://updates.example/", "a b/../?#%\xE9", "https://updates.example/Xa%20b%2F..%2F%3F%23%25%E9"},
  };
  for (const AddressCase& c : cases) {
    CApp app;
    app.updateAddress = c.base;
    app.versionCode = c.versionCode;
    EXPECT_EQ(UpdateRequestAddress(app), c.address);
  }
}

}  // namespace updater_download_test
