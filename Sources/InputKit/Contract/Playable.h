#pragma once

namespace InputKit {

// An input that plays through time: a video file.
class Playable {
 public:
  virtual ~Playable() = default;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seek(double seconds) = 0;
  virtual bool isPlaying() const = 0;
  // Seconds from the start of the file.
  virtual double position() const = 0;
  virtual double duration() const = 0;
};

}  // namespace InputKit
