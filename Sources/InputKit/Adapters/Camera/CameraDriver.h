#pragma once

#include <memory>
#include <optional>
#include <string>

#include "InputKit/Adapters/Camera/CameraHub.h"
#include "InputKit/Contract/CameraConfig.h"
#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/InputRole.h"

namespace InputKit {

// The driver of a camera input: attaches the input to the hub's capture of its camera. A driver
// let go of while open detaches itself, so that no capture keeps a sink nobody reads.
class CameraDriver final : public DeviceDriver {
 public:
  CameraDriver(CameraConfig camera, std::shared_ptr<CameraHub> hub, InputRole role);
  ~CameraDriver() override;

  // Blocks while a new capture starts.
  std::optional<std::string> open(const StreamBase::InputKey& key,
                                  std::shared_ptr<StreamBase::InputSink> sink) override;
  void close() override;
  const Platform::AtomicCount& deliveries() const override { return *deliveries_; }
  std::optional<std::string> problem() const override;

 private:
  const CameraConfig camera_;
  const std::shared_ptr<CameraHub> hub_;
  const InputRole role_;
  // Shared with the capture, which may still count a picture as the driver goes.
  const std::shared_ptr<Platform::AtomicCount> deliveries_;
  std::optional<StreamBase::InputKey> attached_;
};

}  // namespace InputKit
