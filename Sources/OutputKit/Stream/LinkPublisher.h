#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OutputKit/Stream/RTMPPublisher.h"

namespace OutputKit {

// What a stream link uses of one publishing attempt. The link's real attempts are
// `RTMPPublisher`s; tests hand it scripted ones.
class LinkPublisher {
 public:
  virtual ~LinkPublisher() = default;

  virtual void start() = 0;
  virtual void close() = 0;
  virtual void cut() = 0;
  virtual bool isPublishing() const = 0;
  virtual bool send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) = 0;
  virtual std::int64_t waitingBytes() const = 0;
  virtual std::int64_t handedBytes() const = 0;
};

// What an attempt is made for.
struct PublisherRequest {
  RTMPAddress address;
  std::string key;
  RTMPDescription description;
  std::optional<Bytes> trusted;
};

// Makes one attempt, not yet started, whose events arrive on the queue.
using LinkPublishers = std::function<std::unique_ptr<LinkPublisher>(
    const PublisherRequest& request, Platform::TaskQueue& queue,
    RTMPPublisher::EventHandler onEvent)>;

// Makes the connection of one attempt, not yet started, on the queue.
using LinkConnections = std::function<std::shared_ptr<Platform::Connection>(
    const RTMPAddress& address, const std::optional<Bytes>& trusted, Platform::TaskQueue& queue)>;

// Attempts of `RTMPPublisher`, by default over the connection each address calls for.
LinkPublishers rtmpPublishers(LinkConnections connections = RTMPPublisher::connectionFor);

}  // namespace OutputKit
