/*
 * Fetches the updater into memory and writes it to disk only once the whole answer has arrived and
 * is not empty. What carries over to program exit is one bit in the update flags and the path held
 * by the shell, both set after the write succeeds. Failures before the write return without
 * touching either.
 */
#include "app/updater_download.h"

#include "platform/app_settings.h"
#include "app/application.h"
#include "platform/debug_trace.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http_download.h"

namespace {

bool IsPlainAddressCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // The bytes are taken as unsigned because a plain char above 127 may be negative and would index
  // outside kHex.
  for (const unsigned char c : text) {
    if (IsPlainAddressCharacter(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      // The high four bits give the first digit and the low four the second: a slash, 0x2F,
      // becomes "%2F".
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// Reports the flag, not the latest attempt: a failed download still returns 1 when an earlier
// updater is waiting.
int UpdaterWaits(const CApp& app) { return (app.updateFlags & kUpdateFlagStartUpdater) ? 1 : 0; }

}  // namespace

std::string UpdateRequestAddress(const CApp& app) {
  return app.updateAddress + "X" + PercentEncoded(app.versionCode);
}

std::filesystem::path UpdaterPath() { return platform::TemporaryFolder() / kUpdaterFileName; }

int DownloadUpdate(CApp& app, UpdateSources sources) {
  if (app.updateAddress.empty()) {
    DebugTrace("updates are off: no update address is configured\n");
    return UpdaterWaits(app);
  }
  platform::DownloadRequest request;
  request.url = UpdateRequestAddress(app);
  request.maxBytes = kUpdaterMaxBytes;
  request.allowedSchemes = sources == UpdateSources::kHttpsAndLocalFiles ? "https,file" : "https";
  request.userAgent = kUpdaterUserAgent;
  const platform::DownloadResult download = platform::DownloadToMemory(request);
  if (download.status != platform::DownloadStatus::kOk) {
    DebugTrace("no updater from %s: %s\n", request.url.c_str(), download.error.c_str());
    return UpdaterWaits(app);
  }
  if (download.body.empty()) {
    DebugTrace("no updater from %s: the answer is empty\n", request.url.c_str());
    return UpdaterWaits(app);
  }

  const std::filesystem::path path = UpdaterPath();
  if (platform::WriteFileAtomically(path, std::string_view(download.body.data(), download.body.size()))) {
    app.updateFlags |= kUpdateFlagStartUpdater;
    Shell().updaterPath = path.string();
  } else {
    DebugTrace("could not write the updater to %s\n", path.c_str());
    app.updateFlags &= ~kUpdateFlagStartUpdater;
  }
  return UpdaterWaits(app);
}
