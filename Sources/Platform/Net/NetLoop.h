#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Platform {

// The one thread ("Tessary net") that waits on every socket of the process with epoll and
// runs what connections hand it: their socket work, their timers. Everything but `post` must
// be called on that thread.
class NetLoop {
 public:
  using Handler = std::function<void(std::uint32_t events)>;
  using Clock = std::chrono::steady_clock;

  // The process's loop, started on first use and kept until the process ends.
  static NetLoop& shared();

  NetLoop(const NetLoop&) = delete;
  NetLoop& operator=(const NetLoop&) = delete;

  // Runs the work on the loop's thread soon. Safe from any thread.
  void post(std::function<void()> work);

  // Calls the handler with the epoll events of the socket while it is watched for `events`.
  void watch(int fd, std::uint32_t events, Handler handler);
  void change(int fd, std::uint32_t events);
  void unwatch(int fd);

  // Runs the work once after the delay unless cancelled first; gives its number.
  std::uint64_t after(Clock::duration delay, std::function<void()> work);
  void cancel(std::uint64_t timer);

 private:
  NetLoop();
  void loop();
  int timeoutMilliseconds() const;
  void runDueTimers();

  int epoll_ = -1;
  int wake_ = -1;
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  // Loop thread only.
  std::unordered_map<int, Handler> handlers_;
  std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> timers_;
  std::unordered_map<std::uint64_t, Clock::time_point> timerDue_;
  std::uint64_t nextTimer_ = 1;
  std::thread thread_;
};

}  // namespace Platform
