#pragma once

#include <memory>

#include "InputKit/Contract/Input.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Files/Url.h"

namespace InputKit {

// One picture file shown as a still: read once at its own size (its longer side at most
// `longestSide`), transparency kept, and handed to the sink when the input starts. Its work
// runs on its own queue, "input.image.<id>.<revision>".
class ImageInput final : public Input, public std::enable_shared_from_this<ImageInput> {
 public:
  static constexpr int longestSide = 3840;

  static std::shared_ptr<ImageInput> make(const StreamBase::InputKey& key, Platform::Url url);
  ~ImageInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  const Platform::Url& url() const { return url_; }

 private:
  ImageInput(const StreamBase::InputKey& key, Platform::Url url);

  void begin(std::shared_ptr<StreamBase::InputSink> sink);

  const StreamBase::InputKey key_;
  const Platform::Url url_;
  std::unique_ptr<Platform::SerialQueue> queue_;
  std::shared_ptr<StreamBase::InputSink> sink_;  // only on the queue
};

}  // namespace InputKit
