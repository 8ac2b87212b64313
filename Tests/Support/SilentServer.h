#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "Support/LoopbackListener.h"

namespace TestSupport {

// A server on 127.0.0.1 that takes every connection and never says a word: a client stays
// connected, waiting for an answer, until it gives up and closes. The test asks whether one is
// still waiting, which tells a client's hang from its end in order rather than in time.
class SilentServer {
 public:
  SilentServer() : listener_(SOCK_CLOEXEC | SOCK_NONBLOCK, 16) {}
  ~SilentServer() {
    for (const int taken : taken_) close(taken);
    close(listener_.fd);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::uint16_t port() const { return listener_.port(); }

  // How many clients that connected are still connected now: the connections waiting to be
  // taken are taken, and what each client sent is read and dropped until it has no more to say
  // or has closed.
  int waiting() {
    for (int taken; (taken = accept4(listener_.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
      taken_.push_back(taken);
    int open = 0;
    for (const int taken : taken_) {
      std::array<char, 4096> sent{};
      ssize_t read = 0;
      while ((read = recv(taken, sent.data(), sent.size(), 0)) > 0) {
      }
      if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ++open;
    }
    return open;
  }

 private:
  LoopbackListener listener_;
  std::vector<int> taken_;
};

}  // namespace TestSupport
