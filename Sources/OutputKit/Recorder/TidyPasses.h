#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Files/FileSystem.h"

namespace OutputKit {

// The passes that rewrap what a crash left unfinished in a recordings folder, while nothing
// records: each on a thread of its own at utility priority, one at a time in the program.
//
// A recording that begins asks every pass to stop and does not wait: a pass stops during its
// copy or between two steps, and until then it finishes the step it is in beside the new
// recording. It never touches that recording's parts: a pass begins only while no recording
// runs and lists the parts it rewraps when it begins, before the new recording has any part,
// and it begins no part once asked to stop. A pass outlives the recorder that began it, so
// that a service that ends and lets its recorder go still has what a crash left rewrapped;
// it runs until it ends, a recording begins or the program ends.
class TidyPasses {
 public:
  // One for the whole program; at its end every pass is stopped and waited for.
  static TidyPasses& shared();
  ~TidyPasses();
  TidyPasses(const TidyPasses&) = delete;
  TidyPasses& operator=(const TidyPasses&) = delete;

  // A recording begins: every pass is asked to stop, and none begins until it has ended.
  void recordingBegins();
  void recordingEnds();
  // Asks the passes under way to stop and begins one over the folder, unless a recording runs;
  // whether it began one. `files` outlives the pass.
  bool begin(const std::filesystem::path& folder, Platform::FileSystem& files);

 private:
  struct Pass {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  TidyPasses();
  // Under `lock_`: asks every pass to stop and lets go of those that have ended.
  void stopPasses();

  std::mutex lock_;
  int recordings_ = 0;
  std::vector<Pass> passes_;
  // Held by the pass that runs: two passes over one folder would share its repair copies.
  std::mutex running_;
};

}  // namespace OutputKit
