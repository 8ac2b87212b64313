#pragma once

#include <memory>
#include <optional>

#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Net/Connection.h"
#include "Platform/Net/NetEndpoint.h"

namespace Platform {

// A TCP connection on a non-blocking POSIX socket, with TLS (OpenSSL, TLS 1.2 or later) when
// TLS options are given. Its socket work runs on the process's network thread; every callback
// is delivered onto the owner's queue, which must outlive the connection's callbacks (they
// stop once it is cancelled or destroyed).
//
// TLS checks the server fully: without a trusted certificate, the chain against the default
// authorities and the host's name or address against the certificate, with the name sent as
// SNI (not for address literals); any failure fails the connection.
class TcpConnection final : public Connection {
 public:
  TcpConnection(TaskQueue& queue, NetEndpoint endpoint, TcpOptions tcp,
                std::optional<TlsOptions> tls);
  ~TcpConnection() override;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  void setStateHandler(StateHandler handler) override;
  void start() override;
  void receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion) override;
  void send(std::vector<std::uint8_t> bytes, SendCompletion completion) override;
  void sendFinal(SendCompletion completion) override;
  void cancel() override;
  void forceCancel() override;
  Unsent unsent() const override;

  class Core;

 private:
  void close(bool reset);

  std::shared_ptr<Core> core_;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace Platform
