#include "OutputKit/Link/ThrottlingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace OutputKit {

namespace {

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

// One client and its connection to the server, with a thread each way.
struct ThrottlingProxy::Pair {
  int client = -1;
  int server = -1;
  std::atomic<bool> reading{true};
  std::atomic<bool> ending{false};
  std::thread up;
  std::thread down;

  // Passes bytes from one socket to the other until either closes, the pair ends or (for the
  // client's side) reading stops.
  void pass(int from, int to, bool fromClient) {
    char buffer[4096];
    while (!ending.load()) {
      if (fromClient && !reading.load()) {
        // Nothing is read, but a client that has gone ends the server's side too.
        pollfd gone{from, POLLRDHUP, 0};
        if (::poll(&gone, 1, 20) > 0 && (gone.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
          break;
        }
        continue;
      }
      pollfd wait{from, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      for (ssize_t sent = 0; sent < got;) {
        const ssize_t now =
            ::send(to, buffer + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
        if (now <= 0) return;
        sent += now;
      }
    }
    ::shutdown(to, SHUT_WR);
  }
  ~Pair() {
    ending = true;
    if (up.joinable()) up.join();
    if (down.joinable()) down.join();
    ::close(client);
    ::close(server);
  }
};

ThrottlingProxy::ThrottlingProxy(std::uint16_t serverPort) : serverPort_(serverPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A small receive buffer, inherited by the accepted sockets, so that a proxy that stops
  // reading holds back little.
  const int small = 16 * 1024;
  ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address = loopback(0);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener_, 8);
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

ThrottlingProxy::~ThrottlingProxy() {
  ending_ = true;
  acceptor_.join();
  ::close(listener_);
  std::lock_guard lock(mutex_);
  pairs_.clear();
}

void ThrottlingProxy::stopReading() {
  std::lock_guard lock(mutex_);
  for (const auto& pair : pairs_) pair->reading = false;
}

void ThrottlingProxy::acceptLoop() {
  while (!ending_.load()) {
    pollfd wait{listener_, POLLIN, 0};
    if (::poll(&wait, 1, 50) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(serverPort_);
    if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(client);
      ::close(server);
      continue;
    }
    auto pair = std::make_shared<Pair>();
    pair->client = client;
    pair->server = server;
    Pair* raw = pair.get();
    pair->up = std::thread([raw] { raw->pass(raw->client, raw->server, true); });
    pair->down = std::thread([raw] { raw->pass(raw->server, raw->client, false); });
    std::lock_guard lock(mutex_);
    pairs_.push_back(std::move(pair));
  }
}

}  // namespace OutputKit
