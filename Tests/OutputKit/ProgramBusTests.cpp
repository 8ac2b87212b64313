#include "OutputKit/Bus/ProgramBus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProgramSinks.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using OutputKit::ProgramBus;
using OutputKitTests::block;
using OutputKitTests::CountingSink;
using OutputKitTests::picture;

// Writes its name into a shared journal for every picture, so the order of calls shows.
class NamedSink : public StreamBase::ProgramSink {
 public:
  NamedSink(std::string name, std::string& journal) : name_(std::move(name)), journal_(journal) {}
  void video(const StreamBase::VideoFrame&) override { note(); }
  void audio(const StreamBase::AudioBlock&) override { note(); }

 private:
  void note() {
    const TestSupport::AllowAllocations allowed;  // the journal's own bookkeeping
    journal_ += name_;
  }

  std::string name_;
  std::string& journal_;
};

TEST(ProgramBus, TokensCountUpAndAreNeverHandedOutTwice) {
  ProgramBus bus;
  bus.video(picture(0));
  bus.audio(block(0));
  EXPECT_EQ(bus.count(), 0u);

  const auto sink = std::make_shared<CountingSink>();
  const ProgramBus::Token first = bus.attach(sink);
  const ProgramBus::Token second = bus.attach(sink);
  EXPECT_EQ(first.number, 0);
  EXPECT_EQ(second.number, 1);
  bus.detach(first);
  EXPECT_EQ(bus.attach(sink).number, 2);

  // Unknown and already detached tokens change nothing.
  bus.detach(first);
  bus.detach(ProgramBus::Token{99});
  EXPECT_EQ(bus.count(), 2u);
  EXPECT_EQ(std::hash<ProgramBus::Token>{}(second), std::hash<std::int64_t>{}(1));
}

TEST(ProgramBus, CallsSinksInAttachmentOrderOncePerAttachment) {
  std::string journal;
  ProgramBus bus;
  const auto a = std::make_shared<NamedSink>("A", journal);
  const auto b = std::make_shared<NamedSink>("B", journal);
  const auto c = std::make_shared<NamedSink>("C", journal);
  bus.attach(a);
  const ProgramBus::Token bToken = bus.attach(b);
  bus.attach(c);
  bus.video(picture(0));
  bus.audio(block(0));
  EXPECT_EQ(journal, "ABCABC");

  journal.clear();
  bus.detach(bToken);
  bus.video(picture(1));
  EXPECT_EQ(journal, "AC");

  // A second attachment of A receives every frame as well; detaching it keeps the first.
  journal.clear();
  const ProgramBus::Token again = bus.attach(a);
  bus.video(picture(2));
  EXPECT_EQ(journal, "ACA");
  journal.clear();
  bus.detach(again);
  bus.audio(block(1));
  EXPECT_EQ(journal, "AC");
}

TEST(ProgramBus, ASinkMayDetachItselfFromInsideItsCall) {
  ProgramBus bus;
  const auto leaving = std::make_shared<CountingSink>();
  const auto staying = std::make_shared<CountingSink>();
  ProgramBus::Token token{};
  leaving->onVideo = [&](const StreamBase::VideoFrame&) {
    // A sink may do this, though none that runs on the render thread should: it allocates.
    const TestSupport::AllowAllocations allowed;
    bus.detach(token);
  };
  token = bus.attach(leaving);
  bus.attach(staying);

  bus.video(picture(0));
  bus.video(picture(1));
  EXPECT_EQ(leaving->pictures, 1);
  EXPECT_EQ(staying->pictures, 2);  // the fan-out that was running went on to the next sink
  EXPECT_EQ(bus.count(), 1u);
}

// Notes where it is torn down, and proves it is outside the bus's locks by using the bus.
class TornDownSink : public CountingSink {
 public:
  explicit TornDownSink(ProgramBus& bus) : bus_(bus) {}
  ~TornDownSink() override {
    if (tornDown) *tornDown = std::this_thread::get_id();
    const ProgramBus::Token token = bus_.attach(std::make_shared<CountingSink>());
    bus_.detach(token);
    countAtTeardown = bus_.count();
  }

  std::thread::id* tornDown = nullptr;
  inline static std::size_t countAtTeardown = 0;

 private:
  ProgramBus& bus_;
};

TEST(ProgramBus, DetachTearsALastReferenceDownOutsideTheLocks) {
  ProgramBus bus;
  std::thread::id tornDown;
  auto sink = std::make_shared<TornDownSink>(bus);
  sink->tornDown = &tornDown;
  bus.attach(std::make_shared<CountingSink>());
  const ProgramBus::Token token = bus.attach(sink);
  const std::weak_ptr<TornDownSink> watch = sink;
  sink.reset();
  bus.video(picture(0));
  EXPECT_FALSE(watch.expired());

  bus.detach(token);  // would deadlock were the sink released under a lock
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(tornDown, std::this_thread::get_id());
  EXPECT_EQ(TornDownSink::countAtTeardown, 1u);
}

// The fan-out thread is inside a sink's call while the control side detaches and lets go of
// another sink: the fan-out neither frees the list it holds nor tears that sink down; the next
// change on the control side does.
TEST(ProgramBus, ASinkDetachedDuringAFanOutIsReleasedByTheControlSide) {
  ProgramBus bus;
  std::mutex mutex;
  std::condition_variable changed;
  bool inside = false;
  bool detached = false;

  const auto gate = std::make_shared<CountingSink>();
  gate->onVideo = [&](const StreamBase::VideoFrame& frame) {
    if (frame.time.value != 0) return;
    std::unique_lock hold(mutex);
    inside = true;
    changed.notify_all();
    changed.wait(hold, [&] { return detached; });
  };
  std::thread::id tornDown;
  auto late = std::make_shared<TornDownSink>(bus);
  late->tornDown = &tornDown;
  bus.attach(gate);
  const ProgramBus::Token lateToken = bus.attach(late);
  const std::weak_ptr<TornDownSink> watch = late;
  late.reset();

  std::thread fanOut([&] {
    bus.video(picture(0));  // held at the gate while the control side detaches
    bus.video(picture(1));
  });
  {
    std::unique_lock hold(mutex);
    changed.wait(hold, [&] { return inside; });
  }
  bus.detach(lateToken);
  EXPECT_FALSE(watch.expired()) << "the fan-out still holds the list that has the sink";
  {
    std::lock_guard hold(mutex);
    detached = true;
  }
  changed.notify_all();
  const std::thread::id fanOutThread = fanOut.get_id();
  fanOut.join();

  // The held frame may still have reached the sink; the next one did not.
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(gate->pictures, 2);
  const ProgramBus::Token other = bus.attach(std::make_shared<CountingSink>());
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(tornDown, std::this_thread::get_id());
  EXPECT_NE(tornDown, fanOutThread);
  bus.detach(other);
}

TEST(ProgramBus, TheBusEndReleasesWhatAFanOutHeld) {
  std::weak_ptr<CountingSink> watch;
  {
    ProgramBus bus;
    auto sink = std::make_shared<CountingSink>();
    watch = sink;
    const ProgramBus::Token token = bus.attach(sink);
    sink.reset();
    sink = std::make_shared<CountingSink>();
    sink->onVideo = [&](const StreamBase::VideoFrame&) {
      const TestSupport::AllowAllocations allowed;  // a detach allocates its new list
      bus.detach(token);
    };
    bus.attach(sink);
    bus.video(picture(0));  // the detach happens while this fan-out holds the list
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

// Pictures and sound at full speed on two threads while a third attaches and detaches sinks
// that it lets go of at once: no sink is called after its detach returned (beyond the fan-out
// already running), none is torn down on a fan-out thread, and every picture reaches the sink
// that stays attached. Run under SANITIZE=thread as well.
TEST(ProgramBus, FansOutWhileAnotherThreadAttachesAndDetaches) {
  struct Shared {
    std::atomic<int> faults{0};
    std::thread::id pictureThread;
    std::thread::id soundThread;
  };
  class CheckingSink : public StreamBase::ProgramSink {
   public:
    CheckingSink(Shared& shared, std::shared_ptr<std::atomic<std::int64_t>> lastAllowed)
        : shared_(shared), lastAllowed_(std::move(lastAllowed)) {}
    ~CheckingSink() override {
      const std::thread::id here = std::this_thread::get_id();
      if (here == shared_.pictureThread || here == shared_.soundThread) shared_.faults++;
    }
    void video(const StreamBase::VideoFrame& frame) override {
      const std::int64_t limit = lastAllowed_->load();
      if (limit >= 0 && frame.time.value > limit) shared_.faults++;
    }
    void audio(const StreamBase::AudioBlock&) override {}

   private:
    Shared& shared_;
    // The number of the newest fan-out that had begun when the detach returned.
    std::shared_ptr<std::atomic<std::int64_t>> lastAllowed_;
  };

  // At least this many pictures and attachment changes, and some sound, however the threads
  // happen to be scheduled: on a busy machine one thread may run alone for a long while.
  constexpr std::int64_t leastPictures = 20'000;
  constexpr int leastChanges = 1'000;
  ProgramBus bus;
  const auto steady = std::make_shared<CountingSink>();
  bus.attach(steady);
  Shared shared;
  std::atomic<std::int64_t> started{0};
  std::atomic<bool> running{true};
  std::atomic<int> ready{0};
  std::atomic<int> changes{0};
  std::int64_t pictures = 0;
  const Platform::PixelBuffer::Ref pixels =
      Platform::PixelBuffer::make(16, 16, StreamBase::VideoFrame::pictureFormat);

  std::thread pictureThread([&] {
    ready++;
    while (ready.load() < 3) std::this_thread::yield();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::int64_t n = 0;
    for (; n < leastPictures || changes.load() < leastChanges || steady->blocks.load() == 0; ++n) {
      if (std::chrono::steady_clock::now() > deadline) break;
      started.store(n);  // before the fan-out takes the list
      bus.video(picture(n, pixels));
    }
    pictures = n;
    running.store(false);
  });
  std::thread soundThread([&] {
    ready++;
    while (ready.load() < 3) std::this_thread::yield();
    for (std::int64_t n = 0; running.load(); ++n) bus.audio(block(n));
  });
  shared.pictureThread = pictureThread.get_id();
  shared.soundThread = soundThread.get_id();
  ready++;
  while (running.load()) {
    auto lastAllowed = std::make_shared<std::atomic<std::int64_t>>(-1);
    auto sink = std::make_shared<CheckingSink>(shared, lastAllowed);
    const ProgramBus::Token token = bus.attach(std::move(sink));
    std::this_thread::yield();
    bus.detach(token);
    lastAllowed->store(started.load());
    ++changes;
  }
  pictureThread.join();
  soundThread.join();

  EXPECT_EQ(shared.faults.load(), 0);
  EXPECT_EQ(steady->pictures.load(), pictures);
  EXPECT_GT(steady->blocks.load(), 0);
  EXPECT_EQ(bus.count(), 1u);
  EXPECT_GE(pictures, leastPictures);
  EXPECT_GE(changes.load(), leastChanges);
}

}  // namespace
