#include "OutputKit/RTMP/FakeRtmpServer.h"

#include <algorithm>

#include "OutputKit/Stream/RTMPHandshake.h"

namespace OutputKit {

void FakeRtmpServer::receive(std::size_t, std::size_t maximum, ReceiveCompletion completion) {
  receiving_ = std::move(completion);
  largest_ = maximum;
  deliver();
}

void FakeRtmpServer::send(std::vector<std::uint8_t> bytes, SendCompletion completion) {
  if (!keeps) bytes.clear();
  std::size_t at = 0;
  while (at < bytes.size() && hello.size() < 1 + RTMPHandshake::size) hello.push_back(bytes[at++]);
  while (at < bytes.size() && echo.size() < RTMPHandshake::size) echo.push_back(bytes[at++]);
  for (auto& message : reader_.read(std::span(bytes).subspan(at))) {
    messages.push_back(std::move(message));
  }
  if (processes) queue_.async([completion = std::move(completion)] { completion(std::nullopt); });
}

void FakeRtmpServer::sendFinal(SendCompletion completion) {
  finalSent = true;
  if (processes) queue_.async([completion = std::move(completion)] { completion(std::nullopt); });
}

void FakeRtmpServer::becomeReady() {
  queue_.async([weak = weak_from_this()] {
    if (auto self = weak.lock(); self && self->handler_) self->handler_(State::ready, std::nullopt);
  });
}

void FakeRtmpServer::failConnection() {
  queue_.async([weak = weak_from_this()] {
    if (auto self = weak.lock(); self && self->handler_) {
      self->handler_(State::failed, Platform::Failure{std::make_error_code(std::errc::network_down),
                                                      "The network went away."});
    }
  });
}

void FakeRtmpServer::answerHandshake(std::uint8_t version, const Bytes& after) {
  Bytes answer = {version};
  answer.insert(answer.end(), RTMPHandshake::size, 0x51);
  answer.insert(answer.end(), RTMPHandshake::size, 0x52);
  answer.insert(answer.end(), after.begin(), after.end());
  sendBytes(std::move(answer));
}

void FakeRtmpServer::sendBytes(Bytes bytes) {
  inbox_.insert(inbox_.end(), bytes.begin(), bytes.end());
  deliver();
}

void FakeRtmpServer::sendMessage(const RTMPMessage& message) { sendBytes(message.chunks(128)); }

void FakeRtmpServer::sendCommand(std::initializer_list<AMF0> values, std::uint32_t stream) {
  sendMessage(RTMPMessage::command(std::span(values.begin(), values.size()), stream));
}

void FakeRtmpServer::closeFromServer() {
  closed_ = true;
  deliver();
}

void FakeRtmpServer::acceptConnect() {
  sendCommand({AMF0::string("_result"), AMF0::number(1), AMF0::null(),
               AMF0::object({{"level", AMF0::string("status")},
                             {"code", AMF0::string("NetConnection.Connect.Success")}})});
}

void FakeRtmpServer::acceptCreateStream(double id) {
  sendCommand({AMF0::string("_result"), AMF0::number(4), AMF0::null(), AMF0::number(id)});
}

void FakeRtmpServer::startPublishing(double transaction) {
  sendCommand({AMF0::string("onStatus"), AMF0::number(transaction), AMF0::null(),
               AMF0::object({{"level", AMF0::string("status")},
                             {"code", AMF0::string("NetStream.Publish.Start")}})},
              1);
}

std::vector<std::vector<AMF0>> FakeRtmpServer::commands() const {
  std::vector<std::vector<AMF0>> all;
  for (const RTMPMessage& message : messages) {
    if (message.kind() == RTMPMessage::Kind::command) all.push_back(AMF0::decode(message.payload));
  }
  return all;
}

// Hands what the server has sent to the pending receive, on the queue, as a network would.
void FakeRtmpServer::deliver() {
  if (!receiving_ || (inbox_.empty() && !closed_)) return;
  const std::size_t count = std::min(inbox_.size(), largest_);
  Received received;
  received.data.assign(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(count));
  inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(count));
  received.complete = closed_ && inbox_.empty();
  queue_.async([completion = std::move(*receiving_), received = std::move(received)]() mutable {
    completion(std::move(received));
  });
  receiving_.reset();
}

void FakeRtmpServer::grantPublishing() {
  becomeReady();
  queue_.runUntilIdle();
  answerHandshake();
  queue_.runUntilIdle();
  acceptConnect();
  queue_.runUntilIdle();
  acceptCreateStream();
  queue_.runUntilIdle();
  startPublishing();
  queue_.runUntilIdle();
}

}  // namespace OutputKit
