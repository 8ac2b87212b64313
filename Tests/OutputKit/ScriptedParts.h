#pragma once

// Parts for a recorder under test that write no file: each keeps what it was asked, and the
// test scripts what a part writer would do on a bad disk (fail to open, fail a write), holds
// the recorder's queue inside an append, and decides when a finish reports back.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "OutputKit/Recorder/RecordingPart.h"
#include "Platform/Base/Failure.h"

namespace OutputKitTests {

// What one part was asked.
struct PartCalls {
  std::filesystem::path url;
  OutputKit::PartWriter::Size size;
  Platform::MediaTime start;
  OutputKit::PartWriter::Settings settings;
  std::vector<Platform::MediaTime> pictures;
  struct Sound {
    Platform::MediaTime at;
    std::size_t frames = 0;
  };
  std::vector<Sound> sound;
  std::optional<Platform::MediaTime> end;
  bool finished = false;
  std::int64_t soundFrames() const {
    std::int64_t total = 0;
    for (const Sound& each : sound) total += static_cast<std::int64_t>(each.frames);
    return total;
  }
};

class ScriptedParts {
 public:
  ScriptedParts() = default;
  ScriptedParts(const ScriptedParts&) = delete;
  ScriptedParts& operator=(const ScriptedParts&) = delete;
  // Lets go of everything held, so that the recorder can end.
  ~ScriptedParts() {
    std::lock_guard hold(mutex_);
    blockNext_ = false;
    blocked_ = false;
    changed_.notify_all();
  }

  OutputKit::MakePart factory() {
    return [this](const std::filesystem::path& url, OutputKit::PartWriter::Size size,
                  const Platform::MediaTime& start, const OutputKit::PartWriter::Settings& settings)
               -> Platform::Expected<std::unique_ptr<OutputKit::RecordingPart>> {
      std::lock_guard hold(mutex_);
      ++makes_;
      if (makingFailures_ > 0) {
        --makingFailures_;
        changed_.notify_all();
        return Platform::failed(failure_);
      }
      // The file exists from the start, as a part writer's does.
      std::ofstream(url, std::ios::app).flush();
      calls_.push_back({url, size, start, settings, {}, {}, {}, false});
      changed_.notify_all();
      return std::make_unique<Part>(*this, calls_.size() - 1);
    };
  }

  // Forgets the parts made so far, for the next case of a table.
  void clear() {
    std::lock_guard hold(mutex_);
    calls_.clear();
    makes_ = 0;
  }

  // The next `times` parts cannot be made.
  void failMaking(int times, Platform::Failure failure = defaultFailure()) {
    std::lock_guard hold(mutex_);
    makingFailures_ = times;
    failure_ = std::move(failure);
  }
  // The open part fails at its next picture.
  void failNextPicture(Platform::Failure failure = defaultFailure()) {
    std::lock_guard hold(mutex_);
    failPicture_ = true;
    failure_ = std::move(failure);
  }
  // The next picture append holds the recorder's queue until `unblock`.
  void blockNextPicture() {
    std::lock_guard hold(mutex_);
    blockNext_ = true;
  }
  // Lets the held append go, or keeps the next one from holding.
  void unblock() {
    std::lock_guard hold(mutex_);
    blockNext_ = false;
    blocked_ = false;
    changed_.notify_all();
  }
  // Finishes report back only when released (true: the file was completed).
  void holdFinishes() {
    std::lock_guard hold(mutex_);
    holding_ = true;
  }
  void releaseFinishes() {
    std::vector<OutputKit::PartWriter::Completion> held;
    {
      std::lock_guard hold(mutex_);
      holding_ = false;
      held.swap(held_);
    }
    for (auto& each : held) each(true);
  }

  static Platform::Failure defaultFailure() {
    return {std::make_error_code(std::errc::io_error), "The part could not be written."};
  }

  std::vector<PartCalls> calls() const {
    std::lock_guard hold(mutex_);
    return calls_;
  }
  int makes() const {
    std::lock_guard hold(mutex_);
    return makes_;
  }
  bool isBlocked() const {
    std::lock_guard hold(mutex_);
    return blocked_;
  }

  // Waits, up to ten seconds, until the calls satisfy the test.
  bool waitFor(const std::function<bool(const std::vector<PartCalls>&)>& ready) const {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return ready(calls_); });
  }
  bool waitForBlock() const {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return blocked_; });
  }

  // Stand-ins for the part writer's own drops and late sound, as each part counts them.
  int droppedPerPart = 0;
  int lateSoundPerPart = 0;

 private:
  class Part final : public OutputKit::RecordingPart {
   public:
    Part(ScriptedParts& parts, std::size_t index)
        : parts_(parts),
          index_(index),
          url_(parts.calls_[index].url),
          start_(parts.calls_[index].start) {}

    void append(const StreamBase::VideoFrame& frame) override {
      std::unique_lock hold(parts_.mutex_);
      if (failure_) return;
      if (parts_.failPicture_) {
        parts_.failPicture_ = false;
        failure_ = parts_.failure_;
        return;
      }
      if (parts_.blockNext_) {
        parts_.blockNext_ = false;
        parts_.blocked_ = true;
        parts_.changed_.notify_all();
        parts_.changed_.wait(hold, [&] { return !parts_.blocked_; });
      }
      parts_.calls_[index_].pictures.push_back(frame.time);
      last_ = frame.time;
      parts_.changed_.notify_all();
    }
    void append(std::span<const float> samples, const Platform::MediaTime& at) override {
      std::lock_guard hold(parts_.mutex_);
      if (failure_) return;
      parts_.calls_[index_].sound.push_back({at, samples.size() / 2});
      parts_.changed_.notify_all();
    }
    void finish(OutputKit::PartWriter::Completion completion) override {
      std::unique_lock hold(parts_.mutex_);
      parts_.calls_[index_].finished = true;
      parts_.changed_.notify_all();
      if (parts_.holding_) {
        parts_.held_.push_back(std::move(completion));
        return;
      }
      const bool completed = !failure_;
      hold.unlock();
      completion(completed);
    }
    std::optional<Platform::Failure> failure() const override {
      std::lock_guard hold(parts_.mutex_);
      return failure_;
    }
    const std::filesystem::path& url() const override { return url_; }
    const Platform::MediaTime& start() const override { return start_; }
    const std::optional<Platform::MediaTime>& end() const override { return end_; }
    void setEnd(const Platform::MediaTime& end) override {
      std::lock_guard hold(parts_.mutex_);
      end_ = end;
      parts_.calls_[index_].end = end;
    }
    int droppedPictures() const override { return parts_.droppedPerPart; }
    int lateSound() const override { return parts_.lateSoundPerPart; }
    double seconds() const override {
      std::lock_guard hold(parts_.mutex_);
      const auto& pictures = parts_.calls_[index_].pictures;
      return pictures.empty() ? 0 : last_.seconds(start_) + 1.0 / 30;
    }

   private:
    ScriptedParts& parts_;
    const std::size_t index_;
    const std::filesystem::path url_;
    const Platform::MediaTime start_;
    std::optional<Platform::MediaTime> end_;
    Platform::MediaTime last_;
    std::optional<Platform::Failure> failure_;
  };

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<PartCalls> calls_;
  int makes_ = 0;
  int makingFailures_ = 0;
  bool failPicture_ = false;
  bool blockNext_ = false;
  bool blocked_ = false;
  bool holding_ = false;
  std::vector<OutputKit::PartWriter::Completion> held_;
  Platform::Failure failure_ = defaultFailure();
};

}  // namespace OutputKitTests
