#pragma once

#include <memory>

#include "InputKit/Contract/Done.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"
#include "StreamBase/InputTraits.h"

namespace InputKit {

// One running source: a camera, a screen, a sound device, an app's sound, an NDI source, a
// video file, a picture, pages, a web page or the test picture. Held by `std::shared_ptr`; the
// runtime drives it from the main queue and never runs `start` and `stop` of one key at the
// same time, always in the order it asked for them. The sink calls come from the input's own
// queues and threads.
//
// What else an input can do (play, turn pages, browse...) is reached by casting it to one of
// the capabilities `Playable`, `Pageable`, `Blankable` and `Browsable`.
class Input {
 public:
  virtual ~Input() = default;

  // The incarnation this input plays; every sink call carries it.
  virtual const StreamBase::InputKey& key() const = 0;
  // What the input offers; fixed by its kind.
  virtual StreamBase::InputTraits traits() const = 0;

  // Begins the input's work and reports into the sink from then on: pictures, stills, each
  // change of health and blank notices. `done` runs once the work has begun (an input with
  // its own queue calls it after the queued start has run there).
  virtual void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) = 0;
  // Stops the work and releases what the input holds (devices, taps, readers, views); `done`
  // runs once that has happened, and the input makes no sink call after it.
  virtual void stop(Done done) = 0;

  // Whether this input's key is on air, and the length of the live fade running (0 when none).
  virtual void onAir(bool isOnAir, double over) {
    (void)isOnAir;
    (void)over;
  }
  // Whether the live plan, the next plan or a moving still draws this input's key.
  virtual void seen(bool isSeen) { (void)isSeen; }
};

}  // namespace InputKit
