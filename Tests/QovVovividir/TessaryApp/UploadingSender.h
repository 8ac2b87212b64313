#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "ClipServiceRig.h"
#include "InputKit/MediaFixtures.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Studio/After/SermonSender.h"
#include "Support/Eventually.h"
#include "UploadLatch.h"
#include "UploadRig.h"

namespace TessaryAppTests {

// A studio busy sending its sermon, for real: the application's sermon sender on the test's
// manual main queue, with its own cut and upload threads, the real trimmer and length reader,
// cutting a recording made by ffmpeg and sending the cut to the test's TLS clip service (the
// uploader's rig: the user "u1" of the church "Grace", "c1", signed in). The storage holds the
// first part's upload until `finishUpload`, so the sender stays uploading as long as the test
// needs (within the upload's one-minute idle time-out). One send per fixture; the main queue
// outlives it, and nothing else keeps its sender.
class UploadingSender {
 public:
  using Phase = Studio::SermonSender::Phase;

  explicit UploadingSender(Platform::ManualMainQueue& main) : main_(main), sender_(make()) {}

  // Lets a held request go, stops a send still running and waits for its end, then joins the
  // sender's threads before the clip service goes.
  ~UploadingSender() {
    latch_.open();
    if (sender_->isBusy()) sender_->stop();
    const auto ended = std::make_shared<bool>(false);
    sender_->finished([ended] { *ended = true; });
    EXPECT_TRUE(until([&] { return *ended; })) << "the send did not end";
    sender_.reset();
    main_.runUntilIdle();
  }
  UploadingSender(const UploadingSender&) = delete;
  UploadingSender& operator=(const UploadingSender&) = delete;

  Studio::SermonSender& sender() { return *sender_; }

  // Sends 0:05 to 0:20 of a half-minute recording and returns once the sender is uploading with
  // the first part held at the storage; false when it failed or took over a minute.
  [[nodiscard]] bool startUploading() {
    const auto recording = rig_.folder / "Recordings" / "Sunday.mp4";
    std::filesystem::create_directories(recording.parent_path());
    InputKitTests::makeMedia(recording,
                             "-f lavfi -i testsrc2=size=320x180:rate=30:duration=30 "
                             "-f lavfi -i sine=duration=30",
                             "-c:v libx264 -preset ultrafast -g 30 -c:a aac -movflags "
                             "+frag_keyframe+empty_moov+default_base_moof");
    if (::testing::Test::HasFatalFailure()) return false;
    rig_.service.fail("put 1", Pellora::ClipService::Fault{.waitFirst = [this] { latch_.wait(); }});
    sender_->choose(recording);
    const auto read = std::make_shared<bool>(false);
    sender_->ready([read] { *read = true; });
    if (!until([&] { return *read; })) return false;
    auto range = sender_->range.get();
    range.setStart(5);
    range.setEnd(20);
    sender_->range.set(range);
    sender_->send();
    until([&] {
      return latch_.holding() || sender_->problem.get() ||
             sender_->phase.get().which == Phase::Case::sent;
    });
    EXPECT_EQ(sender_->problem.get(), std::nullopt);
    return latch_.holding() && sender_->phase.get() == Phase::uploading() && sender_->isBusy();
  }

  // Lets the held part go on and returns once the sender is no longer busy; false when it still
  // was a minute later.
  [[nodiscard]] bool finishUpload() {
    latch_.open();
    return until([&] { return !sender_->isBusy(); });
  }

 private:
  std::shared_ptr<Studio::SermonSender> make() {
    // Keeping the computer awake needs a login manager, which is not what a busy studio is
    // tested for here.
    return Studio::SermonSender::make(main_, ClipFlowTests::senderSetup(rig_, [](std::string_view) {
                                        return std::make_shared<int>(0);
                                      }));
  }

  // Runs the main queue until the condition holds, for at most a minute.
  bool until(const std::function<bool()>& condition) {
    return TestSupport::eventually(
        [&] {
          main_.runUntilIdle();
          return condition();
        },
        std::chrono::seconds(60));
  }

  Platform::ManualMainQueue& main_;
  // Outlives the clip service, whose threads may wait on it.
  Pellora::UploadLatch latch_;
  Pellora::UploadRig rig_;
  std::shared_ptr<Studio::SermonSender> sender_;
};

}  // namespace TessaryAppTests
