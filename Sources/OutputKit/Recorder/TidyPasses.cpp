#include "OutputKit/Recorder/TidyPasses.h"

#include <utility>

#include "OutputKit/Recorder/Repair.h"
#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Files/PosixFileSystem.h"

namespace OutputKit {

TidyPasses& TidyPasses::shared() {
  static TidyPasses passes;
  return passes;
}

// The machine's file system, which passes use, is made first so that it goes after them.
TidyPasses::TidyPasses() { (void)Platform::PosixFileSystem::shared(); }

TidyPasses::~TidyPasses() {
  std::vector<Pass> passes;
  {
    std::lock_guard hold(lock_);
    passes.swap(passes_);
  }
  // Each thread is asked to stop and joined as it goes.
}

void TidyPasses::stopPasses() {
  std::erase_if(passes_, [](Pass& pass) {
    pass.thread.request_stop();
    // An ended pass's thread has nothing left to run, so joining it does not wait.
    return pass.ended->load();
  });
}

void TidyPasses::recordingBegins() {
  std::lock_guard hold(lock_);
  ++recordings_;
  stopPasses();
}

void TidyPasses::recordingEnds() {
  std::lock_guard hold(lock_);
  --recordings_;
}

bool TidyPasses::begin(const std::filesystem::path& folder, Platform::FileSystem& files) {
  std::lock_guard hold(lock_);
  stopPasses();
  if (recordings_ > 0) return false;
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([this, folder, &files, ended](std::stop_token stop) {
    Platform::nameCurrentThread("Tessary recorder tidy");
    Platform::applyToCurrentThread(Platform::QualityOfService::utility);
    {
      std::lock_guard one(running_);
      bool mayBegin = false;
      {
        std::lock_guard state(lock_);
        mayBegin = recordings_ == 0 && !stop.stop_requested();
      }
      if (mayBegin) (void)Repair::rewrapAll(folder, stop, files);
    }
    ended->store(true);
  });
  passes_.push_back(Pass{std::move(thread), std::move(ended)});
  return true;
}

}  // namespace OutputKit
