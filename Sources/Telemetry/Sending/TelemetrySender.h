#pragma once

#include <string>

namespace Telemetry {

// Where batches of usage reports go. `send` blocks its caller, the client's sending queue,
// until the answer is in: true when the batch was delivered or is not worth sending again,
// false when it should be tried again later.
class TelemetrySender {
 public:
  virtual ~TelemetrySender() = default;
  virtual bool send(const std::string& body) = 0;
};

}  // namespace Telemetry
