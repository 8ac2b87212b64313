#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "InputKit/Contract/Input.h"
#include "Integration/Pipeline/MarkerPhase.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace ServiceHarness {

// A sound device as the service would hear one: a thread of its own writes the sound engine's
// ring in 5 ms buffers as the host clock passes them, each stamped with its first frame's host
// time. It plays the tone, and the beep in place of it where the program shows each flash (see
// `Marker`), once the marker's phase is known: no beep before. Its buffer is made before the
// thread starts, so the thread allocates nothing.
class MarkedTone final : public InputKit::Input {
 public:
  MarkedTone(StreamBase::InputKey key, std::shared_ptr<SoundKit::SoundEngine> sound,
             std::shared_ptr<const MarkerPhase> phase);
  ~MarkedTone() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) override;
  void stop(InputKit::Done done) override;

 private:
  void end();
  void run(SoundKit::SoundRing& ring);

  const StreamBase::InputKey key_;
  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<const MarkerPhase> phase_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace ServiceHarness
