/*
 * Carries bytes between clients and a server, with one thread accepting connections and one more
 * for each connection. The test's calls set faults and pace under the mutex, and the connection
 * threads consult them as bytes arrive, so a setting acts on connections already open too. The
 * destructor writes one byte to the wake pipe that nobody reads, so the pipe stays readable and
 * ends every thread's poll.
 */
#include "Support/Web/CuttingRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Support/Web/LoopbackListener.h"

namespace TestSupport {

namespace {

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a peer that has gone into
// a false result instead of a SIGPIPE that would end the process.
bool sendAll(int fd, const char* bytes, std::int64_t count) {
  while (count > 0) {
    const ssize_t sent = ::send(fd, bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    count -= sent;
  }
  return true;
}

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

CuttingRelay::CuttingRelay(int serverPort) : serverPort_(serverPort) {
  EXPECT_EQ(::pipe2(wake_, O_CLOEXEC), 0);
  listener_ = listenOnLoopback(16, port_);
  acceptor_ = std::thread([this] { accept(); });
}

CuttingRelay::~CuttingRelay() {
  const char stop = 's';
  (void)!::write(wake_[1], &stop, 1);
  // The acceptor goes first: it alone adds to relays_, so once it is joined the vector can be
  // walked without a lock.
  acceptor_.join();
  for (auto& each : relays_) each.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void CuttingRelay::cutAfter(std::int64_t clientBytes, int times) {
  std::lock_guard<std::mutex> hold(mutex_);
  // cutLeft_ counts down over all connections together; cutAfter_ keeps the full amount to refill
  // it after a cut.
  cutAfter_ = cutLeft_ = clientBytes;
  cutsLeft_ = times;
}

void CuttingRelay::dropNextAnswer() {
  std::lock_guard<std::mutex> hold(mutex_);
  answerFault_ = AnswerFault::drop;
}

void CuttingRelay::holdNextAnswer() {
  std::lock_guard<std::mutex> hold(mutex_);
  answerFault_ = AnswerFault::hold;
}

void CuttingRelay::afterNextAnswer(std::function<void()> action) {
  std::lock_guard<std::mutex> hold(mutex_);
  answerFault_ = AnswerFault::notify;
  answerAction_ = std::move(action);
}

void CuttingRelay::pass() {
  std::lock_guard<std::mutex> hold(mutex_);
  cutsLeft_ = 0;
  answerFault_ = AnswerFault::none;
  answerAction_ = nullptr;
}

int CuttingRelay::spoiled() {
  std::lock_guard<std::mutex> hold(mutex_);
  return spoiled_;
}

void CuttingRelay::setPace(double bytesPerSecond) {
  std::lock_guard<std::mutex> hold(mutex_);
  pace_ = bytesPerSecond;
  paceFree_ = {};
}

void CuttingRelay::refuseConnections() {
  std::lock_guard<std::mutex> hold(mutex_);
  refusing_ = true;
  // Each relay closes its sockets only after it stopped tracking them, under this lock, so
  // none of these is a descriptor reused meanwhile.
  for (const int socket : open_) ::shutdown(socket, SHUT_RDWR);
}

void CuttingRelay::acceptConnections() {
  std::lock_guard<std::mutex> hold(mutex_);
  refusing_ = false;
}

bool CuttingRelay::track(int socket) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Test and insert share one lock, so a refusal either finds the socket in open_ or turns it away
  // here.
  if (refusing_) return false;
  open_.insert(socket);
  return true;
}

void CuttingRelay::untrack(int socket) {
  std::lock_guard<std::mutex> hold(mutex_);
  open_.erase(socket);
}

std::size_t CuttingRelay::paceChunk(std::size_t most) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (pace_ <= 0) return most;
  // At 100000 bytes a second this reads 5000 at once; at 10000 the share would be 500, so the
  // floor of 1024 applies.
  return std::clamp(static_cast<std::size_t>(pace_ / 20), std::size_t{1024}, most);
}

bool CuttingRelay::waitForPace(std::int64_t count) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point due;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (pace_ <= 0) return true;
    const auto slot = std::chrono::duration<double>(static_cast<double>(count) / pace_);
    // Books the next free stretch of time shared by all connections: at 100000 bytes a second, two
    // chunks of 5000 arriving together are due after 50 and 100 ms. Taking the later of paceFree_
    // and now keeps an idle spell from earning a burst.
    paceFree_ =
        std::max(paceFree_, Clock::now()) + std::chrono::duration_cast<Clock::duration>(slot);
    due = paceFree_;
  }
  for (;;) {
    const auto left = std::chrono::duration<double, std::milli>(due - Clock::now()).count();
    if (left <= 0) return true;
    pollfd wake{wake_[0], POLLIN, 0};
    // Waiting on the wake pipe lets the destructor interrupt a long pause. Rounding up avoids
    // spinning on a zero timeout during the last fraction of a millisecond.
    if (::poll(&wake, 1, static_cast<int>(std::ceil(left))) > 0) return false;
  }
}

void CuttingRelay::accept() {
  for (;;) {
    std::array<pollfd, 2> watched{{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[1].revents != 0) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    relays_.emplace_back([this, client] { relay(client); });
  }
}

std::int64_t CuttingRelay::forwardFromClient(std::int64_t count, bool& close) {
  std::lock_guard<std::mutex> hold(mutex_);
  close = false;
  // After cutAfter(100), a chunk of 60 passes whole and leaves 40; a next one of 70 sends on 40
  // and closes. A chunk that exactly meets the limit is cut as well, after all its bytes.
  if (cutsLeft_ == 0 || count < cutLeft_) {
    if (cutsLeft_ > 0) cutLeft_ -= count;
    return count;
  }
  const std::int64_t forwarded = cutLeft_;
  cutLeft_ = cutAfter_;
  --cutsLeft_;
  close = true;
  ++spoiled_;
  return forwarded;
}

CuttingRelay::AnswerFault CuttingRelay::takeAnswerFault(std::function<void()>& action) {
  std::lock_guard<std::mutex> hold(mutex_);
  const AnswerFault fault = answerFault_;
  // Read and cleared under one lock, so a fault strikes a single connection even when several
  // servers' answers arrive at once.
  answerFault_ = AnswerFault::none;
  action = std::move(answerAction_);
  answerAction_ = nullptr;
  if (fault == AnswerFault::drop || fault == AnswerFault::hold) ++spoiled_;
  return fault;
}

void CuttingRelay::relay(int client) {
  const int server = track(client) ? connectTo(serverPort_) : -1;
  const bool relaying = server >= 0 && track(server);
  bool held = false;
  std::array<char, 65536> buffer{};
  while (relaying) {
    std::array<pollfd, 3> watched{
        {{client, POLLIN, 0}, {server, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[2].revents != 0) break;
    if (watched[0].revents != 0) {
      const ssize_t got = ::recv(client, buffer.data(), paceChunk(buffer.size()), 0);
      if (got <= 0 || !waitForPace(got)) break;
      bool close = false;
      const std::int64_t forwarded = forwardFromClient(got, close);
      if (!sendAll(server, buffer.data(), forwarded) || close) break;
    }
    if (watched[1].revents != 0) {
      const ssize_t got = ::recv(server, buffer.data(), buffer.size(), 0);
      if (got <= 0) break;
      // A held connection still reads and discards the server's bytes, so the server does not
      // block on a full buffer and its closing is still noticed.
      if (held) continue;
      std::function<void()> action;
      const AnswerFault fault = takeAnswerFault(action);
      if (fault == AnswerFault::drop) break;
      if (fault == AnswerFault::hold) {
        held = true;
        continue;
      }
      if (!sendAll(client, buffer.data(), got)) break;
      // Runs with no lock held, so the action may itself call the relay, for instance to set the
      // next fault.
      if (action) action();
    }
  }
  untrack(client);
  untrack(server);
  if (server >= 0) ::close(server);
  ::close(client);
}

}  // namespace TestSupport
