/*
 * Keeps one detached thread asleep in epoll_wait and, each time it wakes, runs socket handlers,
 * then posted work, then due timers. Other threads reach it through a locked list and an eventfd
 * whose write ends the wait. Handlers and timers carry no lock, so they may be touched only from
 * work already running on that thread.
 */
#include "Platform/Net/NetLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "Platform/Base/Precondition.h"
#include "Platform/Dispatch/ThreadName.h"

namespace Platform {

NetLoop& NetLoop::shared() {
  // Never destroyed: connections may still be closing while the process ends.
  static NetLoop* const loop = new NetLoop();
  return *loop;
}

NetLoop::NetLoop()
    : epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  TESSARY_PRECONDITION(epoll_ >= 0 && wake_ >= 0, "the network loop gets its epoll descriptors");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  TESSARY_PRECONDITION(epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event) == 0,
                       "the network loop watches its wake-up descriptor");
  thread_ = std::thread([this] { loop(); });
  thread_.detach();
}

void NetLoop::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    // The work is stored before the descriptor is written, so the woken loop finds it in the list.
    posted_.push_back(std::move(work));
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
}

void NetLoop::watch(int fd, std::uint32_t events, Handler handler) {
  handlers_[fd] = std::move(handler);
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
}

void NetLoop::change(int fd, std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
}

// Call it while the descriptor is still open. Events already fetched in this turn find no handler
// and are skipped.
void NetLoop::unwatch(int fd) {
  handlers_.erase(fd);
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
}

std::uint64_t NetLoop::after(Clock::duration delay, std::function<void()> work) {
  // The number keeps timers due at the same instant apart and in order of creation. Numbers start
  // at 1, so cancelling 0 does nothing.
  const std::uint64_t number = nextTimer_++;
  const Clock::time_point due = Clock::now() + delay;
  timers_.emplace(std::pair{due, number}, std::move(work));
  timerDue_.emplace(number, due);
  return number;
}

void NetLoop::cancel(std::uint64_t timer) {
  const auto found = timerDue_.find(timer);
  if (found == timerDue_.end()) return;
  timers_.erase(std::pair{found->second, timer});
  timerDue_.erase(found);
}

int NetLoop::timeoutMilliseconds() const {
  if (timers_.empty()) return -1;
  const auto wait = timers_.begin()->first.first - Clock::now();
  if (wait <= Clock::duration::zero()) return 0;
  // Rounded up: 0.4 ms left waits 1 ms, where rounding down would spin with zero waits until the
  // timer is due.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

void NetLoop::runDueTimers() {
  while (!timers_.empty() && timers_.begin()->first.first <= Clock::now()) {
    // Taken out of both maps before it runs, so the work may add or cancel timers, even its own
    // number.
    auto node = timers_.extract(timers_.begin());
    timerDue_.erase(node.key().second);
    node.mapped()();
  }
}

void NetLoop::loop() {
  nameCurrentThread("Tessary net");
  // A write to a socket the peer has closed raises SIGPIPE in the writing thread; here it stays
  // blocked and is taken away, and the write's EPIPE tells the connection instead.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  const timespec noWait{0, 0};
  std::vector<epoll_event> events(64);
  while (true) {
    const int count =
        epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeoutMilliseconds());
    for (int i = 0; i < count; ++i) {
      const int fd = events[static_cast<std::size_t>(i)].data.fd;
      if (fd == wake_) {
        std::uint64_t ignored = 0;
        // Reading sets the counter back to zero; otherwise every later wait would return at once.
        [[maybe_unused]] const ssize_t got = read(wake_, &ignored, sizeof ignored);
        continue;
      }
      // A handler may unwatch its socket, or another one, while the events are handled.
      const auto found = handlers_.find(fd);
      if (found == handlers_.end()) continue;
      // A copy, because a handler that unwatches its own socket destroys the stored one while it
      // runs.
      const Handler handler = found->second;
      handler(events[static_cast<std::size_t>(i)].events);
    }
    std::vector<std::function<void()>> work;
    {
      std::lock_guard lock(mutex_);
      // Swapped out so the work runs without the lock and may itself post; such work waits for the
      // next turn.
      work.swap(posted_);
    }
    for (auto& piece : work) piece();
    runDueTimers();
    while (sigtimedwait(&pipe, nullptr, &noWait) > 0) {
    }
  }
}

}  // namespace Platform
