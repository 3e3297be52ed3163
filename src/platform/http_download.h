#pragma once
// Downloads one address into memory with libcurl: the whole answer body, read to its end and
// capped, or a reason why not. Certificates are always checked; no proxy is used.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

enum class DownloadStatus {
  kOk,              // the whole body arrived with a success status (it may be empty)
  kRefusedAddress,  // a malformed address or a scheme that the request does not allow
  kTooLarge,        // the body is longer than the cap
  kFailed,          // no connection, an error status, a body cut short, a certificate refused ...
};

struct DownloadRequest {
  std::string url;
  size_t maxBytes = 0;
  // The schemes allowed for the address and for any redirect, comma-separated ("https").
  std::string allowedSchemes = "https";
  std::string userAgent;
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::kFailed;
  std::vector<char> body;  // empty unless the status is kOk
  std::string error;       // what went wrong, for a trace
};

DownloadResult DownloadToMemory(const DownloadRequest& request);

}  // namespace platform
