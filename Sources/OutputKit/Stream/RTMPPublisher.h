#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OutputKit/Stream/RTMPAddress.h"
#include "OutputKit/Stream/RTMPBytes.h"
#include "OutputKit/Stream/RTMPDescription.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "OutputKit/Stream/RTMPReader.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Net/Connection.h"

namespace OutputKit {

// One attempt to publish a live stream to one RTMP or RTMPS address under one stream key: it
// connects, shakes hands, asks to connect, to create a stream and to publish, answers the
// server's control messages, then carries its owner's audio and video. It tells its owner two
// things only: that publishing has begun, and why the attempt ended. It never retries.
//
// Everything runs on the owner's queue: every call must be made there, and the connection's
// callbacks, the deadlines and the events arrive there. It has no locks. Its callbacks hold it
// weakly, so once the owner lets it go nothing more happens.
class RTMPPublisher {
 public:
  using Description = RTMPDescription;

  // Why an attempt ended.
  struct End {
    enum class Reason {
      dropped,        // lost while publishing; `byServer` when the server closed or broke it
      unreachable,    // no connection or handshake in time, the server's certificate
                      // refused, or cut before publishing
      serverRefused,  // another handshake version, "connect" or "createStream" refused
      keyRefused,     // publishing under the key refused, or closed while being asked
      noAnswer,       // no answer in time, a network failure or unreadable bytes before it
      unpublished,    // the server ended the publication
    };
    Reason reason;
    bool byServer = false;
    // Unreachable because the server's certificate was not accepted: the sentence that says
    // why (the connection's own).
    std::optional<std::string> certificateRefused;

    static End dropped(bool byServer) { return {Reason::dropped, byServer, std::nullopt}; }
    static End of(Reason reason) { return {reason, false, std::nullopt}; }
    static End refusedCertificate(std::string sentence) {
      return {Reason::unreachable, false, std::move(sentence)};
    }
    friend bool operator==(const End&, const End&) = default;
  };

  // What the owner hears: publishing has begun (no end), or the attempt ended.
  struct Event {
    std::optional<End> ended;

    static Event publishing() { return {}; }
    static Event endedWith(End end) { return {end}; }
    friend bool operator==(const Event&, const Event&) = default;
  };
  using EventHandler = std::function<void(const Event&)>;

  // Chunks of this many bytes go out, announced before the first command.
  static constexpr std::size_t chunkSize = 4096;
  // Each phase before publishing has this long.
  static constexpr double phaseSeconds = 10;
  // A polite close lets the final bytes go for at most this long.
  static constexpr double closeSeconds = 2;

  // Over TCP, or TLS for an rtmps address: with `trusted` (DER bytes) the server is accepted
  // exactly when its certificate is those bytes, otherwise when the system trusts it for the
  // host. The connection is made but not started.
  RTMPPublisher(RTMPAddress address, std::string key, Description description,
                std::optional<Bytes> trusted, Platform::TaskQueue& queue, EventHandler onEvent);
  // Over a connection made by the caller, not yet started.
  RTMPPublisher(RTMPAddress address, std::string key, Description description,
                std::shared_ptr<Platform::Connection> connection, Platform::TaskQueue& queue,
                EventHandler onEvent);
  ~RTMPPublisher();
  RTMPPublisher(const RTMPPublisher&) = delete;
  RTMPPublisher& operator=(const RTMPPublisher&) = delete;

  // The connection an address and a pinned certificate call for, on the queue.
  static std::shared_ptr<Platform::Connection> connectionFor(const RTMPAddress& address,
                                                             std::optional<Bytes> trusted,
                                                             Platform::TaskQueue& queue);

  // Begins the attempt; only the first call does anything.
  void start();
  // Ends politely: while publishing, unpublishes and deletes the stream first; then ends our
  // side of the connection, which is let go once that has gone out or 2 s later. No event.
  void close();
  // Ends at once, with a reset. Reports `dropped(byServer: false)` while publishing,
  // `unreachable` before.
  void cut();

  bool isPublishing() const { return phase_ == Phase::publishing; }

  // While publishing, sends the body as a message of the kind on the created stream. Gives
  // false, sending nothing, at any other time and for a body too long for one message
  // (16,777,216 bytes or more), which would need a length RTMP cannot write.
  bool send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp);

  // Bytes handed to the connection and not yet processed, plus those in the socket's send
  // buffer: how far the network lags behind what was sent.
  std::int64_t waitingBytes() const;
  std::int64_t pendingBytes() const { return pendingBytes_; }
  std::int64_t sentBytes() const { return sentBytes_; }
  std::int64_t handedBytes() const { return handedBytes_; }

 private:
  enum class Phase { idle, opening, handshake, connecting, creating, asking, publishing, closed };
  struct Life {};

  // Wraps work so that it does nothing once the publisher is gone.
  template <typename Work>
  auto weakly(Work work) {
    return [life = std::weak_ptr<Life>(life_), work = std::move(work)](auto&&... arguments) {
      if (!life.expired()) work(std::forward<decltype(arguments)>(arguments)...);
    };
  }

  void stateChanged(Platform::Connection::State state,
                    const std::optional<Platform::Failure>& failure);
  void receiveNext();
  void received(const Bytes& data);
  void handshakeBytes(const Bytes& data);
  void handle(const RTMPMessage& message);
  void command(const RTMPMessage& message);
  void arm();
  void lost(bool byServer);
  void end(End end);
  void finish();
  void sendMessage(const RTMPMessage& message);
  void raw(Bytes bytes);

  const RTMPAddress address_;
  const std::string key_;
  const Description description_;
  Platform::TaskQueue& queue_;
  const EventHandler onEvent_;
  std::shared_ptr<Platform::Connection> connection_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();

  Phase phase_ = Phase::idle;
  RTMPReader reader_;
  Bytes handshake_;
  std::uint32_t stream_ = 0;
  std::uint64_t acknowledged_ = 0;
  std::uint64_t window_ = 0;
  Platform::ScheduledWork deadline_;
  std::int64_t pendingBytes_ = 0;
  std::int64_t sentBytes_ = 0;
  std::int64_t handedBytes_ = 0;
};

}  // namespace OutputKit
