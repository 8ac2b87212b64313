#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/RealTime/AtomicCount.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// The hardware end of a device input (a camera, a screen, a sound device). The supervising
// input calls it on its own queue only; the driver may deliver on queues of its own.
class DeviceDriver {
 public:
  virtual ~DeviceDriver() = default;

  // Opens the device and delivers its pictures (or sound, into the sound engine's ring) under
  // the key into the sink. None means opened; otherwise a whole sentence for the operator
  // saying why it could not be opened, and nothing was opened.
  virtual std::optional<std::string> open(const StreamBase::InputKey& key,
                                          std::shared_ptr<StreamBase::InputSink> sink) = 0;
  // Stops delivering and releases the device; called only on an open driver.
  virtual void close() = 0;
  // Raised by one for every picture or sound buffer delivered.
  virtual const Platform::AtomicCount& deliveries() const = 0;
  // A sentence about a problem the open device reported, none when none.
  virtual std::optional<std::string> problem() const = 0;
};

}  // namespace InputKit
