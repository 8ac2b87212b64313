#include "Platform/Dispatch/HelperCrew.h"

#include <system_error>

#include "Platform/Dispatch/ThreadName.h"

namespace Platform {

HelperCrew::HelperCrew(int helpers, const std::string& label) {
  threads_.reserve(static_cast<std::size_t>(helpers));
  try {
    for (int share = 1; share <= helpers; ++share) {
      threads_.emplace_back([this, share, label] {
        nameCurrentThread(label);
        serve(share);
      });
    }
  } catch (...) {
    stop();  // the helpers already started
    throw;
  }
}

HelperCrew::~HelperCrew() { stop(); }

std::unique_ptr<HelperCrew> HelperCrew::startedOrNone(int helpers, const std::string& label) {
  if (helpers < 1) return nullptr;
  try {
    return std::make_unique<HelperCrew>(helpers, label);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

void HelperCrew::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
}

void HelperCrew::run(Share share, void* job) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    share_ = share;
    job_ = job;
    running_ = static_cast<int>(threads_.size());
    ++round_;
  }
  wake_.notify_all();
  share(job, 0);
  std::unique_lock<std::mutex> hold(mutex_);
  finished_.wait(hold, [this] { return running_ == 0; });
}

void HelperCrew::serve(int share) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    const Share work = share_;
    void* const job = job_;
    hold.unlock();
    work(job, share);
    hold.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

int rowBandsHere() { return std::thread::hardware_concurrency() >= 4 ? 2 : 1; }

}  // namespace Platform
