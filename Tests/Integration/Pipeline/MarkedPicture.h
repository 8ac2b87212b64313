#pragma once

#include <memory>

#include "InputKit/Contract/Input.h"
#include "InputKit/Synthetic/SyntheticVideo.h"

namespace ServiceHarness {

// The test picture with the marker patch painted over its corner: black, white for the frame
// at each whole host second (see `Marker`). Its own host ticker drives it at 30 frames a second
// in 1920×1080. The patch is painted on the test picture's queue, into the picture before it is
// handed on, so nothing else holds it yet.
class MarkedPicture final : public InputKit::Input {
 public:
  explicit MarkedPicture(StreamBase::InputKey key);

  const StreamBase::InputKey& key() const override { return picture_->key(); }
  StreamBase::InputTraits traits() const override { return picture_->traits(); }
  void start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) override;
  void stop(InputKit::Done done) override;

 private:
  const std::shared_ptr<InputKit::SyntheticVideo> picture_;
};

}  // namespace ServiceHarness
