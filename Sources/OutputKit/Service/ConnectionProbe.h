#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OutputKit/Service/ProbeAnswer.h"
#include "OutputKit/Stream/RTMPPublisher.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Net/Connection.h"

namespace OutputKit {

// The test of one address: a publisher connects, shakes hands, asks to publish under the key
// and, once the server grants it, holds the publication for the settle time. Whatever ends the
// attempt first becomes the one answer; the publisher is then closed politely. Everything runs
// on the probe's queue; nothing of the stream is sent.
class ConnectionProbe : public std::enable_shared_from_this<ConnectionProbe> {
 public:
  using Answer = std::function<void(const ProbeAnswer&)>;

  // The label of every probe's queue.
  static constexpr const char* queueLabel = "Tessary test connect";

  ConnectionProbe(Platform::TaskQueue& queue, Answer answer);
  ~ConnectionProbe();
  ConnectionProbe(const ConnectionProbe&) = delete;
  ConnectionProbe& operator=(const ConnectionProbe&) = delete;

  // On the queue: starts the attempt over the connection, not yet started.
  void start(const RTMPAddress& address, const std::string& key,
             std::shared_ptr<Platform::Connection> connection, double settle);

  // The answer of an attempt that ended so: a server that took the publication and then dropped
  // or withdrew it did not take the key; a refused certificate keeps its reason.
  static ProbeAnswer answerOf(const RTMPPublisher::End& end);

  // Tries the address on a queue of its own over the connection it calls for, blocking the
  // caller until the answer.
  static ProbeAnswer tryAddress(const RTMPAddress& address, const std::string& key,
                                const std::optional<Bytes>& trusted, double settle);

 private:
  void handle(const RTMPPublisher::Event& event, double settle);
  void answer(const ProbeAnswer& given);

  Platform::TaskQueue& queue_;
  Answer answer_;
  std::shared_ptr<RTMPPublisher> publisher_;
  Platform::ScheduledWork settled_;
};

}  // namespace OutputKit
