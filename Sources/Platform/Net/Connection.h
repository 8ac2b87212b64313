#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Platform/Base/Failure.h"

namespace Platform {

// A byte stream to one peer, driven from its owner's queue: every call is made there and every
// callback arrives there. After `cancel` or `forceCancel` nothing more is called back.
class Connection {
 public:
  enum class State {
    ready,   // bytes flow both ways
    failed,  // no connection could be made, or it broke; the failure says why
  };
  using StateHandler = std::function<void(State, const std::optional<Failure>&)>;

  // What one receive brought: bytes (possibly none), whether the peer has closed its side
  // (no more bytes will come), or the failure that ended the connection.
  struct Received {
    std::vector<std::uint8_t> data;
    bool complete = false;
    std::optional<Failure> failure;
  };
  using ReceiveCompletion = std::function<void(Received)>;
  // Called once the bytes were handed to the system (or could not be): nothing or the failure.
  using SendCompletion = std::function<void(const std::optional<Failure>&)>;

  // Bytes handed over and not yet on the wire: those still in the connection's own queue and
  // those below it (the TLS layer's and the system's send buffer).
  struct Unsent {
    std::int64_t queued = 0;
    std::int64_t below = 0;
    std::int64_t total() const { return queued + below; }
  };

  virtual ~Connection() = default;

  // The handler for state changes; an empty one removes it.
  virtual void setStateHandler(StateHandler handler) = 0;
  // Begins connecting; the state handler hears `ready` or `failed`.
  virtual void start() = 0;
  // One receive of at least `minimum` (1 or more) and at most `maximum` bytes; the next may be
  // asked for once this one has completed.
  virtual void receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion) = 0;
  // Sends the bytes after those handed over before them.
  virtual void send(std::vector<std::uint8_t> bytes, SendCompletion completion) = 0;
  // After what was handed over before: ends our side (TLS close_notify, then the socket's
  // write side). Nothing can be sent after it; receiving goes on.
  virtual void sendFinal(SendCompletion completion) = 0;
  // Closes the connection; what was not yet sent may be lost.
  virtual void cancel() = 0;
  // Closes it at once with a reset, dropping what was not yet sent.
  virtual void forceCancel() = 0;

  virtual Unsent unsent() const = 0;
};

}  // namespace Platform
