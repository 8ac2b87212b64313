#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>

#include "OutputKit/Encoder/VideoEncoder.h"
#include "OutputKit/Stream/OutputSize.h"
#include "Platform/RealTime/RealTimeCourier.h"
#include "Platform/RealTime/RealTimeLock.h"
#include "StreamBase/ProgramSink.h"

namespace OutputKit {

// The stream encoder's share of the machine check before a larger picture size is offered: a
// program sink that encodes every test picture with one video encoder at the size under test,
// exactly as a stream of that size would, and only counts the packets. At most `waitLimit()`
// pictures wait for the encoder; a picture beyond that is dropped and counted, never queued.
// Sound is ignored.
//
// `video` and `audio` return at once on the caller's thread and allocate nothing there: a
// picture is handed through a real-time inbox to the thread "Tessary encoder load", where the
// encoder is made for the first picture and fed. `status` may be read from any thread.
class EncoderLoad final : public StreamBase::ProgramSink {
 public:
  struct Counts {
    std::int64_t encoded = 0;  // pictures that came out of the encoder as packets
    std::int64_t dropped = 0;  // pictures refused because `waitLimit()` were waiting
    bool usesHardware = false;
    bool operator==(const Counts&) const = default;
  };

  // For tests: `beforeEncode` runs on the load's thread before each picture is encoded, and
  // `made` once an encoder has been made.
  struct Hooks {
    std::function<void()> beforeEncode;
    std::function<void(const VideoEncoder&)> made;
  };

  // The stream encoder's backlog, 0.4 s of pictures at 30 a second: 12.
  static int waitLimit();

  explicit EncoderLoad(OutputSize size, Hooks hooks = {});
  ~EncoderLoad() override;
  EncoderLoad(const EncoderLoad&) = delete;
  EncoderLoad& operator=(const EncoderLoad&) = delete;

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock& block) override;

  Counts status() const;

  // Returns once every picture handed over has been answered, the encoder's last pictures
  // included, and lets the encoder go: the counts are final then. Sink calls must have ended.
  void finish();

 private:
  struct Finishing {
    std::binary_semaphore done{0};
  };
  // A picture to encode, or the request to finish.
  struct Work {
    StreamBase::VideoFrame frame;
    Finishing* finishing = nullptr;
  };

  void run(Work& work);
  void encode(const StreamBase::VideoFrame& frame);
  void answered(bool withPacket);

  const OutputSize size_;
  const Hooks hooks_;
  // Guards the counts, `waiting_` and sending.
  mutable Platform::RealTimeLock lock_{"encoder load's counts, which the render thread takes"};
  Counts counts_;
  int waiting_ = 0;                          // pictures handed over and not yet answered
  std::mutex finishing_;                     // one `finish` at a time
  std::unique_ptr<VideoEncoder> encoder_;    // only on the load's thread
  Platform::RealTimeCourier<Work> courier_;  // last: its thread uses everything above
};

}  // namespace OutputKit
