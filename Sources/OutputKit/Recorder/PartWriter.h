#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "Platform/Base/Failure.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/VideoFrame.h"

namespace OutputKit {

// Writes one part of a recording: a fragmented MPEG-4 file of H.264 pictures and AAC sound
// that keeps every whole fragment through a crash, a kill or a power cut. An empty marker
// (`Repair::marker`) lies beside the part from before the file exists until the file is
// complete, so that the repair at the next launch knows which parts were never finished.
//
// All calls come from one serial queue (the recorder's), in the order: `make`, any mix of
// picture and sound appends in time order, optionally `setEnd`, then `finish` once. Encoding
// and writing run on the writer's own thread ("Tessary part writer") behind a queue with room
// for `pictureRoom` pictures; sound is never dropped while writing.
class PartWriter {
 public:
  struct Settings {
    std::int64_t videoBitRate = 0;  // average picture bit rate, bits a second
    std::int64_t soundBitRate = 0;  // of the whole stereo track, bits a second
    double fragmentSeconds = 1;     // picture time in one movie fragment
    // Whether the writer may never hold up its caller: a picture that finds the queue full is
    // dropped at once instead of waiting up to `longestWait` for room.
    bool realTime = true;

    bool operator==(const Settings&) const = default;
  };
  struct Size {
    int width = 0;
    int height = 0;
  };
  // For tests: `beforePicture` runs on the writer's thread before each picture is encoded.
  struct Hooks {
    std::function<void()> beforePicture;
  };
  using Completion = std::function<void(bool completed)>;

  static constexpr int pictureRoom = 8;
  static constexpr double longestWait = 30;
  static constexpr int pictureTicks = 90'000;

  // Creates the marker, then the file with its encoders, and starts the session at `start`.
  // Neither is ever opened over something that has its name: then it fails with
  // `std::errc::file_exists`, leaves no marker of its own and touches nothing, and the caller
  // takes another name. Fails with `Platform::FileError::fileWriteNoPermission`, naming the
  // folder, when the marker cannot be made otherwise (no file of the part exists then); with
  // the encoders' or the file's failure otherwise, leaving the marker for the repair.
  static Platform::Expected<std::unique_ptr<PartWriter>> make(const std::filesystem::path& url,
                                                              Size size,
                                                              const Platform::MediaTime& start,
                                                              const Settings& settings,
                                                              Hooks hooks = {});
  // A writer released without `finish` leaves its file and marker as they are; after `finish`
  // it waits for the file to be completed.
  ~PartWriter();
  PartWriter(const PartWriter&) = delete;
  PartWriter& operator=(const PartWriter&) = delete;

  // Writes the picture, shared and not copied, or counts it in `droppedPictures`. A picture
  // not later than the last one written is ignored and counted nowhere.
  void append(const StreamBase::VideoFrame& frame);
  // Places stereo sound (left and right interleaved, 48 kHz) whose first frame is at `at` on
  // the part's sound track (see `SoundPlacement`).
  void append(std::span<const float> samples, const Platform::MediaTime& at);
  // Ends the part at the later of the picture end and the sound end; the completion is called
  // exactly once, on any thread, with true when the file was completed (the marker is then
  // removed).
  void finish(Completion completion);

  // The writer's failure, once it has failed; appends then do nothing.
  std::optional<Platform::Failure> failure() const;

  const std::filesystem::path& url() const { return url_; }
  const Platform::MediaTime& start() const { return start_; }
  const Settings& settings() const { return settings_; }
  // Where the part's picture ends, when set.
  const std::optional<Platform::MediaTime>& end() const { return end_; }
  void setEnd(const Platform::MediaTime& end) { end_ = end; }
  int pictures() const { return pictures_; }
  int droppedPictures() const { return droppedPictures_; }
  int lateSound() const { return lateSound_; }
  // The recorded length: from the start to the last picture plus one picture's length; 0 with
  // no picture.
  double seconds() const;

 private:
  class Pipeline;

  PartWriter(const std::filesystem::path& url, Size size, const Platform::MediaTime& start,
             const Settings& settings);

  std::filesystem::path url_;
  Size size_;
  Platform::MediaTime start_;
  Settings settings_;
  std::optional<Platform::MediaTime> end_;
  int pictures_ = 0;
  int droppedPictures_ = 0;
  int lateSound_ = 0;
  Platform::MediaTime lastVideo_ = Platform::MediaTime::invalid();
  double frameLength_ = 1.0 / 30;
  std::int64_t samples_ = 0;  // sound frames queued, silence included
  bool finishing_ = false;
  std::unique_ptr<Pipeline> pipeline_;
};

}  // namespace OutputKit
