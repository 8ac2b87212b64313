/*
 * Runs an httplib server on a background thread and keeps the pages and the request log that a
 * test works with. The test's thread fills the pages through add and reads the log through
 * requests, while the handler looks pages up and appends to the log on the server's threads, so
 * mutex_ guards both. A request is logged before its page is looked up, so one answered with 404
 * is in the log too.
 */
#include "Support/Web/PageServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

PageServer::PageServer(int port) : server_(std::make_unique<httplib::Server>()) {
  // One pattern takes every GET path, so a page added after the start is found by the next
  // request.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard<std::mutex> hold(mutex_);
    std::string asked = request.path;
    for (auto parameter = request.params.begin(); parameter != request.params.end(); ++parameter) {
      asked += (parameter == request.params.begin() ? "?" : "&") + parameter->first + "=" +
               parameter->second;
    }
    requests_.push_back(asked);
    const auto found = pages_.find(request.path);
    if (found == pages_.end()) {
      response.status = 404;
      response.set_content("<html><body>Not here</body></html>", "text/html");
      return;
    }
    response.status = found->second.status;
    response.set_content(found->second.body, found->second.type);
  });
  // Binding is done here rather than on the thread, so port_ is settled before url can be called.
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  EXPECT_GT(port_, 0) << "the page server could not listen";
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

PageServer::~PageServer() {
  // listen_after_bind returns only after stop, so joining first would wait forever.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void PageServer::add(const std::string& path, Page page) {
  std::lock_guard<std::mutex> hold(mutex_);
  pages_[path] = std::move(page);
}

std::vector<std::string> PageServer::requests() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return requests_;
}

std::string PageServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int PageServer::closedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname reads back; listen is never
  // called on it. The result is -1 when either call fails.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = -1;
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(socket);
  return port;
}

}  // namespace TestSupport
