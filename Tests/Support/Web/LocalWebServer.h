#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Support/Nginx/TestCertificates.h"

namespace httplib {
class Server;
}

namespace TestSupport {

// A scripted web server for a test: plain HTTP, or HTTPS with a certificate of the test's
// own, on 127.0.0.1 at a free port. Each path answers with what its script returns for the
// request (every other path with 404); the server counts and keeps the requests per path.
// A path may instead hold its answer until the server ends, or send a body that never ends.
class LocalWebServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string target;  // the path and query as sent, still percent-encoded
    // The query's items, decoded, sorted by name.
    std::vector<std::pair<std::string, std::string>> query;

    std::optional<std::string> header(const std::string& name) const;
  };

  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
  };

  using Script = std::function<Answer(const Request&)>;

  LocalWebServer();
  explicit LocalWebServer(const TestCertificates::Pair& identity);
  // Plain HTTP on that port of 127.0.0.1 (a free one for 0), for a program rather than a test:
  // when it cannot listen there, `port` is 0 and nothing is reported.
  static std::unique_ptr<LocalWebServer> onPort(int port);
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  void on(const std::string& path, Script script);
  // The script the path answers with now; none when it has none.
  Script script(const std::string& path);
  void answer(const std::string& path, Answer answer);
  // Sends nothing back until the server ends.
  void hold(const std::string& path);
  // Answers 200 with a body of 64 KiB pieces that goes on until the client leaves.
  void endless(const std::string& path);
  // Answers 200 with a body of that many bytes, sent one at a time with the gap between them,
  // so the answer keeps moving but takes bytes × gap to arrive.
  void trickle(const std::string& path, std::size_t bytes, std::chrono::milliseconds gap);

  // Takes request bodies of up to this many bytes (64 MiB unless told).
  void acceptBodiesUpTo(std::size_t bytes);
  // The requests it keeps for `requests` hold no body longer than this: a server that takes
  // uploads for hours would otherwise hold every byte it was sent. Unlimited unless told.
  void keepBodiesUpTo(std::size_t bytes);

  // Waits (up to 10 s) until `count` requests to the path have arrived; returns whether they did.
  bool waitForRequests(const std::string& path, int count);
  int requestCount(const std::string& path);
  std::vector<Request> requests(const std::string& path);

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https) followed by the path.
  std::string url(const std::string& path) const;

 private:
  enum class Mode { scripted, held, endless, trickling };
  struct Route {
    Mode mode = Mode::scripted;
    Script script;
    std::size_t trickleBytes = 0;
    std::chrono::milliseconds trickleGap{0};
  };

  LocalWebServer(bool secure, std::unique_ptr<httplib::Server> server);
  // Listens on the port (any free one for 0); false when it cannot.
  bool start(int port);

  const bool secure_;
  std::unique_ptr<httplib::Server> server_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Route> routes_;
  std::map<std::string, std::vector<Request>> received_;
  std::size_t keptBodyBytes_ = std::numeric_limits<std::size_t>::max();
  bool stopping_ = false;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace TestSupport
