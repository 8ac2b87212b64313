#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// Threads standing by to run the shares of one job beside the thread that asks for it: the
// caller runs share 0, each helper one of the others, and `run` returns once every share has.
// For work cut into parts that need nothing of each other (the bands of a picture); a job
// allocates nothing. One thread runs jobs on a crew at a time.
class HelperCrew {
 public:
  using Share = void (*)(void* job, int share);

  // Starts the helpers, named after the label; throws std::system_error when the system has no
  // thread to give.
  HelperCrew(int helpers, const std::string& label);
  ~HelperCrew();
  HelperCrew(const HelperCrew&) = delete;
  HelperCrew& operator=(const HelperCrew&) = delete;

  // The shares a job is cut into: the helpers' and the caller's.
  int shares() const { return static_cast<int>(threads_.size()) + 1; }
  void run(Share share, void* job);

 private:
  void serve(int share);
  void stop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  Share share_ = nullptr;
  void* job_ = nullptr;
  std::uint64_t round_ = 0;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace Platform
