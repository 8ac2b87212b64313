#pragma once

#include "Platform/Dispatch/UnfairLock.h"

namespace Platform {

// Where a player stands in its media: a media time held still, or one running on with the host
// clock from a moment of it. The pictures are paced by it and the sound device reads it for every
// pull, so a reading takes the lock for a few words only.
class PlayClock {
 public:
  struct Reading {
    bool running = false;
    double media = 0;  // seconds into the media…
    double host = 0;   // …at this host time (seconds), from which it runs on while running
  };

  PlayClock() = default;
  PlayClock(const PlayClock&) = delete;
  PlayClock& operator=(const PlayClock&) = delete;

  void hold(double media);
  void run(double media, double host);
  Reading read() const;

  // The media time at a host time: the held one, or where running has got to.
  static double mediaAt(const Reading& reading, double host);
  // The host time at which running reaches a media time.
  static double hostAt(const Reading& reading, double media);

 private:
  mutable UnfairLock lock_;
  Reading reading_;
};

}  // namespace Platform
