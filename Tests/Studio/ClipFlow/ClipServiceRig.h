#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "Platform/Dispatch/LoopMainQueue.h"
#include "Studio/After/SermonSender.h"
#include "UploadRig.h"

namespace ClipFlowTests {

// A sender's setup over the uploader's rig: its relayed account and API, its pending store and
// clock, the signed-in user "u1" of the church "c1", no retries, the real cut and length reader
// and queues of its own.
inline Studio::SermonSender::Setup senderSetup(Pellora::UploadRig& rig,
                                               Studio::SermonSender::Activity activity) {
  return {.account = rig.relayedAccount,
          .store = rig.pending,
          .identity =
              [] {
                return Pellora::Identity{"u1", "u1@example.org", {{"c1", "Grace"}}, "c1"};
              },
          .api = rig.api,
          .retryDelays = {},
          .trim = {},
          .length = {},
          .activity = std::move(activity),
          .workers = Studio::SermonSender::Workers::serial(),
          .now = [&rig] { return rig.now(); },
          .sleep = {}};
}

// Senders over the uploader's rig (the test's TLS clip service behind a cutting relay, the
// signed-in user "u1" of the church "c1"), on a loop main queue the test runs.
struct ClipServiceRig {
  explicit ClipServiceRig(std::int64_t partSize = Pellora::UploadRig::smallPart) : rig(partSize) {}

  Pellora::UploadRig rig;
  Platform::LoopMainQueue main;

  std::shared_ptr<Studio::SermonSender> makeSender(Studio::SermonSender::Activity activity) {
    return Studio::SermonSender::make(main, senderSetup(rig, std::move(activity)));
  }

  // Runs the main queue until `done` holds, for at most a minute.
  bool until(const std::function<bool()>& done) {
    const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give) return false;
      main.runFor(0.01);
    }
    return true;
  }
};

}  // namespace ClipFlowTests
