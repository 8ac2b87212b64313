// The recorder's intake on the real-time threads, and the writing of pictures and sound into
// parts on its queue.
#include <cmath>
#include <set>
#include <utility>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Recorder/RecorderEvent.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Recorder/SoundPlacement.h"

namespace OutputKit {

Recorder::Backlog Recorder::backlog(std::int64_t frameBytes) {
  // The program's 30 pictures a second, over one second or, for large pictures, half of one.
  constexpr int perSecond = 30;
  if (frameBytes <= largePictureBytes) {
    return {static_cast<int>(backlogSeconds * perSecond), backlogBytes};
  }
  return {static_cast<int>(backlogSeconds / 2 * perSecond), largeBacklogBytes};
}

void Recorder::video(const StreamBase::VideoFrame& frame) {
  const auto bytes = static_cast<std::int64_t>(frame.pixels->dataSize());
  const Backlog limit = backlog(bytes);
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (!gate_.video) return;
    if (settings_.realTime &&
        (gate_.queuedFrames >= limit.pictures || gate_.queuedBytes + bytes > limit.bytes)) {
      ++gate_.dropped;
      return;
    }
    if (settings_.realTime && !pictures_.push(Picture{frame.pixels, frame.time, bytes})) {
      ++gate_.dropped;
      return;
    }
    ++gate_.queuedFrames;
    gate_.queuedBytes += bytes;
  }
  if (settings_.realTime) {
    waker_.ask();
  } else {
    // Pictures that do not come in real time come from a thread that may wait and allocate, and
    // none is ever dropped.
    queue_.async([this, picture = Picture{frame.pixels, frame.time, bytes}] { takeUp(picture); });
  }
}

void Recorder::audio(const StreamBase::AudioBlock& block) {
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (!gate_.audio) return;
    if (settings_.realTime && !sounds_.push(Sound{block.samples, block.time})) {
      ++gate_.lateSound;
      return;
    }
  }
  if (settings_.realTime) {
    waker_.ask();
  } else {
    queue_.async([this, sound = Sound{block.samples, block.time}] { writeSound(sound); });
  }
}

void Recorder::drain() {
  // Both rings in time order, as the pictures and the sound were made.
  std::optional<Picture> picture = pictures_.pop();
  std::optional<Sound> sound = sounds_.pop();
  while (picture || sound) {
    if (picture && (!sound || picture->time <= sound->time)) {
      takeUp(*picture);
      picture = pictures_.pop();
    } else {
      writeSound(*sound);
      sound = sounds_.pop();
    }
  }
}

void Recorder::takeUp(const Picture& picture) {
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    --gate_.queuedFrames;
    gate_.queuedBytes -= picture.bytes;
  }
  writePicture(picture);
}

void Recorder::writePicture(const Picture& picture) {
  if (!run_) return;
  // A picture not later than the last one would make a part end before it began.
  if (lastFrame_.valid && picture.time <= lastFrame_) return;
  if (current_ && split_) carryOutSplit(picture.time);
  if (!current_ && !openPart(picture)) return;
  current_->append(StreamBase::VideoFrame{picture.pixels, picture.time});
  countDrops();
  if (auto failure = current_->failure()) {
    fail(failure, {});
    return;
  }
  lastFrame_ = picture.time;
  ++frames_;
  const double seconds = picture.time.seconds(*run_->start) + 1.0 / 30;
  publish([seconds](Status& status) { status.seconds = seconds; });
  if (frames_ % 30 == 0) watchDisk(current_);
}

// A part's own drops count as it drops them, not when it finishes: the counters logged while it
// is written then hold them, also for a part that never finishes because the program was killed.
// Only the part being written takes pictures, so only its drops can change.
void Recorder::countDrops() {
  const int dropped = current_->droppedPictures();
  if (dropped == currentDrops_) return;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_.dropped += dropped - currentDrops_;
  }
  currentDrops_ = dropped;
}

void Recorder::carryOutSplit(const Platform::MediaTime& at) {
  close(current_, at);
  std::string text;
  if (std::holds_alternative<NextPart>(*split_)) {
    ++run_->part;
    text = "part closed before the disk's file size limit";
  } else {
    NewRun& next = std::get<NewRun>(*split_);
    run_ = Run{next.name, next.date, 1, std::nullopt};
    if (next.log) {
      std::shared_ptr<SupportKit::ServiceLog> replaced = next.log;
      std::lock_guard hold(logLock_);
      log_.swap(replaced);
    }
    text = "next service";
  }
  split_.reset();
  publish([&](Status& status) { status.run = run_->name; });
  record({.recorder = text, .run = run_->name});
}

bool Recorder::openPart(const Picture& picture) {
  const Platform::Date date = run_->part == 1 ? run_->date : environment_.date();
  const auto height = static_cast<int>(picture.pixels->height());
  const PartWriter::Settings rates{
      .videoBitRate = settings_.videoBitRate.value_or(settings_.quality.videoBitRate(height)),
      .soundBitRate = 2 * std::int64_t{settings_.sound.bitRatePerChannel()},
      .fragmentSeconds = settings_.fragmentSeconds,
      .realTime = settings_.realTime};
  // A name that was free when it was chosen may be taken by the time the part is opened; the
  // part writer then refuses it and the part takes the next free name.
  std::set<std::filesystem::path> taken;
  const auto freeName = [&] {
    return RecordingPlan::fileURL(run_->name, run_->part, date, settings_.folder, std::nullopt,
                                  [&](const std::filesystem::path& path) {
                                    return taken.contains(path) || environment_.files->exists(path);
                                  });
  };
  const auto makeAt = [&](const std::filesystem::path& file) {
    return environment_.makePart(file, {static_cast<int>(picture.pixels->width()), height},
                                 picture.time, rates);
  };
  std::filesystem::path url = freeName();
  auto made = makeAt(url);
  for (std::size_t tried = 1; !made && made.error().code == std::errc::file_exists &&
                              tried < takenNamesTried;
       ++tried) {
    taken.insert(url);
    url = freeName();
    made = makeAt(url);
  }
  if (!made) {
    fail(made.error(), {});
    return false;
  }
  current_ = Part(std::move(*made));
  currentDrops_ = 0;
  if (!run_->start) run_->start = picture.time;
  const int number = run_->part;
  publish([&](Status& status) {
    status.parts.push_back(url);
    status.part = number;
  });
  record({.recorder = "part started", .run = run_->name, .file = url.filename().string()});
  return true;
}

void Recorder::writeSound(const Sound& sound) {
  std::span<const float> samples(sound.samples);
  Platform::MediaTime at = sound.time;
  if (closing_ && closing_->end()) {
    const Platform::MediaTime end = *closing_->end();
    // Sample frames of the block before the part's end, halves away from zero.
    const double before = std::round(end.seconds(at) * SoundPlacement::sampleRate);
    if (before >= StreamBase::AudioBlock::frames) {
      closing_->append(samples, at);
      return;
    }
    if (before > 0) {
      const auto split = static_cast<std::size_t>(before) * StreamBase::AudioBlock::channels;
      closing_->append(samples.first(split), at);
      samples = samples.subspan(split);
      at = end;
    }
    finishPart(closing_);
  }
  if (!current_) return;
  current_->append(samples, at);
  if (auto failure = current_->failure()) fail(failure, {});
}

void Recorder::close(Part part, const Platform::MediaTime& end) {
  part->setEnd(end);
  if (closing_) finishPart(closing_);
  closing_ = part;
  if (current_ == part) current_.reset();
  closeTimer_.cancel();
  closeTimer_ = clock().after(closeSeconds, [this, weak = std::weak_ptr(part)] {
    queue_.async([this, weak] {
      const Part still = weak.lock();
      if (still && still == closing_) finishPart(still);
    });
  });
}

}  // namespace OutputKit
