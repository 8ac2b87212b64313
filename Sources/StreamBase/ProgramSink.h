#pragma once

#include "StreamBase/AudioSink.h"
#include "StreamBase/VideoFrame.h"

namespace StreamBase {

// Takes the whole program: every sound block and, from the compositor's delivery of the live
// target, every program picture, once each, in time order.
class ProgramSink : public AudioSink {
 public:
  virtual void video(const VideoFrame& frame) = 0;
};

}  // namespace StreamBase
