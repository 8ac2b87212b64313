/*
 * Adapts an RTMP publisher to the interface a stream link uses, and supplies the factory that
 * makes such attempts. The adapter holds the publisher by value and forwards each call unchanged,
 * so it keeps no state of its own.
 */
#include "OutputKit/Stream/LinkPublisher.h"

namespace OutputKit {

namespace {

class RTMPLinkPublisher final : public LinkPublisher {
 public:
  RTMPLinkPublisher(const PublisherRequest& request,
                    std::shared_ptr<Platform::Connection> connection, Platform::TaskQueue& queue,
                    RTMPPublisher::EventHandler onEvent)
      : publisher_(request.address, request.key, request.description, std::move(connection), queue,
                   std::move(onEvent)) {}

  void start() override { publisher_.start(); }
  void close() override { publisher_.close(); }
  void cut() override { publisher_.cut(); }
  bool isPublishing() const override { return publisher_.isPublishing(); }
  bool send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) override {
    return publisher_.send(kind, std::move(body), timestamp);
  }
  std::int64_t waitingBytes() const override { return publisher_.waitingBytes(); }
  std::int64_t handedBytes() const override { return publisher_.handedBytes(); }

 private:
  RTMPPublisher publisher_;
};

}  // namespace

LinkPublishers rtmpPublishers(LinkConnections connections) {
  // The returned function owns the connection maker and calls it anew for each attempt. The
  // trusted bytes go only to that maker, while the publisher gets the address, key and
  // description, and both work on the same queue.
  return [connections = std::move(connections)](
             const PublisherRequest& request, Platform::TaskQueue& queue,
             RTMPPublisher::EventHandler onEvent) -> std::unique_ptr<LinkPublisher> {
    return std::make_unique<RTMPLinkPublisher>(
        request, connections(request.address, request.trusted, queue), queue, std::move(onEvent));
  };
}

}  // namespace OutputKit
