#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace TestSupport {

// A listening socket on 127.0.0.1 at a port the system chose, with `backlog` connections
// queued at most; `flags` are the socket's own (SOCK_CLOEXEC, SOCK_NONBLOCK).
struct LoopbackListener {
  LoopbackListener(int flags, int backlog) : fd(socket(AF_INET, SOCK_STREAM | flags, 0)) {
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd, backlog), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  }

  std::uint16_t port() const { return ntohs(address.sin_port); }

  int fd;
  sockaddr_in address{};
};

}  // namespace TestSupport
