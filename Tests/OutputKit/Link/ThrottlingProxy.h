// A TCP proxy on 127.0.0.1 between a client and a server, written for the tests: it passes
// bytes both ways, and the test can make it stop reading what the client sends, as a line that
// no longer takes data would. Connections made after that are passed on normally again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace OutputKit {

class ThrottlingProxy {
 public:
  explicit ThrottlingProxy(std::uint16_t serverPort);
  ~ThrottlingProxy();
  ThrottlingProxy(const ThrottlingProxy&) = delete;
  ThrottlingProxy& operator=(const ThrottlingProxy&) = delete;

  std::uint16_t port() const { return port_; }
  // The connections open now stop reading from their clients.
  void stopReading();

 private:
  struct Pair;
  void acceptLoop();

  std::uint16_t serverPort_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> ending_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<Pair>> pairs_;
  std::thread acceptor_;
};

}  // namespace OutputKit
