#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Platform/Dispatch/SerialQueue.h"

namespace Studio {

// The thread on which the clip flows read recordings: their fingerprints (a whole file hashed,
// then remembered in a small cache file) and the sermon's suggested stretch. The program ends
// it before it exits, so that no hash or cache write is still running while the program's
// own objects are taken down: what has not started is dropped, what runs is waited for.
// Work handed over after the end is dropped; its answer never comes.
class ClipFileWork {
 public:
  // The one the app's clip flows share.
  static ClipFileWork& shared();

  ClipFileWork() = default;
  ~ClipFileWork();
  ClipFileWork(const ClipFileWork&) = delete;
  ClipFileWork& operator=(const ClipFileWork&) = delete;

  void async(std::function<void()> work);
  // Drops the work not yet started and waits for the piece under way. Not from the work itself.
  void end();

 private:
  std::mutex mutex_;
  bool ended_ = false;
  // Made at the first work, so that a program that never reads a recording has no thread.
  std::unique_ptr<Platform::SerialQueue> queue_;
};

}  // namespace Studio
