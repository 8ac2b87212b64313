/*
 * Ties one camera input to the shared hub: open attaches it, close detaches it, and the hub is
 * asked for problems by device id.
 */
#include "InputKit/Adapters/Camera/CameraDriver.h"

namespace InputKit {

CameraDriver::CameraDriver(CameraConfig camera, std::shared_ptr<CameraHub> hub, InputRole role)
    : camera_(std::move(camera)),
      hub_(std::move(hub)),
      role_(role),
      deliveries_(std::make_shared<Platform::AtomicCount>()) {}

CameraDriver::~CameraDriver() { close(); }

std::optional<std::string> CameraDriver::open(const StreamBase::InputKey& key,
                                              std::shared_ptr<StreamBase::InputSink> sink) {
  if (auto sentence = hub_->attach(key, camera_, role_, std::move(sink), deliveries_)) {
    return sentence;
  }
  // Set only after a successful attach, so closing after a refused open, or closing twice,
  // detaches nothing.
  attached_ = key;
  return std::nullopt;
}

void CameraDriver::close() {
  if (attached_) hub_->detach(*attached_, camera_.deviceID);
  attached_.reset();
}

std::optional<std::string> CameraDriver::problem() const { return hub_->problem(camera_.deviceID); }

}  // namespace InputKit
