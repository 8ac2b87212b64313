#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio/PlaybackDevice.h"
#include "Platform/Container/MediaSource.h"
#include "Platform/Container/SoundReader.h"
#include "Platform/Playback/PlayClock.h"
#include "Platform/Playback/SoundRateChange.h"
#include "Platform/Playback/SoundRing.h"

namespace Platform {

// The sound of a player: read from the file on the player's thread into a ring, and pulled from
// it by the sound device for the media time the player's clock gives at the moment each pull is
// heard, so the sound keeps with the pictures paced by the same clock. While muted the device
// hears silence, though the sound runs on, so that unmuting brings it in at its place. Without a
// sound server, or for a file without sound, the player is silent.
//
// Made, started, topped up and stopped on the player's thread; `setMuted` from any thread.
class PlayerSound {
 public:
  // Seconds of sound read ahead of what the device has pulled.
  static constexpr double readAhead = 0.5;
  // How far the sound may drift from the clock before it is brought back to it.
  static constexpr double drift = 0.03;

  PlayerSound(std::string server, const PlayClock& clock);
  // The device stops first: its render is not called once this returns.
  ~PlayerSound();
  PlayerSound(const PlayerSound&) = delete;
  PlayerSound& operator=(const PlayerSound&) = delete;

  void setMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool isMuted() const { return muted_.load(std::memory_order_relaxed); }

  // Plays the sound of `source` from `seconds` on, once the clock runs; the device is opened at
  // the first start that finds none.
  void start(const MediaSource& source, double seconds);
  // Reads on until `readAhead` seconds wait in the ring.
  void topUp();
  // Stops the device and lets the file go.
  void stop();

 private:
  // The device's thread: fills the frames heard from `heardAt` on.
  void render(std::span<float> interleaved, const MediaTime& heardAt);
  bool openDevice();

  const std::string server_;
  const PlayClock& clock_;
  std::atomic<bool> muted_{false};
  std::unique_ptr<SoundReader> reader_;
  std::unique_ptr<SoundRateChange> rateChange_;
  std::vector<float> read_;  // one piece from the reader, at its rate
  // Set while the device is stopped, read by its render.
  double rate_ = 0;
  double start_ = 0;  // the media time of the ring's first frame
  bool started_ = false;
  std::unique_ptr<SoundRing> ring_;
  std::unique_ptr<PlaybackDevice> device_;  // last: it stops before anything its render reads
};

}  // namespace Platform
