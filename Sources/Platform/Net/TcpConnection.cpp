/*
 * Carries a byte stream over a non-blocking TCP socket, with TLS on top when asked for. The public
 * object lives on its owner's queue and posts each request to the network loop, where a shared
 * core resolves the name, tries the addresses in turn, shakes hands and then moves bytes. Requests
 * made before the connection is ready wait in the core, and every request or socket event drives
 * the same progress step. Results travel back as work on the owner's queue, until closing detaches
 * that queue; the core lives on until its socket is closed.
 */
#include "Platform/Net/TcpConnection.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Net/NetLoop.h"
#include "Platform/Net/TlsClient.h"

namespace Platform {

namespace {

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

Failure systemFailure(int number, const std::string& what) {
  return Failure{std::error_code(number, std::generic_category()),
                 what + ": " + std::strerror(number)};
}

bool wouldBlock(int number) { return number == EAGAIN || number == EWOULDBLOCK; }

}  // namespace

// The connection's socket side. It lives on the network thread (every member below `owner`
// is touched only there) and outlives its owner's handle until its socket is closed.
class TcpConnection::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(TaskQueue& queue, NetEndpoint endpoint, TcpOptions tcp, std::optional<TlsOptions> tls)
      : owner_(&queue), endpoint_(std::move(endpoint)), tcp_(tcp), tls_(std::move(tls)) {}

  // Owner's queue only.
  StateHandler handler;
  // Checked when a delivery runs, so it also stops deliveries that were queued before the close.
  bool silenced = false;
  // Raised on the owner's queue when bytes are handed over, lowered on the network thread as they
  // are written or given up.
  std::atomic<std::int64_t> queued{0};

  // Any thread: no more deliveries once this returns.
  void detachOwner() {
    // Deliveries hold this lock while they use the queue, so once it has been taken here the core
    // does not touch the queue again.
    std::lock_guard lock(ownerMutex_);
    owner_ = nullptr;
  }

  std::int64_t below() const {
    // Keeps the network thread from closing the socket, and its number from being reused, during
    // the call.
    std::lock_guard lock(socketMutex_);
    int unsentBytes = 0;
    if (socket_ < 0 || ioctl(socket_, SIOCOUTQ, &unsentBytes) != 0) return 0;
    return unsentBytes;
  }

  // Network thread from here on.
  void begin() {
    if (phase_ != Phase::idle) return;
    phase_ = Phase::resolving;
    // Weak, so neither the timer nor a slow lookup keeps a discarded core alive.
    const auto weak = weak_from_this();
    deadline_ = NetLoop::shared().after(std::chrono::duration_cast<NetLoop::Clock::duration>(
                                            std::chrono::duration<double>(tcp_.connectTimeout)),
                                        [weak] {
                                          if (auto self = weak.lock()) self->timedOut();
                                        });
    // getaddrinfo blocks, so it gets a thread of its own with copies of host and port. The result
    // is posted back, and the core's members are touched only on the network thread.
    std::thread([weak, host = endpoint_.host, port = endpoint_.port] {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      addrinfo* found = nullptr;
      const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
      std::vector<Address> addresses;
      for (const addrinfo* at = error == 0 ? found : nullptr; at != nullptr; at = at->ai_next) {
        Address address;
        std::memcpy(&address.storage, at->ai_addr, at->ai_addrlen);
        address.length = at->ai_addrlen;
        addresses.push_back(address);
      }
      if (found != nullptr) freeaddrinfo(found);
      std::string reason = error == 0 ? "" : gai_strerror(error);
      NetLoop::shared().post([weak, addresses = std::move(addresses), reason] {
        if (auto self = weak.lock()) self->resolved(addresses, reason);
      });
    }).detach();
  }

  void receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion) {
    if (phase_ == Phase::closed) return;
    // A failed connection answers each later request with the stored failure, while a closed one
    // drops requests unanswered.
    if (phase_ == Phase::failed) {
      finishReceive(std::move(completion), {}, false, failure_);
      return;
    }
    // Before the connection is ready the request simply waits here, since progress then does
    // nothing with it. A minimum of 0 becomes 1.
    reading_ = Reading{
        std::max<std::size_t>(minimum, 1), std::max(maximum, minimum), {}, std::move(completion)};
    progress();
  }

  void send(std::vector<std::uint8_t> bytes, SendCompletion completion, bool final) {
    if (phase_ == Phase::closed) return;
    if (phase_ == Phase::failed || writeClosed_) {
      // These bytes will never be written, so they leave the count that the owner's call raised.
      queued -= static_cast<std::int64_t>(bytes.size());
      deliver([completion = std::move(completion),
               failure = failure_.value_or(systemFailure(EPIPE, "Sending after the end"))] {
        completion(failure);
      });
      return;
    }
    // The check above let only an open write side through, so this can close it but never reopen
    // it.
    writeClosed_ = final;
    writes_.push_back(Outgoing{std::move(bytes), 0, std::move(completion), final});
    progress();
  }

  // Unlike a failure, this forgets waiting sends and the waiting receive without calling them
  // back.
  void close(bool reset) {
    if (phase_ == Phase::closed) return;
    phase_ = Phase::closed;
    NetLoop::shared().cancel(deadline_);
    closeSocket(reset);
    writes_.clear();
    reading_.reset();
  }

 private:
  // Phases only move forward. Without TLS, connecting goes straight to ready, and trying another
  // address stays within connecting.
  enum class Phase { idle, resolving, connecting, handshaking, ready, failed, closed };
  // The bytes before the offset are already written. A final entry carries no bytes and stands for
  // the end of our side.
  struct Outgoing {
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
    SendCompletion done;
    bool final;
  };
  // Data gathers here over as many reads as it takes to reach the minimum.
  struct Reading {
    std::size_t minimum;
    std::size_t maximum;
    std::vector<std::uint8_t> data;
    ReceiveCompletion done;
  };
  using Wait = TlsClient::Wait;

  void deliver(std::function<void()> work) {
    std::lock_guard lock(ownerMutex_);
    if (owner_ == nullptr) return;
    // The strong reference keeps the core alive until the work has run, even if the connection
    // object is gone by then.
    owner_->async([self = shared_from_this(), work = std::move(work)] {
      if (!self->silenced) work();
    });
  }

  void report(State state, std::optional<Failure> failure) {
    std::lock_guard lock(ownerMutex_);
    if (owner_ == nullptr) return;
    owner_->async([self = shared_from_this(), state, failure = std::move(failure)] {
      // The handler is looked up when this runs, so one set or removed in the meantime is
      // respected.
      if (!self->silenced && self->handler) self->handler(state, failure);
    });
  }

  void finishReceive(ReceiveCompletion done, std::vector<std::uint8_t> data, bool complete,
                     std::optional<Failure> failure) {
    deliver([done = std::move(done), data = std::move(data), complete,
             failure = std::move(failure)]() mutable {
      done(Received{std::move(data), complete, std::move(failure)});
    });
  }

  void timedOut() {
    if (phase_ == Phase::resolving || phase_ == Phase::connecting || phase_ == Phase::handshaking) {
      fail(systemFailure(ETIMEDOUT, "Connecting to " + endpoint_.host + " took too long"));
    }
  }

  void resolved(const std::vector<Address>& addresses, const std::string& reason) {
    // A lookup can finish after the deadline has already failed the connection; its result is then
    // ignored.
    if (phase_ != Phase::resolving) return;
    if (addresses.empty()) {
      fail(Failure{std::make_error_code(std::errc::host_unreachable),
                   "The name " + endpoint_.host + " could not be resolved: " + reason});
      return;
    }
    addresses_ = addresses;
    next_ = 0;
    phase_ = Phase::connecting;
    connectNext();
  }

  // Starts the next address that lets a connect begin and leaves the outcome to a socket event,
  // which comes back here if the attempt fails. When the list runs out, the last recorded error is
  // reported: a refusal on the first address and no route on the second gives no route.
  void connectNext() {
    while (next_ < addresses_.size()) {
      const Address& address = addresses_[next_++];
      const int fd =
          ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) {
        lastError_ = errno;
        continue;
      }
      const int on = tcp_.noDelay ? 1 : 0;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0 &&
          errno != EINPROGRESS) {
        lastError_ = errno;
        ::close(fd);
        continue;
      }
      {
        // Only this thread changes the number, so its own reads need no lock; the lock is for
        // `below`, called from the owner's side.
        std::lock_guard lock(socketMutex_);
        socket_ = fd;
      }
      const auto weak = weak_from_this();
      watched_ = EPOLLOUT;
      watching_ = true;
      NetLoop::shared().watch(fd, EPOLLOUT, [weak](std::uint32_t events) {
        if (auto self = weak.lock()) self->socketEvents(events);
      });
      return;
    }
    fail(systemFailure(
        lastError_ != 0 ? lastError_ : ECONNREFUSED,
        "Could not connect to " + endpoint_.host + " port " + std::to_string(endpoint_.port)));
  }

  void socketEvents(std::uint32_t events) {
    if (phase_ == Phase::connecting) {
      // The socket turns writable whether connecting worked or not; SO_ERROR tells which.
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) {
        lastError_ = error;
        closeSocket(false);
        connectNext();
        return;
      }
      connected();
      return;
    }
    // Epoll reports errors and hang-ups even when no events are asked for, so a socket left
    // registered would wake the loop again and again.
    if ((events & (EPOLLERR | EPOLLHUP)) != 0 && watched_ == 0) {
      // Nothing waits on the socket; its end is found by the next receive or send.
      NetLoop::shared().unwatch(socket_);
      watching_ = false;
      return;
    }
    progress();
  }

  void connected() {
    if (tls_) {
      auto client = TlsClient::make(socket_, endpoint_.host, *tls_);
      if (!client) {
        fail(client.error());
        return;
      }
      tlsClient_ = std::move(*client);
      phase_ = Phase::handshaking;
    } else {
      becomeReady();
    }
    // Starts the handshake, or without TLS begins on the requests that came in before the
    // connection was ready.
    progress();
  }

  // The deadline runs through the handshake and ends only here or on failure. Ready is reported
  // before progress moves any bytes, so the owner hears it before the completions.
  void becomeReady() {
    phase_ = Phase::ready;
    NetLoop::shared().cancel(deadline_);
    report(State::ready, std::nullopt);
  }

  void progress() {
    if (phase_ == Phase::handshaking) {
      const TlsClient::Step step = tlsClient_->handshake();
      if (step.failure) {
        fail(*step.failure);
        return;
      }
      handshakeWait_ = step.wait;
      // An unfinished handshake waits for the one direction it named, and the next event calls it
      // again.
      if (step.wait != Wait::none) {
        updateInterest();
        return;
      }
      becomeReady();
    }
    if (phase_ != Phase::ready) return;
    // False means the connection failed and its socket is closed, so there is nothing left to
    // watch.
    if (!writeSome() || !readSome()) return;
    updateInterest();
  }

  // Gives false when the connection failed.
  bool writeSome() {
    writeWait_ = Wait::none;
    while (!writes_.empty()) {
      Outgoing& front = writes_.front();
      // Entries go in order, so our side ends only after all earlier bytes were taken.
      if (front.final) {
        if (tlsClient_) tlsClient_->shutdown();
        ::shutdown(socket_, SHUT_WR);
        deliver([done = std::move(front.done)] { done(std::nullopt); });
        writes_.pop_front();
        continue;
      }
      const std::size_t left = front.bytes.size() - front.offset;
      long moved = 0;
      // An empty send makes no system call and completes as soon as its turn comes.
      if (left > 0) {
        const TlsClient::Step step = transfer(front.bytes.data() + front.offset, left, true);
        if (step.failure) {
          fail(*step.failure);
          return false;
        }
        // The entry stays in front with its offset, and the next progress carries on from there.
        if (step.wait != Wait::none) {
          writeWait_ = step.wait;
          return true;
        }
        moved = step.bytes;
      }
      // If 60 of 100 bytes are taken, the offset becomes 60, the count drops by 60 and the next
      // round offers 40. At 100 the completion is delivered and the entry removed.
      front.offset += static_cast<std::size_t>(moved);
      queued -= moved;
      if (front.offset == front.bytes.size()) {
        deliver([done = std::move(front.done)] { done(std::nullopt); });
        writes_.pop_front();
      }
    }
    return true;
  }

  bool readSome() {
    readWait_ = Wait::none;
    while (reading_ && !readEnded_) {
      Reading& reading = *reading_;
      const std::size_t have = reading.data.size();
      // Grown to the maximum for the read, then cut to what arrived. With a minimum of 4 and a
      // maximum of 10, a first read of 3 leaves 3 bytes, too few, so the next one asks for up to
      // 7.
      reading.data.resize(reading.maximum);
      const TlsClient::Step step =
          transfer(reading.data.data() + have, reading.maximum - have, false);
      reading.data.resize(have + static_cast<std::size_t>(std::max(step.bytes, 0L)));
      if (step.failure) {
        fail(*step.failure);
        return false;
      }
      if (step.wait != Wait::none) {
        readWait_ = step.wait;
        return true;
      }
      // No bytes, no failure and nothing to wait for means that the peer has closed its side.
      if (step.bytes == 0) readEnded_ = true;
      // At the end, fewer bytes than the minimum are handed over, marked complete. Otherwise, once
      // a request is answered, further data stays unread until the next one.
      if (readEnded_ || reading.data.size() >= reading.minimum) {
        Reading done = std::move(*reading_);
        reading_.reset();
        finishReceive(std::move(done.done), std::move(done.data), readEnded_, std::nullopt);
      }
    }
    // A request made after the end is answered at once, empty and complete.
    if (reading_ && readEnded_) {
      Reading done = std::move(*reading_);
      reading_.reset();
      finishReceive(std::move(done.done), {}, true, std::nullopt);
    }
    return true;
  }

  // One read or write on the socket, through TLS when there is a session.
  TlsClient::Step transfer(std::uint8_t* bytes, std::size_t size, bool writing) {
    if (tlsClient_) return writing ? tlsClient_->write(bytes, size) : tlsClient_->read(bytes, size);
    const ssize_t moved =
        writing ? ::send(socket_, bytes, size, MSG_NOSIGNAL) : ::recv(socket_, bytes, size, 0);
    if (moved >= 0) return {static_cast<long>(moved), Wait::none, std::nullopt};
    if (wouldBlock(errno)) {
      return {0, writing ? Wait::writable : Wait::readable, std::nullopt};
    }
    // An interrupted call is reported as a wait; epoll calls back as soon as the socket can move
    // bytes.
    if (errno == EINTR) return {0, writing ? Wait::writable : Wait::readable, std::nullopt};
    return {0, Wait::none, systemFailure(errno, writing ? "Sending failed" : "Receiving failed")};
  }

  static std::uint32_t eventsFor(Wait wait) {
    switch (wait) {
      case Wait::readable:
        return EPOLLIN;
      case Wait::writable:
        return EPOLLOUT;
      case Wait::none:
        return 0;
    }
    return 0;
  }

  // Asks epoll only for what the last steps waited on. A receive short of data plus a send into a
  // full buffer gives EPOLLIN and EPOLLOUT together. With nothing pending the mask is 0, so unread
  // data does not wake the loop.
  void updateInterest() {
    std::uint32_t events = 0;
    if (phase_ == Phase::handshaking) events = eventsFor(handshakeWait_);
    if (phase_ == Phase::ready) events = eventsFor(readWait_) | eventsFor(writeWait_);
    if (socket_ < 0) return;
    if (!watching_) {
      // The socket was taken out after a hang-up; it goes back in only when something waits on it.
      if (events == 0) return;
      const auto weak = weak_from_this();
      NetLoop::shared().watch(socket_, events, [weak](std::uint32_t happened) {
        if (auto self = weak.lock()) self->socketEvents(happened);
      });
      watching_ = true;
    } else if (events != watched_) {
      NetLoop::shared().change(socket_, events);
    }
    watched_ = events;
  }

  void fail(const Failure& failure) {
    if (phase_ == Phase::failed || phase_ == Phase::closed) return;
    // The phase changes first, so requests that arrive later take the failure path. The owner then
    // hears the failed state, the waiting receive and the waiting sends, in that order.
    phase_ = Phase::failed;
    failure_ = failure;
    NetLoop::shared().cancel(deadline_);
    closeSocket(false);
    report(State::failed, failure);
    if (reading_) {
      // Bytes gathered below the minimum are dropped, and the receive gets the failure alone.
      finishReceive(std::move(reading_->done), {}, false, failure);
      reading_.reset();
    }
    for (Outgoing& write : writes_) {
      // Written bytes have already left the count: with 60 of 100 sent, 40 are taken off here.
      queued -= static_cast<std::int64_t>(write.bytes.size() - write.offset);
      deliver([done = std::move(write.done), failure] { done(failure); });
    }
    writes_.clear();
  }

  void closeSocket(bool reset) {
    if (socket_ < 0) return;
    // Unwatched before the close, because the system may give the same number to the next socket.
    if (watching_) NetLoop::shared().unwatch(socket_);
    watching_ = false;
    watched_ = 0;
    tlsClient_.reset();
    if (reset) {
      // Lingering for zero seconds makes the close send a reset and discard unsent bytes.
      const linger now{1, 0};
      setsockopt(socket_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    std::lock_guard lock(socketMutex_);
    ::close(socket_);
    socket_ = -1;
  }

  std::mutex ownerMutex_;
  TaskQueue* owner_;
  mutable std::mutex socketMutex_;  // the socket's number, read by `below`
  int socket_ = -1;

  const NetEndpoint endpoint_;
  const TcpOptions tcp_;
  const std::optional<TlsOptions> tls_;
  Phase phase_ = Phase::idle;
  // 0 until connecting begins, a number the loop never gives out, so cancelling it is harmless.
  std::uint64_t deadline_ = 0;
  std::vector<Address> addresses_;
  std::size_t next_ = 0;
  int lastError_ = 0;
  bool watching_ = false;
  // The mask epoll holds now, compared so that an unchanged one costs no system call.
  std::uint32_t watched_ = 0;
  std::unique_ptr<TlsClient> tlsClient_;
  Wait handshakeWait_ = Wait::none;
  Wait readWait_ = Wait::none;
  Wait writeWait_ = Wait::none;
  std::deque<Outgoing> writes_;
  bool writeClosed_ = false;
  std::optional<Reading> reading_;
  bool readEnded_ = false;
  // Kept to answer requests that arrive after the failure.
  std::optional<Failure> failure_;
};

TcpConnection::TcpConnection(TaskQueue& queue, NetEndpoint endpoint, TcpOptions tcp,
                             std::optional<TlsOptions> tls)
    : core_(std::make_shared<Core>(queue, std::move(endpoint), tcp, std::move(tls))) {}

// Closes without a reset. The posted work shares the core, which therefore outlives this object
// until the socket is closed.
TcpConnection::~TcpConnection() { close(false); }

void TcpConnection::setStateHandler(StateHandler handler) { core_->handler = std::move(handler); }

void TcpConnection::start() {
  if (started_ || closed_) return;
  started_ = true;
  NetLoop::shared().post([core = core_] { core->begin(); });
}

void TcpConnection::receive(std::size_t minimum, std::size_t maximum,
                            ReceiveCompletion completion) {
  if (closed_) return;
  NetLoop::shared().post([core = core_, minimum, maximum, completion = std::move(completion)] {
    core->receive(minimum, maximum, completion);
  });
}

void TcpConnection::send(std::vector<std::uint8_t> bytes, SendCompletion completion) {
  if (closed_) return;
  // Counted before posting, so `unsent` includes the bytes at once and the network thread cannot
  // subtract them first.
  core_->queued += static_cast<std::int64_t>(bytes.size());
  NetLoop::shared().post(
      [core = core_, bytes = std::move(bytes), completion = std::move(completion)]() mutable {
        core->send(std::move(bytes), std::move(completion), false);
      });
}

void TcpConnection::sendFinal(SendCompletion completion) {
  if (closed_) return;
  NetLoop::shared().post([core = core_, completion = std::move(completion)]() mutable {
    core->send({}, std::move(completion), true);
  });
}

void TcpConnection::cancel() { close(false); }

void TcpConnection::forceCancel() { close(true); }

void TcpConnection::close(bool reset) {
  if (closed_) return;
  closed_ = true;
  // Silencing covers deliveries already on the queue, detaching prevents new ones. The close is
  // posted last and so runs after the requests posted before it.
  core_->silenced = true;
  core_->detachOwner();
  NetLoop::shared().post([core = core_, reset] { core->close(reset); });
}

Connection::Unsent TcpConnection::unsent() const {
  // The two parts are read one after the other, so bytes written in between may count twice.
  return Unsent{core_->queued.load(), core_->below()};
}

}  // namespace Platform
