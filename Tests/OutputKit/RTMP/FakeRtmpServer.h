// A scripted RTMP server behind an in-memory connection, for the server behaviours a real
// server will not show on demand (another handshake version, odd replies, pings, silence). It
// runs on the test's manual queue, keeps every message the client sent, and does only what
// the test tells it.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "OutputKit/Stream/RTMPReader.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Net/Connection.h"

namespace OutputKit {

class FakeRtmpServer final : public Platform::Connection,
                             public std::enable_shared_from_this<FakeRtmpServer> {
 public:
  explicit FakeRtmpServer(Platform::ManualMainQueue& queue) : queue_(queue) {}

  // The connection side, as the publisher uses it.
  void setStateHandler(StateHandler handler) override { handler_ = std::move(handler); }
  void start() override { started = true; }
  void receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion) override;
  void send(std::vector<std::uint8_t> bytes, SendCompletion completion) override;
  void sendFinal(SendCompletion completion) override;
  void cancel() override { cancelled = true; }
  void forceCancel() override { forced = true; }
  Unsent unsent() const override { return {0, below}; }

  // The server side, as the test scripts it.
  void becomeReady();
  void failConnection();
  // S0 (the version given), S1 and S2, and what follows in the same delivery.
  void answerHandshake(std::uint8_t version = 3, const Bytes& after = {});
  void sendBytes(Bytes bytes);
  void sendMessage(const RTMPMessage& message);
  void sendCommand(std::initializer_list<AMF0> values, std::uint32_t stream = 0);
  // The peer closes its side: a pending receive completes with nothing more to come.
  void closeFromServer();
  // The usual answers: "_result" to "connect", "_result" with the stream id to
  // "createStream", and "onStatus" with NetStream.Publish.Start.
  void acceptConnect();
  void acceptCreateStream(double id = 1);
  void startPublishing(double transaction = 5);
  // All of that in turn for a publisher that has started, the queue run after each answer.
  void grantPublishing();

  // The client's bytes before its chunk stream: C0 and C1, then C2.
  Bytes hello;
  Bytes echo;
  // Every message of the client's chunk stream.
  std::vector<RTMPMessage> messages;
  std::vector<std::vector<AMF0>> commands() const;
  bool started = false;
  bool cancelled = false;
  bool forced = false;
  bool finalSent = false;
  std::int64_t below = 0;
  // Sends are reported processed only while this is true; others never are.
  bool processes = true;
  // Sent bytes are read and kept only while this is true; others only go.
  bool keeps = true;

 private:
  void deliver();

  Platform::ManualMainQueue& queue_;
  StateHandler handler_;
  std::optional<ReceiveCompletion> receiving_;
  std::size_t largest_ = 0;
  std::deque<std::uint8_t> inbox_;
  bool closed_ = false;
  RTMPReader reader_;
};

}  // namespace OutputKit
