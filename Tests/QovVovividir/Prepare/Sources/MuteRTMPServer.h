/*
 * Plays a peer that goes quiet, so that a connection test has to give up by itself. The
 * constructor opens the listening socket and starts a thread, which takes a connection, finishes
 * the handshake and then only drains what arrives. The destructor wakes that thread, joins it and
 * closes the listening socket. Both threads use the atomic peer descriptor and stop flag to end a
 * blocked call.
 */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace DestinationsPanelTests {

// An RTMP server on 127.0.0.1 that takes one connection, answers its handshake (version 3,
// then 1536 bytes twice) and from then on reads without ever answering: a server that stops
// answering once the exchange has begun.
class MuteRTMPServer {
 public:
  MuteRTMPServer() : listening_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system pick a free port, which getsockname then writes back into the address
    // for port().
    const bool bound = listening_ >= 0 &&
                       bind(listening_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       listen(listening_, 1) == 0 &&
                       getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(bound);
    port_ = ntohs(address.sin_port);
    serving_ = std::thread([this] { serve(); });
  }
  ~MuteRTMPServer() {
    stopping_ = true;
    shutdown(listening_, SHUT_RDWR);
    if (const int peer = peer_.load(); peer >= 0) shutdown(peer, SHUT_RDWR);
    serving_.join();
    close(listening_);
  }
  MuteRTMPServer(const MuteRTMPServer&) = delete;
  MuteRTMPServer& operator=(const MuteRTMPServer&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  static constexpr std::size_t block = 1536;

  void serve() {
    const int peer = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return;
    peer_ = peer;
    // The destructor may have read peer_ as -1 just before it was set; it set stopping_ first, so
    // this check catches that case and join() cannot hang.
    if (stopping_) shutdown(peer, SHUT_RDWR);
    std::array<char, 4096> bytes{};
    std::size_t heard = 0;
    // The client's first part is 1 + 1536 = 1537 bytes and may arrive in pieces.
    while (heard < 1 + block) {
      const ssize_t read = recv(peer, bytes.data(), bytes.size(), 0);
      if (read <= 0) break;
      heard += static_cast<std::size_t>(read);
    }
    std::vector<char> answer(1 + 2 * block, 0);
    answer[0] = 3;
    if (heard >= 1 + block) send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    while (recv(peer, bytes.data(), bytes.size(), 0) > 0) {
    }
    close(peer);
  }

  const int listening_;
  std::uint16_t port_ = 0;
  std::atomic<int> peer_{-1};
  std::atomic<bool> stopping_{false};
  std::thread serving_;
};

}  // namespace DestinationsPanelTests
