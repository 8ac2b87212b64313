// The fan-out on the render and mix threads allocates and frees nothing.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "OutputKit/Bus/ProgramBus.h"
#include "ProgramSinks.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using OutputKit::ProgramBus;
using OutputKitTests::CountingSink;
using TestSupport::ThreadAllocations;

// Does the work another thread is asked for, while the asking thread waits without allocating.
class Helper {
 public:
  explicit Helper(std::function<void()> work)
      : work_(std::move(work)), thread_([this] { run(); }) {}
  ~Helper() { thread_.join(); }

  void runAndWait() {
    std::unique_lock hold(mutex_);
    asked_ = true;
    changed_.notify_all();
    changed_.wait(hold, [&] { return done_; });
  }

 private:
  void run() {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [&] { return asked_; });
    work_();
    done_ = true;
    changed_.notify_all();
  }

  std::function<void()> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool asked_ = false;
  bool done_ = false;
  std::thread thread_;
};

TEST(ProgramBusAllocations, AFanOutAllocatesAndFreesNothing) {
  // The count sees allocations at all.
  const ThreadAllocations unused = ThreadAllocations::current();
  ::operator delete(::operator new(16));
  ASSERT_EQ(ThreadAllocations::current().since(unused).allocations, 1);

  ProgramBus bus;
  std::vector<std::shared_ptr<CountingSink>> sinks;
  for (int n = 0; n < 8; ++n) {
    sinks.push_back(std::make_shared<CountingSink>());
    bus.attach(sinks.back());
  }
  const StreamBase::VideoFrame frame = OutputKitTests::picture(0);
  const StreamBase::AudioBlock sound = OutputKitTests::block(0);

  const ThreadAllocations before = ThreadAllocations::current();
  for (int n = 0; n < 1000; ++n) {
    bus.video(frame);
    bus.audio(sound);
  }
  const ThreadAllocations during = ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  EXPECT_EQ(sinks.front()->pictures, 1000);
  EXPECT_EQ(sinks.back()->blocks, 1000);
}

// The list a fan-out holds is replaced during it, with a sink whose last reference was the
// bus: the fan-out's release of its list is not the last, so it frees nothing.
TEST(ProgramBusAllocations, AFanOutWhoseListWasReplacedFreesNothing) {
  ProgramBus bus;
  auto leaving = std::make_shared<CountingSink>();
  const std::weak_ptr<CountingSink> watch = leaving;
  const ProgramBus::Token token = bus.attach(leaving);
  leaving.reset();
  Helper control([&] { bus.detach(token); });
  const auto trigger = std::make_shared<CountingSink>();
  trigger->onVideo = [&](const StreamBase::VideoFrame&) { control.runAndWait(); };
  bus.attach(trigger);
  const StreamBase::VideoFrame frame = OutputKitTests::picture(0);

  const ThreadAllocations before = ThreadAllocations::current();
  bus.video(frame);
  const ThreadAllocations during = ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  EXPECT_FALSE(watch.expired());
  trigger->onVideo = nullptr;
  bus.detach(bus.attach(std::make_shared<CountingSink>()));
  EXPECT_TRUE(watch.expired());
}

}  // namespace
