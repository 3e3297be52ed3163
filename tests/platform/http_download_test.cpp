/*
 * Runs DownloadToMemory against a real socket on the loopback address. Each case starts a
 * CannedServer whose thread sends one prepared HTTP answer, then compares the status, body and
 * error text of the download. The answers are built by hand so that lengths can be missing or
 * wrong, and a second test checks that a refused address does not use up the server's single
 * answer.
 */
#include "platform/http_download.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

using namespace platform;

namespace http_download_test {

// A one-shot web server on 127.0.0.1: answers the first request with canned bytes and closes.
class CannedServer {
 public:
  explicit CannedServer(std::string answer) : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one; getsockname below reads back which, for
    // Url to use.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no local socket";
    }
    port_ = ntohs(address.sin_port);
    // Started last, since Serve uses the listening socket. A client may connect before the thread
    // reaches accept, because listen already queues connections.
    thread_ = std::thread([this] { Serve(); });
  }
  ~CannedServer() {
    shutdown(listener_, SHUT_RDWR);  // wakes the accept when no request came
    // The join comes before close so that the thread cannot still be using the descriptor when it
    // is released.
    thread_.join();
    close(listener_);
  }

  std::string Url(const std::string& path = "/updater") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the request headers. Closing a socket with unread input
    // can reset the connection and lose the answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    for (size_t sent = 0; sent < answer_.size();) {
      // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a closed
      // connection into an error return instead of a SIGPIPE that would end the test program.
      const ssize_t wrote = send(client, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) break;  // the client gave up (an answer over the cap)
      sent += static_cast<size_t>(wrote);
    }
    // For an answer without Content-Length, this close is what marks the end of the body.
    close(client);
  }

  std::string answer_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

std::string Pattern(size_t length) {
  std::string bytes(length, '\0');
  // i * 7 alone repeats every 256 bytes; the second term shifts the pattern so that lost or
  // swapped blocks show. Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 modulo 256.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

// Each header passed in must end with its own CRLF, because the Connection header follows
// directly.
std::string Answer(const std::string& statusLine, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + statusLine + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

std::string WithLength(const std::string& body) {
  return Answer("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

constexpr size_t kCap = 1000;

struct AnswerCase {
  const char* what;
  std::string answer;
  size_t cap;
  DownloadStatus status;
  std::string body;  // expected when the status is kOk
};

TEST(HttpDownloadTest, OnlyAWholeSuccessfulAnswerWithinTheCapIsKept) {
  const std::string big = Pattern(1'500'000);  // arrives in many pieces
  const std::string full = Pattern(kCap);
  const AnswerCase cases[] = {
      {"a large body read to its end", WithLength(big), 2'000'000, DownloadStatus::kOk, big},
      {"exactly the cap", WithLength(full), kCap, DownloadStatus::kOk, full},
      {"exactly the cap, length unannounced", Answer("200 OK", "", full), kCap, DownloadStatus::kOk, full},
      {"an empty body", WithLength(""), kCap, DownloadStatus::kOk, ""},
      {"one byte over the cap, announced", WithLength(full + "x"), kCap, DownloadStatus::kTooLarge, ""},
      {"one byte over the cap, unannounced", Answer("200 OK", "", full + "x"), kCap, DownloadStatus::kTooLarge, ""},
      {"a body cut short", Answer("200 OK", "Content-Length: 100\r\n", Pattern(60)), kCap, DownloadStatus::kFailed,
       ""},
      {"an error page", Answer("404 Not Found", "Content-Length: 9\r\n", "not found"), kCap,
       DownloadStatus::kFailed, ""},
      {"a redirect to a local file", Answer("302 Found", "Location: file:///etc/hostname\r\n", ""), kCap,
       DownloadStatus::kRefusedAddress, ""},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    CannedServer server(c.answer);
    // Only http is allowed here, so the first request passes and the redirect to a file address is
    // refused.
    const DownloadResult result = DownloadToMemory({server.Url(), c.cap, "http"});
    EXPECT_EQ(result.status, c.status) << result.error;
    // A failed download must hand back no partial data: the body cut short at 60 of 100 bytes is
    // expected to come back empty.
    EXPECT_EQ(std::string(result.body.begin(), result.body.end()), c.body);
    EXPECT_EQ(result.error.empty(), c.status == DownloadStatus::kOk);
  }
}

TEST(HttpDownloadTest, AddressesOutsideTheAllowedSchemesAreRefusedBeforeAnyConnection) {
  // The server answers one connection only. Had a refused request reached it, the allowed download
  // at the end would find no answer left.
  CannedServer server(WithLength("served"));
  const DownloadRequest refused[] = {
      {server.Url(), kCap, "https"},
      {"file:///etc/hostname", kCap, "https"},
      {"not an address", kCap, "https"},
  };
  for (const DownloadRequest& request : refused) {
    SCOPED_TRACE(request.url);
    const DownloadResult result = DownloadToMemory(request);
    EXPECT_EQ(result.status, DownloadStatus::kRefusedAddress);
    EXPECT_TRUE(result.body.empty());
  }
  // The same server is reachable once its scheme is allowed, so the refusals above were not failures.
  const DownloadResult allowed = DownloadToMemory({server.Url(), kCap, "http"});
  EXPECT_EQ(allowed.status, DownloadStatus::kOk) << allowed.error;
  EXPECT_EQ(std::string(allowed.body.begin(), allowed.body.end()), "served");
}

}  // namespace http_download_test
