/*
 * Runs one writer thread that takes pictures, sound and silence in the order they were queued,
 * encodes them and hands the packets to the part's file. The calling side only pushes items under
 * `mutex_` and signals `changed_`; the encoders and the file are used by the writer thread alone.
 * After a failure the thread goes on taking items but discards them, so the queue still empties
 * and a later finish is still answered, with false. A finish has to be the last item, since the
 * thread ends after it.
 */
#include "OutputKit/Recorder/PartPipeline.h"

#include <chrono>

#include "OutputKit/Encoder/EncoderPriority.h"
#include "Platform/Dispatch/ThreadName.h"

namespace OutputKit {

// `thread_` is declared last, so the queue, the lock and the flags exist before `run` first uses
// them.
PartPipeline::PartPipeline(Parts parts, int pictureRoom, std::function<void()> beforePicture)
    : parts_(std::move(parts)),
      pictureRoom_(pictureRoom),
      beforePicture_(std::move(beforePicture)),
      thread_([this] { run(); }) {}

PartPipeline::~PartPipeline() {
  {
    std::lock_guard lock(mutex_);
    // A requested finish is let through, so the join below lasts until its completion has run.
    // Without one the thread ends after the item in hand and the rest of the queue is never
    // written.
    if (!finishing_) abandoned_ = true;
  }
  changed_.notify_all();
  // A writer released by its own completion is released on this thread, which has nothing
  // left to do but return.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

bool PartPipeline::picture(Platform::PixelBuffer::Ref pixels, std::int64_t pts, double wait) {
  std::unique_lock lock(mutex_);
  const auto room = [&] { return queuedPictures_ < pictureRoom_ || failure_.has_value(); };
  if (!room() && wait > 0) {
    // A failure ends the wait too, and the check below then refuses the picture. The lock is
    // released while waiting, which lets the writer thread take items and make room.
    changed_.wait_for(lock, std::chrono::duration<double>(wait), room);
  }
  if (queuedPictures_ >= pictureRoom_ || failure_) return false;
  ++queuedPictures_;
  items_.push_back(Item{Item::Kind::picture, std::move(pixels), pts, {}, 0});
  changed_.notify_all();
  return true;
}

void PartPipeline::sound(std::vector<float> samples) {
  std::lock_guard lock(mutex_);
  items_.push_back(Item{Item::Kind::sound, nullptr, 0, std::move(samples), 0});
  changed_.notify_all();
}

void PartPipeline::silence(std::int64_t frames) {
  std::lock_guard lock(mutex_);
  items_.push_back(Item{Item::Kind::silence, nullptr, frames, {}, 0});
  changed_.notify_all();
}

void PartPipeline::finish(std::int64_t pictureEnd, std::int64_t soundEnd,
                          std::function<void()> completed, Completion completion) {
  std::lock_guard lock(mutex_);
  finishing_ = true;
  afterFinish_ = std::move(completed);
  completion_ = std::move(completion);
  items_.push_back(Item{Item::Kind::finish, nullptr, pictureEnd, {}, soundEnd});
  changed_.notify_all();
}

std::optional<Platform::Failure> PartPipeline::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void PartPipeline::run() {
  Platform::nameCurrentThread("Tessary part writer");
  askEncoderPriority("Tessary part writer");
  while (true) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return abandoned_ || !items_.empty(); });
      if (abandoned_) return;
      item = std::move(items_.front());
      items_.pop_front();
      // Room is freed when a picture is taken, not when it is encoded: with room for 8, nine can
      // be held at once, eight queued and one being encoded.
      if (item.kind == Item::Kind::picture) --queuedPictures_;
    }
    changed_.notify_all();
    handle(item);
    // The completion of a finish may have destroyed this pipeline, so only the local `item` is
    // read here.
    if (item.kind == Item::Kind::finish) return;
  }
}

void PartPipeline::fail(const Platform::Failure& failure) {
  {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
  }
  changed_.notify_all();
}

bool PartPipeline::write(bool pictures) {
  for (Platform::EncodedPacket& packet : packets_) {
    auto written = pictures ? parts_.file->writePicture(std::move(packet))
                            : parts_.file->writeSound(std::move(packet));
    if (!written) {
      fail(written.error());
      return false;
    }
  }
  packets_.clear();
  return true;
}

void PartPipeline::handle(Item& item) {
  packets_.clear();
  const bool failedBefore = failure().has_value();
  switch (item.kind) {
    case Item::Kind::picture: {
      if (failedBefore) return;
      if (beforePicture_) beforePicture_();
      auto encoded = parts_.video->encode(item.pixels, item.number, false, packets_);
      item.pixels.reset();
      if (!encoded) return fail(encoded.error());
      write(true);
      return;
    }
    case Item::Kind::sound:
    case Item::Kind::silence: {
      if (failedBefore) return;
      auto encoded = item.kind == Item::Kind::sound
                         ? parts_.sound->append(item.samples, packets_)
                         : parts_.sound->appendSilence(item.number, packets_);
      if (!encoded) return fail(encoded.error());
      write(false);
      return;
    }
    case Item::Kind::finish: {
      bool completed = !failedBefore;
      // Each step runs only if the one before succeeded. `write` empties `packets_`, so the sound
      // drain does not meet picture packets.
      if (completed) {
        auto drained = parts_.video->drain(packets_);
        completed = drained ? write(true) : (fail(drained.error()), false);
      }
      if (completed) {
        auto drained = parts_.sound->drain(packets_);
        completed = drained ? write(false) : (fail(drained.error()), false);
      }
      if (completed) {
        auto finished = parts_.file->finish(item.number, item.soundEnd);
        if (!finished) fail(finished.error());
        completed = finished.has_value();
        if (completed && afterFinish_) afterFinish_();
      }
      // Moved to a local so that a completion that releases the pipeline does not destroy itself
      // while running. It is called without the lock.
      Completion completion;
      {
        std::lock_guard lock(mutex_);
        completion = std::move(completion_);
      }
      if (completion) completion(completed);
      return;
    }
  }
}

}  // namespace OutputKit
