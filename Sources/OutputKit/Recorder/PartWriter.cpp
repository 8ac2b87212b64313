/*
 * Places pictures and sound on one part's timeline and passes them to a `PartPipeline`, whose
 * thread encodes and writes them. `make` creates the marker, the encoders and the file in that
 * order. The appends turn picture times into ticks counted from the start and keep a running count
 * of sound frames, from which `finish` works out where the part ends. These counts have no lock,
 * so calls must not overlap. A failure on the writer's thread reaches the caller through
 * `failure()`, which the appends and `finish` consult.
 */
#include "OutputKit/Recorder/PartWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "OutputKit/Recorder/PartPipeline.h"
#include "OutputKit/Recorder/Repair.h"
#include "OutputKit/Recorder/SoundPlacement.h"
#include "Platform/Files/FileError.h"

namespace OutputKit {

// Lets the header forward-declare the pipeline as a nested class and do without the includes of
// the encoders and the file writer.
class PartWriter::Pipeline : public PartPipeline {
  using PartPipeline::PartPipeline;
};

namespace {

// Up to full HD, a few frame threads keep the recording at 30 pictures a second with room to
// spare, and spend less than libx264's own count (one and a half per processor) does in
// handing pictures between threads; larger pictures keep libx264's count.
constexpr std::int64_t largestFewThreadPicture = 1920 * 1088;
constexpr int fewThreads = 4;

// A marker of that name already there belongs to another part (or to what a crash left): it
// is not taken over, and the part is not begun under that name.
Platform::Expected<void> makeMarker(const std::filesystem::path& url) {
  const std::filesystem::path marker = Repair::marker(url);
  // O_EXCL makes the check and the creation one step, so two parts that want the same name cannot
  // both get the marker.
  const int descriptor = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0 && errno == EEXIST) {
    return Platform::failedWithSystemError(EEXIST, marker.string() + " exists already.");
  }
  if (descriptor < 0) {
    return Platform::failed(
        Platform::FileError::fileWriteNoPermission,
        "The recording cannot be written in the folder " + url.parent_path().string() + ".");
  }
  ::close(descriptor);
  return {};
}

}  // namespace

PartWriter::PartWriter(const std::filesystem::path& url, Size size,
                       const Platform::MediaTime& start, const Settings& settings)
    : url_(url), size_(size), start_(start), settings_(settings) {}

// Defined here because destroying the `unique_ptr` needs `Pipeline` to be complete.
PartWriter::~PartWriter() = default;

Platform::Expected<std::unique_ptr<PartWriter>> PartWriter::make(const std::filesystem::path& url,
                                                                 Size size,
                                                                 const Platform::MediaTime& start,
                                                                 const Settings& settings,
                                                                 Hooks hooks) {
  if (auto marked = makeMarker(url); !marked) return Platform::failed(marked.error());
  Platform::H264Encoder::Settings video;
  video.width = size.width;
  video.height = size.height;
  video.bitRate = settings.videoBitRate;
  video.ticksPerSecond = pictureTicks;
  // 1920 x 1080 is 2,073,600 pixels and gets 4 threads; 2560 x 1440 is 3,686,400 and gets 0, which
  // leaves the count to libx264.
  video.threads = static_cast<std::int64_t>(size.width) * size.height <= largestFewThreadPicture
                      ? fewThreads
                      : 0;
  auto videoEncoder = Platform::H264Encoder::make(video);
  if (!videoEncoder) return Platform::failed(videoEncoder.error());
  auto soundEncoder =
      Platform::AacEncoder::make({settings.soundBitRate, SoundPlacement::sampleRate, 2});
  if (!soundEncoder) return Platform::failed(soundEncoder.error());

  const auto header = [](std::span<const std::uint8_t> bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  // The encoders have to exist before the file, because its track descriptions take their headers
  // and the sound encoder's padding and frame size.
  Platform::FragmentedMp4Writer::Picture picture{size.width, size.height, settings.videoBitRate,
                                                 pictureTicks, header((*videoEncoder)->header())};
  Platform::FragmentedMp4Writer::Sound sound{
      SoundPlacement::sampleRate,   2,
      settings.soundBitRate,        (*soundEncoder)->initialPadding(),
      (*soundEncoder)->frameSize(), header((*soundEncoder)->header())};
  auto file = Platform::FragmentedMp4Writer::create(url, picture, sound, settings.fragmentSeconds);
  if (!file) {
    // Beside something else of the part's name the marker would send the repair to it.
    if (file.error().code == std::errc::file_exists) ::unlink(Repair::marker(url).c_str());
    return Platform::failed(file.error());
  }

  std::unique_ptr<PartWriter> writer(new PartWriter(url, size, start, settings));
  writer->pipeline_ = std::make_unique<Pipeline>(
      PartPipeline::Parts{std::move(*videoEncoder), std::move(*soundEncoder), std::move(*file)},
      pictureRoom, std::move(hooks.beforePicture));
  return writer;
}

std::optional<Platform::Failure> PartWriter::failure() const { return pipeline_->failure(); }

double PartWriter::seconds() const {
  // Pictures at 0, 1/30 and 2/30 of a second give 2/30 + 1/30 = 0.1 seconds.
  return pictures_ == 0 ? 0 : lastVideo_.seconds(start_) + frameLength_;
}

void PartWriter::append(const StreamBase::VideoFrame& frame) {
  if (finishing_ || failure()) return;
  if (lastVideo_.valid && frame.time <= lastVideo_) return;
  const double since = frame.time.seconds(start_);
  // The picture track begins at the start, and its pictures keep the size it was made for:
  // the input refuses anything else.
  const bool fits = since >= 0 && frame.pixels->format() == StreamBase::VideoFrame::pictureFormat &&
                    frame.width() == size_.width && frame.height() == size_.height;
  // At 90,000 ticks a second, a picture 1/30 of a second after the start gets 3,000. Rounding
  // keeps a product that falls just short of a whole tick from losing one.
  const auto pts = static_cast<std::int64_t>(std::llround(since * pictureTicks));
  if (!fits || !pipeline_->picture(frame.pixels, pts, settings_.realTime ? 0 : longestWait)) {
    ++droppedPictures_;
    return;
  }
  // Only queued pictures get here, so a drop widens the gap: with pictures at 0 and 2/30 of a
  // second and the one between them dropped, the length becomes 1/15. It is taken before
  // `lastVideo_` moves on; until a second picture it stays 1/30.
  if (lastVideo_.valid) frameLength_ = frame.time.seconds(lastVideo_);
  lastVideo_ = frame.time;
  ++pictures_;
}

void PartWriter::append(std::span<const float> samples, const Platform::MediaTime& at) {
  if (finishing_) return;
  const auto frames = static_cast<std::int64_t>(samples.size() / 2);
  const SoundPlacement placement = SoundPlacement::of(start_, samples_, at, frames);
  const std::int64_t left = frames - placement.trimmedFrames;
  if (failure() || left == 0) return;
  if (placement.late) {
    ++lateSound_;
    return;
  }
  // The silence is queued ahead of the sound it leads up to. `samples_` grows with both, so the
  // next placement starts from the end of what was queued.
  for (const std::int64_t silence : placement.silenceBuffers()) {
    pipeline_->silence(silence);
    samples_ += silence;
  }
  // Two floats make one frame: of 480 frames with 100 trimmed, 200 floats are skipped and 760
  // kept. They are copied because the queue holds them after this call returns.
  const auto kept = samples.subspan(static_cast<std::size_t>(placement.trimmedFrames * 2),
                                    static_cast<std::size_t>(left * 2));
  pipeline_->sound(std::vector<float>(kept.begin(), kept.end()));
  samples_ += left;
}

void PartWriter::finish(Completion completion) {
  // A second `finish`, or one after a failure, is answered with false on the calling thread, and
  // the marker stays.
  if (finishing_ || failure()) {
    finishing_ = true;
    if (completion) completion(false);
    return;
  }
  finishing_ = true;
  const double pictureEnd = end_            ? end_->seconds(start_)
                            : pictures_ > 0 ? lastVideo_.seconds(start_) + frameLength_
                                            : 0;
  const double soundEnd = static_cast<double>(samples_) / SoundPlacement::sampleRate;
  // Pictures ending at 10 seconds and 485,760 sound frames (10.12 seconds at 48 kHz) end the
  // picture track at 10.12 seconds, 910,800 ticks. The 0.0 covers a set end that lies before the
  // start.
  const double sessionEnd = std::max({pictureEnd, soundEnd, 0.0});
  const std::filesystem::path marker = Repair::marker(url_);
  // The marker's path is captured by value, so the writer's thread does not reach into this
  // object. With the error code, `remove` reports a failure instead of throwing on that thread,
  // and the part still counts as completed.
  pipeline_->finish(
      std::llround(sessionEnd * pictureTicks), samples_,
      [marker] {
        std::error_code ignored;
        std::filesystem::remove(marker, ignored);
      },
      std::move(completion));
}

}  // namespace OutputKit
