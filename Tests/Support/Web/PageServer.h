#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace TestSupport {

// A local web server for a test's pages: HTTP on 127.0.0.1, on a port of its own (or the one
// given, so that a test can start it where a page was already asked for), answering each path
// added with its body, content type and status and every other path with 404.
class PageServer {
 public:
  struct Page {
    std::string body;
    std::string type = "text/html";
    int status = 200;
  };

  // Listens at once; on any free port when `port` is 0.
  explicit PageServer(int port = 0);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  void add(const std::string& path, Page page);
  // Every request's path and query ("/clicked?x=1"), in the order they came.
  std::vector<std::string> requests() const;
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(const std::string& path) const;

  // A loopback port on which nothing listens now.
  static int closedPort();

 private:
  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  std::map<std::string, Page> pages_;
  std::vector<std::string> requests_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace TestSupport
