#include "platform/http_download.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

// Without news for this long the transfer is given up, so a stalled server cannot hold the caller.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 5;

struct Receiver {
  std::vector<char>* body;
  size_t maxBytes;
  bool overCap = false;
};

// libcurl hands the body over in pieces of any size; a piece past the cap ends the transfer.
size_t Receive(char* data, size_t size, size_t count, void* context) {
  Receiver& receiver = *static_cast<Receiver*>(context);
  const size_t length = size * count;
  if (length > receiver.maxBytes - receiver.body->size()) {
    receiver.overCap = true;
    return 0;
  }
  receiver.body->insert(receiver.body->end(), data, data + length);
  return length;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyHandle {
  CURL* handle = curl_easy_init();
  ~EasyHandle() {
    if (handle) curl_easy_cleanup(handle);
  }
};

DownloadResult Failure(DownloadStatus status, std::string error) {
  DownloadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

DownloadResult DownloadToMemory(const DownloadRequest& request) {
  InitCurlOnce();
  EasyHandle easy;
  CURL* curl = easy.handle;
  if (!curl) return Failure(DownloadStatus::kFailed, "the download library could not start");

  DownloadResult result;
  Receiver receiver{&result.body, request.maxBytes};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.allowedSchemes.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.allowedSchemes.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");  // a direct connection, whatever the environment says
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  if (!request.userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);

  const CURLcode code = curl_easy_perform(curl);
  const std::string error = errorText[0] ? errorText : curl_easy_strerror(code);
  if (receiver.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    return Failure(DownloadStatus::kTooLarge, "the answer is longer than " + std::to_string(request.maxBytes) + " bytes");
  }
  if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
    return Failure(DownloadStatus::kRefusedAddress, "the address is refused (allowed: " + request.allowedSchemes + "): " + error);
  }
  if (code != CURLE_OK) return Failure(DownloadStatus::kFailed, error);
  // Local files have no status; a web answer counts only with a success status (a redirect that
  // was not followed, say, is no body).
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status != 0 && (status < 200 || status > 299)) {
    return Failure(DownloadStatus::kFailed, "the server answered with status " + std::to_string(status));
  }
  result.status = DownloadStatus::kOk;
  return result;
}

}  // namespace platform
