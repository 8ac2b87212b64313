#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/AacEncoder.h"
#include "Platform/Codec/H264Encoder.h"
#include "Platform/Container/FragmentedMp4Writer.h"
#include "Platform/Media/PixelBuffer.h"

namespace OutputKit {

// The thread behind a part writer ("Tessary part writer"): it takes pictures and sound from a
// queue, encodes them and writes them to the part's file. The queue holds at most `pictureRoom`
// pictures and any amount of sound. Its methods are called from the part writer's queue.
class PartPipeline {
 public:
  struct Parts {
    std::unique_ptr<Platform::H264Encoder> video;
    std::unique_ptr<Platform::AacEncoder> sound;
    std::unique_ptr<Platform::FragmentedMp4Writer> file;
  };
  using Completion = std::function<void(bool completed)>;

  PartPipeline(Parts parts, int pictureRoom, std::function<void()> beforePicture);
  // Waits for a requested finish to complete; otherwise stops at once, leaving the file as it
  // stands.
  ~PartPipeline();
  PartPipeline(const PartPipeline&) = delete;
  PartPipeline& operator=(const PartPipeline&) = delete;

  // Queues a picture at `pts` ticks when there is room, waiting up to `wait` seconds for it;
  // false when it was not queued.
  bool picture(Platform::PixelBuffer::Ref pixels, std::int64_t pts, double wait);
  // Queues sound (stereo frames interleaved) or frames of silence.
  void sound(std::vector<float> samples);
  void silence(std::int64_t frames);
  // Drains the encoders and completes the file with its picture track ending at `pictureEnd`
  // ticks and its sound at `soundEnd` sample frames; when the file is complete, `completed` runs on
  // the writer's thread first. The completion runs there too, once, with the outcome.
  void finish(std::int64_t pictureEnd, std::int64_t soundEnd, std::function<void()> completed,
              Completion completion);

  std::optional<Platform::Failure> failure() const;

 private:
  struct Item {
    enum class Kind { picture, sound, silence, finish } kind;
    Platform::PixelBuffer::Ref pixels;
    std::int64_t number = 0;  // a picture's time, frames of silence, or the picture end
    std::vector<float> samples;
    std::int64_t soundEnd = 0;  // of a finish, in sample frames
  };

  void run();
  void handle(Item& item);
  void fail(const Platform::Failure& failure);
  // Writes the packets of `packets_` to the picture track or the sound track.
  bool write(bool pictures);

  Parts parts_;
  const int pictureRoom_;
  std::function<void()> beforePicture_;
  std::function<void()> afterFinish_;
  Completion completion_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> items_;
  int queuedPictures_ = 0;
  bool finishing_ = false;
  bool abandoned_ = false;
  std::optional<Platform::Failure> failure_;
  std::vector<Platform::EncodedPacket> packets_;  // the writer thread's, reused
  std::thread thread_;
};

}  // namespace OutputKit
