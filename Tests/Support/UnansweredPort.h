#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "Support/LoopbackListener.h"

namespace TestSupport {

// A port on 127.0.0.1 whose queue of connections is full: a connection to it waits, neither
// made nor refused, for as long as a test lasts (until the client gives up).
class UnansweredPort {
 public:
  UnansweredPort() : listener_(SOCK_CLOEXEC, 0) {
    // Connections nobody accepts fill the queue; later ones are left unanswered.
    for (int& filler : fillers_) {
      filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      (void)connect(filler, reinterpret_cast<const sockaddr*>(&listener_.address),
                    sizeof listener_.address);
    }
  }
  ~UnansweredPort() {
    for (const int filler : fillers_) close(filler);
    close(listener_.fd);
  }
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  std::uint16_t port() const { return listener_.port(); }

 private:
  LoopbackListener listener_;
  std::array<int, 4> fillers_{};
};

}  // namespace TestSupport
