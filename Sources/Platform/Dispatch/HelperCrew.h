#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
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
  // The same, or none for no helpers or when the system has no thread to give: the work then
  // runs whole on the caller's thread.
  static std::unique_ptr<HelperCrew> startedOrNone(int helpers, const std::string& label);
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

// A picture's rows cut into bands for a crew. Two bands where there are four processors or
// more, else one: an HD picture's conversions take a few milliseconds to some 14 in one.
int rowBandsHere();
// The least rows a band is given: below this a band's margins cost more than it saves.
inline constexpr std::int64_t leastBandRows = 64;
// Where band `band` (from 1) of `count` over `rows` rows ends: on an even row, so that each
// 4:2:0 chroma row lies in one band, the last at `rows`.
constexpr std::int64_t rowBandEnd(std::int64_t rows, std::int64_t band, std::int64_t count) {
  return band == count ? rows : rows * band / count / 2 * 2;
}

}  // namespace Platform
