/*
 * Runs TcpConnection against real sockets on the loopback interface, in the clear and over TLS.
 * Client owns a connection and its queue, and turns the callbacks into blocking calls through
 * promises, so a test reads as a plain sequence of steps. The other end is either a Listener,
 * driven by hand with socket calls, or a TlsServer, which runs openssl as a child process. A test
 * makes the listening side first, because the client needs its port.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Net/TcpConnection.h"
#include "Platform/Net/TlsError.h"
#include "Support/ChildProcess.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/OwnProcess.h"
#include "Support/SilentNetwork.h"
#include "Support/TemporaryFolder.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Longer than Client's default time-out of 10 s, so a connection that gives up by itself reports
// its own failure before a test stops waiting.
constexpr auto patience = std::chrono::seconds(15);

// A listening socket on 127.0.0.1 that the test accepts from and talks through by hand.
class Listener {
 public:
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which lets the kernel pick a free one; getsockname() below
    // reads back which it was.
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // From here on the kernel completes connections by itself, up to the backlog. A client can
    // therefore be ready before accept() is called, and the tests rely on that order.
    listen(fd_, 4);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (peer_ >= 0) close(peer_);
    close(fd_);
  }
  std::uint16_t port() const { return port_; }
  // Blocks until a client has connected. The descriptor kept here is the one that peer(),
  // readSome() and closePeer() work on.
  int accept() {
    peer_ = ::accept(fd_, nullptr, nullptr);
    return peer_;
  }
  int peer() const { return peer_; }
  void closePeer() {
    close(peer_);
    // Marks the peer as gone, so that the destructor does not close the same number again after it
    // may have been given to another file.
    peer_ = -1;
  }
  // Reads until `count` bytes came or the peer ended; gives what came.
  Bytes readSome(std::size_t count) {
    Bytes bytes;
    std::uint8_t buffer[4096];
    while (bytes.size() < count) {
      // Asks for no more than is still missing, so later bytes stay in the socket for the next
      // call.
      const ssize_t got = recv(peer_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
      // Zero is the peer's orderly end and a negative value an error. Both end the loop, and the
      // caller tells them from success by the shorter result.
      if (got <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
  }

 private:
  int fd_;
  int peer_ = -1;
  std::uint16_t port_ = 0;
};

// The connection on a queue of its own, with what it reported.
class Client {
 public:
  Client(NetEndpoint endpoint, std::optional<TlsOptions> tls = std::nullopt, double timeout = 10)
      : connection_(std::make_unique<TcpConnection>(queue_, std::move(endpoint),
                                                    TcpOptions{true, timeout}, std::move(tls))) {}
  ~Client() {
    // The connection is destroyed on its own queue and sync() waits for it, so this does not
    // overlap with other work on that queue.
    queue_.sync([this] { connection_.reset(); });
  }

  // Starts and waits for the first state; a connection that reports none in time fails the
  // test and reads as failed without a failure, so that the test ends.
  std::pair<Connection::State, std::optional<Failure>> open() {
    // Shared with the handler, which stays with the connection after this function has returned; a
    // promise on the stack would be gone by the time of a later state.
    auto state =
        std::make_shared<std::promise<std::pair<Connection::State, std::optional<Failure>>>>();
    auto reported = state->get_future();
    // The handler is set before the start and in the same block, so the first state cannot be
    // missed. The wait comes after the block, which leaves the queue free while the test thread
    // sleeps.
    queue_.sync([&] {
      connection_->setStateHandler(
          [state, done = false](Connection::State now,
                                const std::optional<Failure>& failure) mutable {
            // Only the first state is kept. Setting a promise twice throws, and a connection may
            // report further states, such as a failure after ready.
            if (!done) state->set_value({now, failure});
            done = true;
          });
      connection_->start();
    });
    if (reported.wait_for(patience) != std::future_status::ready) {
      ADD_FAILURE() << "the connection reported nothing within " << patience.count() << " s";
      return {Connection::State::failed, std::nullopt};
    }
    return reported.get();
  }

  // Waits until the completion handler has run; an empty result means that the bytes were sent
  // without a failure.
  std::optional<Failure> send(Bytes bytes) {
    auto done = std::make_shared<std::promise<std::optional<Failure>>>();
    auto result = done->get_future();
    queue_.sync([&] {
      // The promise is captured by value to live as long as the handler, while the outer block may
      // capture by reference because sync() returns only after it ran.
      connection_->send(std::move(bytes), [done](const std::optional<Failure>& failure) {
        done->set_value(failure);
      });
    });
    EXPECT_EQ(result.wait_for(patience), std::future_status::ready);
    return result.get();
  }

  Connection::Received receive(std::size_t minimum = 1, std::size_t maximum = 65'536) {
    auto done = std::make_shared<std::promise<Connection::Received>>();
    auto result = done->get_future();
    queue_.sync([&] {
      connection_->receive(minimum, maximum,
                           [done](Connection::Received received) { done->set_value(received); });
    });
    EXPECT_EQ(result.wait_for(patience), std::future_status::ready);
    return result.get();
  }

  // Waits for the completion but drops its failure; the test sees the effect at the peer instead.
  void sendFinal() {
    auto done = std::make_shared<std::promise<void>>();
    auto result = done->get_future();
    queue_.sync([&] {
      connection_->sendFinal([done](const std::optional<Failure>&) { done->set_value(); });
    });
    EXPECT_EQ(result.wait_for(patience), std::future_status::ready);
  }

  template <typename Work>
  auto onQueue(Work work) {
    // Runs the work on the connection's queue, where the connection is used throughout, and hands
    // its result back to the test thread.
    return queue_.sync([&] { return work(*connection_); });
  }

 private:
  // Declared before the connection, which is built with it, and so destroyed after it.
  SerialQueue queue_{"Tessary test net"};
  std::unique_ptr<TcpConnection> connection_;
};

TEST(TcpConnectionIntegrationTests, BytesGoBothWaysAndEachSideEndsInTurn) {
  Listener listener;
  Client client({"127.0.0.1", listener.port()});
  EXPECT_EQ(client.open().first, Connection::State::ready);
  ASSERT_GE(listener.accept(), 0);

  Bytes big(300'000);
  // Gives 0, 13, 26 and so on, wrapping at 256: index 20 holds 260 - 256 = 4. Neighbouring bytes
  // differ, so a lost or swapped piece shows in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
  // Has to read while the send is under way: 300,000 bytes may not fit into the socket buffers,
  // and the send could then wait for room that nobody makes.
  std::thread reader([&] { EXPECT_EQ(listener.readSome(big.size()), big); });
  EXPECT_FALSE(client.send(big));
  reader.join();
  EXPECT_EQ(client.onQueue([](Connection& c) { return c.unsent().queued; }), 0);

  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  ASSERT_EQ(write(listener.peer(), hello.data(), hello.size()), 5);
  // Of the five bytes, at most three may come, so "hel" is delivered and "lo" has to be kept for
  // the next receive.
  const auto first = client.receive(1, 3);
  EXPECT_EQ(first.data, (Bytes{'h', 'e', 'l'}));
  EXPECT_FALSE(first.complete);
  EXPECT_EQ(client.receive(2).data, (Bytes{'l', 'o'}));

  // Our side ends: the peer reads the end, and can still send.
  client.sendFinal();
  // An empty result after asking for one byte means that the peer met the end of the stream.
  EXPECT_TRUE(listener.readSome(1).empty());
  ASSERT_EQ(write(listener.peer(), hello.data(), 2), 2);
  EXPECT_EQ(client.receive(2).data, (Bytes{'h', 'e'}));
  listener.closePeer();
  // The peer's orderly close arrives as no data, complete set and no failure, which tells it from
  // a broken connection.
  const auto last = client.receive();
  EXPECT_TRUE(last.data.empty());
  EXPECT_TRUE(last.complete);
  EXPECT_FALSE(last.failure);
}

TEST(TcpConnectionIntegrationTests, AClosedPortOrAnUnknownNameFails) {
  const std::uint16_t closed = TestSupport::NginxRtmpServer::freePort();
  // Two addresses where nothing listens, one per IP version, and a name under .invalid, a domain
  // reserved so that it does not resolve.
  for (const NetEndpoint& endpoint : {NetEndpoint{"127.0.0.1", closed}, NetEndpoint{"::1", closed},
                                      NetEndpoint{"no-such-host.invalid", closed}}) {
    SCOPED_TRACE(endpoint.host);
    Client client(endpoint);
    const auto [state, failure] = client.open();
    EXPECT_EQ(state, Connection::State::failed);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->sentence.empty());
    // A receive after the failure hears of it.
    EXPECT_TRUE(client.receive().failure);
  }
}

TEST(TcpConnectionIntegrationTests, ANameIsTriedAtEachOfItsAddressesInTurn) {
  // "localhost" gives ::1 as well as 127.0.0.1; only the IPv4 one listens here.
  Listener listener;
  Client client({"localhost", listener.port()});
  EXPECT_EQ(client.open().first, Connection::State::ready);
}

TEST(TcpConnectionIntegrationTests, AForcedCancelResetsTheConnection) {
  Listener listener;
  Client client({"127.0.0.1", listener.port()});
  EXPECT_EQ(client.open().first, Connection::State::ready);
  ASSERT_GE(listener.accept(), 0);
  EXPECT_FALSE(client.send(Bytes(10, 1)));
  // Takes the ten bytes out of the socket first, so that the recv() below meets the reset and not
  // leftover data.
  EXPECT_EQ(listener.readSome(10).size(), 10u);
  client.onQueue([](Connection& c) {
    c.forceCancel();
    return 0;
  });
  std::uint8_t byte = 0;
  // A reset gives -1 with ECONNRESET; an orderly close would give 0.
  EXPECT_EQ(recv(listener.peer(), &byte, 1, 0), -1);
  EXPECT_EQ(errno, ECONNRESET);
}

// TLS against `openssl s_server`, which the test starts with its certificate.
class TlsServer {
 public:
  explicit TlsServer(const TestSupport::TestCertificates::Pair& pair)
      : port_(TestSupport::NginxRtmpServer::freePort()) {
    pid_ = TestSupport::startChild(
        {"/usr/bin/openssl", "s_server", "-quiet", "-accept", "127.0.0.1:" + std::to_string(port_),
         "-cert", pair.certificate.string(), "-key", pair.key.string()},
        {"PATH=/usr/bin:/bin"});
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The child needs a moment before it listens, and a client that came earlier would be refused.
    // The port is tried about every 10 ms until the deadline.
    while (!TestSupport::NginxRtmpServer::isListening(port_) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~TlsServer() { TestSupport::endChild(pid_); }
  std::uint16_t port() const { return port_; }

 private:
  std::uint16_t port_;
  pid_t pid_ = -1;
};

TEST(TcpConnectionIntegrationTests, TlsAcceptsOnlyAServerItCanCheck) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  // OpenSSL takes its default authorities from this variable, so it is set before the first client
  // is made. It holds for the whole process and is unset at the end.
  setenv("SSL_CERT_FILE", certificates.authority().c_str(), 1);
  const Bytes localhostDer =
      TestSupport::TestCertificates::der(certificates.localhost().certificate);
  const Bytes selfDer = TestSupport::TestCertificates::der(certificates.selfSigned().certificate);
  const std::string otherName = "it is made out to another server";
  const std::string notPinned = "it is not the certificate trusted for this server";
  struct Case {
    const char* what;
    const TestSupport::TestCertificates::Pair& server;
    std::string host;
    // Without a value the authority and the name decide. With one, the server's certificate is
    // compared with these bytes and nothing else counts: a self-signed one or one for another name
    // passes when it matches, and a properly signed one fails when it does not.
    std::optional<Bytes> trusted;
    std::string refusal;  // why the certificate is refused; empty: accepted
  };
  const std::vector<Case> cases = {
      {"signed for the name", certificates.localhost(), "localhost", std::nullopt, ""},
      {"signed for the address", certificates.localhost(), "127.0.0.1", std::nullopt, ""},
      {"signed for another name", certificates.otherName(), "localhost", std::nullopt, otherName},
      {"self-signed", certificates.selfSigned(), "localhost", std::nullopt, "it is self-signed"},
      {"self-signed and pinned", certificates.selfSigned(), "localhost", selfDer, ""},
      {"pinned under another name", certificates.otherName(), "localhost",
       TestSupport::TestCertificates::der(certificates.otherName().certificate), ""},
      {"another pin", certificates.selfSigned(), "localhost", localhostDer, notPinned},
      {"a pin overrules the authority", certificates.localhost(), "localhost", selfDer, notPinned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the client, so the client is gone before its server is ended.
    TlsServer server(c.server);
    Client client({c.host, server.port()}, TlsOptions{c.trusted});
    const auto [state, failure] = client.open();
    if (c.refusal.empty()) {
      EXPECT_EQ(state, Connection::State::ready) << (failure ? failure->sentence : "");
      continue;
    }
    EXPECT_EQ(state, Connection::State::failed);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, TlsError::certificateRefused);
    EXPECT_EQ(failure->sentence, "The server's certificate was not accepted: " + c.refusal);
  }
  unsetenv("SSL_CERT_FILE");
}

TEST(TcpConnectionIntegrationTests, WithoutTheAuthorityTrustedTheServerIsRefused) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  // Trusting only an unrelated certificate.
  setenv("SSL_CERT_FILE", certificates.selfSigned().certificate.c_str(), 1);
  // This certificate is neither self-signed nor out of place for the name, so the missing
  // authority is the one reason left for the refusal.
  TlsServer server(certificates.localhost());
  Client client({"localhost", server.port()}, TlsOptions{});
  const auto [state, failure] = client.open();
  EXPECT_EQ(state, Connection::State::failed);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, TlsError::certificateRefused);
  EXPECT_EQ(failure->sentence,
            "The server's certificate was not accepted: no authority this computer trusts has "
            "signed it");
  unsetenv("SSL_CERT_FILE");
}

// Reads one TLS record from the peer (its ClientHello); false when the peer ended first.
bool readRecord(Listener& listener) {
  // A TLS record starts with one byte of type, two of version and two of length, high byte first.
  // Length bytes 0x02 and 0x00 give 2 << 8 | 0 = 512 bytes still to read.
  const Bytes header = listener.readSome(5);
  if (header.size() < 5) return false;
  return listener.readSome(static_cast<std::size_t>(header[3] << 8 | header[4])).size() ==
         static_cast<std::size_t>(header[3] << 8 | header[4]);
}

TEST(TcpConnectionIntegrationTests, ATlsHandshakeThePeerEndsFailsAtOnce) {
  struct Case {
    const char* what;
    bool alert;  // a close_notify alert, the socket kept open; else the socket's end
  };
  for (const Case c : {Case{"a close_notify alert", true}, Case{"the socket closed", false}}) {
    SCOPED_TRACE(c.what);
    Listener listener;
    // The peer acts on a thread of its own, because open() blocks the test thread until the
    // handshake has ended.
    std::thread server([&] {
      ASSERT_GE(listener.accept(), 0);
      // Takes in the whole record before anything else: Linux answers a close with unread input by
      // a reset, which would not be the plain end of the socket that this case is about.
      ASSERT_TRUE(readRecord(listener));
      if (!c.alert) {
        listener.closePeer();
        return;
      }
      // An alert record in the clear: warning level, close_notify.
      const Bytes closeNotify = {0x15, 0x03, 0x03, 0x00, 0x02, 0x01, 0x00};
      ASSERT_EQ(write(listener.peer(), closeNotify.data(), closeNotify.size()), 7);
      // Held open: only the alert ends the handshake.
      listener.readSome(1);
    });
    {
      // The inner scope destroys the client before the join below. In the alert case the server
      // thread sits in readSome(1) until the client's socket closes, so joining earlier would
      // hang.
      Client client({"127.0.0.1", listener.port()}, TlsOptions{});
      const auto [state, failure] = client.open();
      EXPECT_EQ(state, Connection::State::failed);
      EXPECT_TRUE(failure && failure->code == std::errc::connection_aborted)
          << (failure ? failure->sentence : "no failure");
    }
    server.join();
  }
}

// A peer that never answers, while the connection is made and during the TLS handshake: the
// connection fails once its time-out is up, not before.
TEST(TcpConnectionIntegrationTests, ASilentPeerFailsWhenTheTimeOutIsUp) {
  if (!TestSupport::SilentNetwork::possible()) GTEST_SKIP() << "no network namespace here";
  // The network namespace is entered in a separate process, so the tests that follow keep the
  // normal network.
  TestSupport::inProcessOfItsOwn([] {
    // Comes before the listener, since a socket belongs to the namespace it was created in. An
    // empty string means that entering worked.
    ASSERT_EQ(TestSupport::SilentNetwork::enter(), "");
    // There is no accept() call: the kernel completes the TCP connection from the backlog, so the
    // client gets as far as its TLS handshake and then hears nothing.
    Listener listener;  // takes the connection, then says nothing
    struct Case {
      const char* what;
      NetEndpoint endpoint;
      std::optional<TlsOptions> tls;
    };
    const std::vector<Case> cases = {
        {"an address that answers nothing", {TestSupport::SilentNetwork::address, 1935}, {}},
        {"a TLS server that says nothing", {"127.0.0.1", listener.port()}, TlsOptions{}},
    };
    // Far below the 15 s of patience, so open() returns the connection's own failure and not the
    // one made up for a missing report.
    constexpr double timeout = 1.5;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Client client(c.endpoint, c.tls, timeout);
      // Taken before the client starts, so the measured time covers the full time-out and the
      // lower bound below holds.
      const auto began = std::chrono::steady_clock::now();
      const auto [state, failure] = client.open();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
      EXPECT_EQ(state, Connection::State::failed);
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->code, std::errc::timed_out) << failure->sentence;
      EXPECT_GE(took.count(), timeout);
    }
  });
}

}  // namespace
}  // namespace Platform
