#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio/PlaybackDevice.h"
#include "Platform/Base/Failure.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Listen/ListenOutput.h"

namespace StreamEngine {

// Plays the operator's listen mix on one sound output and lists the outputs that can be chosen.
// The device's thread pulls the listen output for the moment its frames are heard, touching
// nothing else: no lock, no allocation.
//
// Made, used and stopped on the main queue; a stopped device is never started again.
class ListenDevice {
 public:
  struct Output {
    std::string id;    // the output's unique id: the sound server's name for it
    std::string name;  // as a person knows it
    bool operator==(const Output&) const = default;
  };

  // The margin added to the output's own latency for the listen output's buffer, and the
  // longest buffer.
  static constexpr double bufferMargin = 0.06;
  static constexpr double longestBuffer = 0.5;

  // Opens the output with that id (none: the server's default) on `server` (empty: the
  // session's own) and starts playing. A failure's code is a `ListenDeviceError`, its sentence
  // the server's reason added.
  static Platform::Expected<std::unique_ptr<ListenDevice>> open(
      const std::optional<std::string>& output, const std::string& server = {});
  ~ListenDevice();
  ListenDevice(const ListenDevice&) = delete;
  ListenDevice& operator=(const ListenDevice&) = delete;

  // What the sound engine feeds.
  const std::shared_ptr<SoundKit::ListenOutput>& output() const { return output_; }
  // Stops playing; later calls do nothing.
  void stop();
  bool isStopped() const { return stopped_; }

  // Every output of the server, sorted by name as a person reads it (numbers by their value);
  // none when the server cannot be reached.
  static std::vector<Output> outputs(const std::string& server = {});

  // Device thread: fills the interleaved stereo frames, the first of which is heard at
  // `heardAt`, from the listen output, in pulls the output can take.
  static void pull(SoundKit::ListenOutput& output, std::span<float> interleaved,
                   const Platform::MediaTime& heardAt);

 private:
  ListenDevice(std::unique_ptr<Platform::PlaybackDevice> device,
               std::shared_ptr<SoundKit::ListenOutput> output);

  std::unique_ptr<Platform::PlaybackDevice> device_;
  std::shared_ptr<SoundKit::ListenOutput> output_;
  bool stopped_ = false;
};

}  // namespace StreamEngine
