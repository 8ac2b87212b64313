#pragma once

// A recorder on scripted parts and a manual host clock, with its free space, wall clock and
// stay-awake hold in the test's hands and its service log in a temporary folder.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Eventually.h"
#include "OutputKit/Recorder/Recorder.h"
#include "OutputRecords.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Files/PosixFileSystem.h"
#include "ScriptedParts.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace OutputKitTests {

// The machine's file system, counting the checks that a folder exists and the flushes of
// folders.
class CountingFiles final : public Platform::FileSystem {
 public:
  explicit CountingFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::atomic<int> folderChecks{0};
  std::atomic<int> folderFlushes{0};

  Platform::Expected<void> createFolders(const std::filesystem::path& folder) override {
    return posix().createFolders(folder);
  }
  Platform::Expected<int> open(const std::filesystem::path& path, int flags, mode_t mode) override {
    auto opened = posix().open(path, flags, mode);
    if (opened && path == folder_) {
      std::lock_guard hold(mutex_);
      folderDescriptors_.push_back(*opened);
    }
    return opened;
  }
  Platform::Expected<std::size_t> write(int descriptor, const void* bytes,
                                        std::size_t count) override {
    return posix().write(descriptor, bytes, count);
  }
  Platform::Expected<void> flush(int descriptor) override {
    {
      std::lock_guard hold(mutex_);
      for (int each : folderDescriptors_) {
        if (each == descriptor) ++folderFlushes;
      }
    }
    return posix().flush(descriptor);
  }
  Platform::Expected<void> close(int descriptor) override {
    {
      std::lock_guard hold(mutex_);
      std::erase(folderDescriptors_, descriptor);
    }
    return posix().close(descriptor);
  }
  Platform::Expected<void> rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
    return posix().rename(from, to);
  }
  Platform::Expected<void> remove(const std::filesystem::path& path) override {
    return posix().remove(path);
  }
  Platform::Expected<std::string> readWholeFile(const std::filesystem::path& file,
                                                std::size_t largest) override {
    return posix().readWholeFile(file, largest);
  }
  Platform::Expected<std::vector<std::string>> listFolder(
      const std::filesystem::path& folder) override {
    return posix().listFolder(folder);
  }
  bool exists(const std::filesystem::path& path) override {
    if (path == folder_) ++folderChecks;
    return posix().exists(path);
  }
  Platform::Expected<void> moveWithoutReplacing(const std::filesystem::path& from,
                                                const std::filesystem::path& to) override {
    return posix().moveWithoutReplacing(from, to);
  }
  Platform::Expected<void> exchange(const std::filesystem::path& first,
                                    const std::filesystem::path& second) override {
    return posix().exchange(first, second);
  }
  Platform::Expected<void> removeTree(const std::filesystem::path& path) override {
    return posix().removeTree(path);
  }

 private:
  static Platform::PosixFileSystem& posix() { return Platform::PosixFileSystem::shared(); }
  const std::filesystem::path folder_;
  std::mutex mutex_;
  std::vector<int> folderDescriptors_;
};

class RecorderTest : public ::testing::Test {
 protected:
  using Recorder = OutputKit::Recorder;
  using Phase = Recorder::Phase;

  // A moment of the host clock, seconds after the test's start.
  static Platform::MediaTime at(double seconds) {
    return Platform::MediaTime::make(std::llround((1000 + seconds) * 1e9), 1'000'000'000);
  }
  // 20 December 2026, 10:00 UTC, and later.
  static Platform::Date day(double seconds = 0) {
    return Platform::Date::fromUnixSeconds(1'797'760'800 + seconds);
  }

  Recorder::Settings settings() const {
    Recorder::Settings settings(folder(), OutputKit::RecordingQuality::high,
                                OutputKit::SoundQuality::high);
    settings.reserved = 0;
    return settings;
  }
  std::filesystem::path folder() const { return temporary_ / "Recordings"; }

  void make(const Recorder::Settings& settings) {
    auto opened =
        SupportKit::ServiceLog::open(temporary_ / "Logs", "Morning worship", 10'000'000, 10);
    ASSERT_TRUE(opened.has_value());
    log_ = *opened;
    Recorder::Environment environment;
    environment.makePart = parts_.factory();
    environment.clock = &clock_;
    environment.date = [this] { return Platform::Date{wall_.load()}; };
    environment.freeBytes = [this](const std::filesystem::path&) -> std::optional<std::int64_t> {
      const std::int64_t free = free_.load();
      if (free < 0) return std::nullopt;
      return free;
    };
    environment.stayAwake = [this](const std::string& reason) -> std::shared_ptr<void> {
      auto hold = std::make_shared<std::string>(reason);
      awake_ = hold;
      return hold;
    };
    environment.stall = [this](double seconds, std::stop_token stop) { stall(seconds, stop); };
    environment.files = &files_;
    recorder_ = std::make_unique<Recorder>(settings, log_, std::move(environment));
  }

  void TearDown() override {
    {
      std::lock_guard hold(stallMutex_);
      stallsHeld_ = false;
    }
    stallChanged_.notify_all();
    parts_.unblock();
    parts_.releaseFinishes();
    recorder_.reset();
  }

  void start(const std::string& run = "Morning worship", int part = 1) {
    wall_ = day().secondsSinceReferenceDate;
    const auto started = recorder_->start(run, part, day());
    ASSERT_TRUE(started.has_value()) << started.error().sentence;
  }

  // A shared 1280 × 720 program picture.
  const Platform::PixelBuffer::Ref& hd720() {
    if (!picture_) picture_ = picture(1280, 720);
    return picture_;
  }
  static Platform::PixelBuffer::Ref picture(int width, int height) {
    return Platform::PixelBuffer::make(width, height, StreamBase::VideoFrame::pictureFormat);
  }

  // Pictures `from` to before `to` at 30 a second, from the time `origin` on.
  void feed(int from, int to, double origin = 0) {
    for (int index = from; index < to; ++index) {
      recorder_->video({hd720(), at(origin + index / 30.0)});
    }
  }
  void sound(double seconds) { recorder_->audio(StreamBase::AudioBlock::silence(at(seconds))); }

  // Waits until the recorder has written `count` pictures in all.
  void written(std::size_t count) {
    ASSERT_TRUE(parts_.waitFor([&](const std::vector<PartCalls>& calls) {
      std::size_t total = 0;
      for (const PartCalls& each : calls) total += each.pictures.size();
      return total >= count;
    })) << "pictures written: "
        << count;
  }
  // Feeds the pictures up to the next 30th, from `next_` on, and waits until the disk check
  // that picture starts has come back: each check reads a free space of its own.
  void throughCheck(double origin = 0) {
    free_ += 100'000'000;
    const std::optional<double> room = recorder_->roomSeconds();
    const int until = (next_ / 30 + 1) * 30;
    feed(next_, until, origin);
    next_ = until;
    ASSERT_TRUE(eventually([&] { return recorder_->status().roomSeconds == room; }))
        << "the check at picture " << until;
  }

  // Records a second with a disk that stalls: the check of the 30th picture is held.
  void recordWithTheFirstCheckHeld() {
    Recorder::Settings chosen = settings();
    chosen.diskStall = 10;
    make(chosen);
    start();
    feed(0, 30);
    ASSERT_TRUE(eventually([&] { return stalls_.load() == 1; }));
  }

  // Waits for the phase; on the way to idle the host clock moves on by the close timer's half
  // second each round, so that a part no sound reaches is finished.
  void becomes(Phase phase) {
    ASSERT_TRUE(eventually([&] {
      if (recorder_->status().phase == phase) return true;
      if (phase == Phase::idle) clock_.advance(Recorder::closeSeconds);
      return false;
    }));
  }
  void stopped() {
    recorder_->stop();
    becomes(Phase::idle);
  }

  // The values of the service log's records, once all are written.
  std::vector<nlohmann::json> records() const { return outputRecords(*log_); }
  std::vector<std::string> texts() const {
    std::vector<std::string> said;
    for (const auto& each : records()) said.push_back(each.value("recorder", ""));
    return said;
  }

  // Stalls hold until the test lets them go or the recorder goes; `stallMoves` moves the host
  // clock on by the stall instead, as a slow disk would take that long.
  void stall(double seconds, std::stop_token stop) {
    ++stalls_;
    if (stallMoves_) {
      clock_.advance(seconds);
      return;
    }
    std::unique_lock hold(stallMutex_);
    stallChanged_.wait(hold, stop, [&] { return !stallsHeld_; });
  }

  TestSupport::TemporaryFolder temporary_;
  ScriptedParts parts_;
  CountingFiles files_{folder()};
  Platform::ManualMainQueue clock_{at(0)};
  std::atomic<double> wall_{day().secondsSinceReferenceDate};
  std::atomic<std::int64_t> free_{1'000'000'000'000};
  std::weak_ptr<std::string> awake_;
  std::atomic<int> stalls_{0};
  bool stallMoves_ = false;
  std::mutex stallMutex_;
  std::condition_variable_any stallChanged_;
  bool stallsHeld_ = true;
  std::shared_ptr<SupportKit::ServiceLog> log_;
  Platform::PixelBuffer::Ref picture_;
  int next_ = 0;  // the next picture `throughCheck` feeds
  std::unique_ptr<Recorder> recorder_;
};

}  // namespace OutputKitTests
