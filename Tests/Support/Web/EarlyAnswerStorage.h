#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "Support/Web/LoopbackListener.h"

namespace TestSupport {

// A storage that answers 200 once it has the first mebibyte of a part's body, then closes the
// connection. Its receive buffer is pinned small: the kernel's autotuned buffers on loopback can
// hold tens of mebibytes, enough for the whole of a part to have "gone out" before the answer.
class EarlyAnswerStorage {
 public:
  static constexpr std::size_t answeredAfter = 1024 * 1024;

  EarlyAnswerStorage() {
    listener_ = listenOnLoopback(4, port_);
    const int receiveBuffer = 64 * 1024;
    (void)::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    thread_ = std::thread([this] { serve(); });
  }
  ~EarlyAnswerStorage() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload/u1/1"; }

 private:
  void serve() {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    std::string received;
    char buffer[65536];
    std::size_t wanted = std::string::npos;
    while (received.size() < wanted) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      received.append(buffer, static_cast<std::size_t>(got));
      const auto headerEnd = received.find("\r\n\r\n");
      if (wanted == std::string::npos && headerEnd != std::string::npos) {
        wanted = headerEnd + 4 + answeredAfter;
      }
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace TestSupport
