/*
 * Checks in which order an InputRuntime makes, starts, stops and replaces inputs. The maker and
 * its inputs write to one shared journal, where "cam.0#1" is source, revision and a serial number
 * counted over all inputs made. Starts and stops stay pending until a test finishes them, and work
 * on the main queue waits until happened() or TearDown() runs it, so a test can hold the runtime
 * between any two steps. The registry supplies the configuration for a key, and the runtime is
 * told on each call which keys are needed.
 */
#include "InputKit/Runtime/InputRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Contract/Playable.h"
#include "InputKit/Runtime/SinkLog.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Support/LogCapture.h"

namespace {

using InputKit::CameraConfig;
using InputKit::Done;
using InputKit::Input;
using InputKit::InputConfig;
using InputKit::InputRole;
using InputKit::InputRuntime;
using InputKit::SourceRegistry;
using Platform::MediaTime;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::SourceID;
using Lines = std::vector<std::string>;

// What happened, in order, across every input of a test.
struct Journal {
  Lines lines;
};

// An input whose start and stop end only when the test says so.
class HeldInput final : public Input {
 public:
  HeldInput(InputKey key, int serial, std::shared_ptr<Journal> journal)
      : key_(std::move(key)), serial_(serial), journal_(std::move(journal)) {}

  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override {
    // Kept from the start on, so tell() and deliver() may be used only after the runtime has
    // started this input.
    sink_ = std::move(sink);
    note("start");
    pending_.push_back({"start", std::move(done)});
  }
  void stop(Done done) override {
    note("stop");
    pending_.push_back({"stop", std::move(done)});
  }

  // Ends the oldest start or stop that has not ended.
  void finish() {
    // Ends only this function when it fails; the test that called it goes on.
    ASSERT_FALSE(pending_.empty()) << name() << " has nothing to finish";
    auto [what, done] = std::move(pending_.front());
    // Removed and noted before `done` runs, since `done` may lead straight to the next start or
    // stop, which adds to this list and to the journal.
    pending_.erase(pending_.begin());
    note(what + " done");
    done();
  }
  bool isWaiting() const { return !pending_.empty(); }
  void tell(const InputHealth& health) { sink_->health(health, key_); }
  // Carries no picture, only a time, which is enough for the runtime to count arrivals and measure
  // their lag.
  void deliver(MediaTime time) { sink_->video({nullptr, time}, key_); }
  std::string name() const {
    return key_.id.rawValue + "." + std::to_string(key_.revision) + "#" + std::to_string(serial_);
  }

 private:
  void note(const std::string& what) { journal_->lines.push_back(name() + " " + what); }

  InputKey key_;
  int serial_;
  std::shared_ptr<Journal> journal_;
  std::shared_ptr<StreamBase::InputSink> sink_;
  std::vector<std::pair<std::string, Done>> pending_;
};

class HeldMaker final : public InputKit::InputMaker {
 public:
  explicit HeldMaker(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

  using InputMaker::make;
  std::shared_ptr<Input> make(const InputKey& key, const InputConfig& config) override {
    return make(key, config, InputRole::camera);
  }
  std::shared_ptr<Input> make(const InputKey& key, const InputConfig& config,
                              InputRole role) override {
    // The serial is the count before adding plus one, so input(0) is "#1". The list also keeps
    // each input alive after the runtime has dropped it.
    made.push_back(std::make_shared<HeldInput>(key, static_cast<int>(made.size()) + 1, journal_));
    journal_->lines.push_back("make " + made.back()->name() + " " +
                              config.as<CameraConfig>()->deviceName +
                              (role == InputRole::switcher ? " switcher" : " camera"));
    return made.back();
  }
  void hearPageHere(const std::optional<SourceID>& source) override {
    journal_->lines.push_back("hear " + (source ? source->rawValue : std::string("none")));
  }

  std::vector<std::shared_ptr<HeldInput>> made;

 private:
  std::shared_ptr<Journal> journal_;
};

class InputRuntimeTest : public testing::Test {
 protected:
  InputRuntimeTest() {
    for (const char* name : {"cam", "deck"}) {
      EXPECT_TRUE(registry
                      .add(CameraConfig{std::string(name) + "-device", std::string(name) + " r0"},
                           name, SourceID(name), InputRole::camera, std::nullopt, std::nullopt, {})
                      .has_value());
    }
    // Changing the role keeps the revision, so `deck0` below still names this configuration.
    registry.setRole(SourceID("deck"), InputRole::switcher);
  }

  // Gives `cam` a new revision.
  InputKey revise(const std::string& deviceName) {
    // The device stays the same and only its name differs, yet that makes a new revision: the
    // first call turns cam.0 into cam.1.
    const auto key = registry.change(SourceID("cam"), CameraConfig{"cam-device", deviceName}, {});
    EXPECT_TRUE(key.has_value());
    return *key;
  }

  // What happened since the last look, with the main queue run until idle first.
  Lines happened() {
    main.runUntilIdle();
    return std::exchange(journal->lines, {});
  }

  // Throws when the input has not been made yet, for example when a make that was expected did not
  // happen.
  HeldInput& input(std::size_t index) { return *maker->made.at(index); }

  // Work still held at the end is finished, as a real input would: a held `Done` keeps its
  // chain, and the chain the input.
  void TearDown() override {
    // Finishing a start may bring on a stop that was waiting for it, so passes are repeated, with
    // the main queue run in between, until one finds nothing pending.
    for (bool waiting = true; waiting;) {
      waiting = false;
      for (const auto& made : maker->made) {
        if (made->isWaiting()) {
          made->finish();
          waiting = true;
        }
      }
      main.runUntilIdle();
    }
  }

  // Declared before the runtime, which works on it, so it is destroyed after it.
  Platform::ManualMainQueue main;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<HeldMaker> maker = std::make_shared<HeldMaker>(journal);
  std::shared_ptr<InputKitTests::SinkLog> sink = std::make_shared<InputKitTests::SinkLog>();
  // Nanoseconds, thus 50 s. The runtime reads it through the lambda below at each call, and the
  // lag of a frame is measured against it.
  std::int64_t clock = 50'000'000'000;
  InputRuntime runtime{sink, maker, main,
                       [this] { return MediaTime::make(clock, MediaTime::nanosecondTimescale); }};
  SourceRegistry registry;
  InputKey cam0{SourceID("cam"), 0};
  InputKey deck0{SourceID("deck"), 0};
};

TEST_F(InputRuntimeTest, StartsEachMissingInputOnceFromItsOwnRevision) {
  runtime.need({cam0}, registry);
  EXPECT_EQ(happened(), (Lines{"make cam.0#1 cam r0 camera", "cam.0#1 start"}));
  input(0).finish();
  // The key is already running, so nothing is made or started; the line that follows comes from
  // finish() alone.
  runtime.need({cam0}, registry);
  EXPECT_EQ(happened(), Lines{"cam.0#1 start done"});
  EXPECT_EQ(runtime.control<Input>(cam0), maker->made[0]);
  // The input is running but is not a Playable, so asking for that interface gives null, just as a
  // key that is not running does.
  EXPECT_EQ(runtime.control<InputKit::Playable>(cam0), nullptr);
  EXPECT_EQ(runtime.control<Input>(deck0), nullptr);

  const InputKey cam1 = revise("cam r1");
  // The registry has moved on to revision 1, but the keys passed in decide: cam.0 keeps running
  // and no cam.1 is made.
  runtime.need({cam0, deck0}, registry);
  EXPECT_EQ(happened(), (Lines{"make deck.0#2 deck r0 switcher", "deck.0#2 start"}));
  // Two revisions of one source may run side by side, each made from its own configuration.
  runtime.need({cam0, cam1, deck0}, registry);
  EXPECT_EQ(happened(), (Lines{"make cam.1#3 cam r1 camera", "cam.1#3 start"}));
}

TEST_F(InputRuntimeTest, LogsAKeyWithoutAConfigurationAtEveryCallAndStartsNothing) {
  TestSupport::LogCapture log;
  // The source is registered but never had this revision; the next key has a source the registry
  // does not know. Both end the same way.
  const InputKey missing(SourceID("cam"), 7);
  const InputKey unknown(SourceID("gone"), 0);
  runtime.need({missing}, registry);
  runtime.need({missing}, registry);
  runtime.need({unknown}, registry);
  EXPECT_EQ(happened(), Lines{});
  EXPECT_EQ(runtime.health(missing), std::nullopt);
  std::vector<std::string> lines;
  for (const Platform::LogRecord& record : log.records()) {
    if (record.category != "InputKit") continue;
    EXPECT_EQ(record.level, Platform::LogLevel::error);
    EXPECT_EQ(record.subsystem, "com.brevane.vovividir");
    lines.push_back(record.message);
  }
  // The key asked for twice is logged twice, so the runtime does not hold back a repeated message.
  EXPECT_EQ(lines, (Lines{"Input cam revision 7 has no configuration: not started",
                          "Input cam revision 7 has no configuration: not started",
                          "Input gone revision 0 has no configuration: not started"}));
}

TEST_F(InputRuntimeTest, StartsANewInputOfAKeyOnlyOnceTheOldOneHasStopped) {
  runtime.need({cam0}, registry);
  input(0).finish();
  input(0).deliver(MediaTime::make(clock, MediaTime::nanosecondTimescale));
  happened();
  EXPECT_EQ(runtime.lag(cam0).frames, 1);

  runtime.need({}, registry);
  // Asked for again while the old input's stop is pending: the new one is made at once and already
  // answers control(), but its start is held back.
  runtime.need({cam0}, registry);
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop", "make cam.0#2 cam r0 camera"}));
  EXPECT_EQ(runtime.control<Input>(cam0), maker->made[1]);
  EXPECT_EQ(runtime.lag(cam0).frames, 1);  // the old input's record stays until it stopped

  input(0).finish();
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop done", "cam.0#2 start"}));
  // The record begins anew with the new input, so the frame of the old one no longer counts.
  EXPECT_EQ(runtime.lag(cam0).frames, 0);
}

TEST_F(InputRuntimeTest, ReconnectsTheSameInputAndReplacesWithANewOne) {
  runtime.need({cam0}, registry);
  input(0).finish();
  // Stamped 200 ms before the clock, 49.8 s against 50 s, which gives the lag of 0.2 s expected
  // below.
  input(0).deliver(MediaTime::make(clock - 200'000'000, MediaTime::nanosecondTimescale));
  happened();

  runtime.reconnect(cam0);
  EXPECT_EQ(happened(), Lines{"cam.0#1 stop"});
  input(0).finish();
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop done", "cam.0#1 start"}));
  input(0).finish();
  EXPECT_EQ(happened(), Lines{"cam.0#1 start done"});
  EXPECT_EQ(runtime.control<Input>(cam0), maker->made[0]);
  // A reconnect keeps the input and its record, although the device was stopped and started in
  // between.
  EXPECT_EQ(runtime.lag(cam0), (InputKit::ArrivalLag{0.2, 1, 1}));

  // The new input is made before the old one is asked to stop, the other way round from need()
  // with a new revision. Its start still waits for that stop.
  runtime.replace(cam0, registry);
  EXPECT_EQ(happened(), (Lines{"make cam.0#2 cam r0 camera", "cam.0#1 stop"}));
  EXPECT_EQ(runtime.control<Input>(cam0), maker->made[1]);
  input(0).finish();
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop done", "cam.0#2 start"}));
  EXPECT_EQ(runtime.lag(cam0), InputKit::ArrivalLag{});

  // Neither a key that is not running nor one without a configuration changes anything.
  runtime.reconnect(deck0);
  runtime.replace(deck0, registry);
  revise("cam r1");
  // With no keys to keep, revision 0 of cam loses its configuration. The replace that follows then
  // has nothing to make an input from and must leave the running one alone.
  registry.release({});
  runtime.replace(cam0, registry);
  EXPECT_EQ(happened(), Lines{});
  EXPECT_EQ(runtime.control<Input>(cam0), maker->made[1]);
}

TEST_F(InputRuntimeTest, StartsANewRevisionWithoutWaitingForTheOldOne) {
  runtime.need({cam0}, registry);
  input(0).finish();
  happened();
  const InputKey cam1 = revise("cam r1");
  // A new revision is another key, so the wait for an earlier stop, which holds within one key,
  // does not apply: cam.1 has started before cam.0 has stopped.
  runtime.need({cam1}, registry);
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop", "make cam.1#2 cam r1 camera", "cam.1#2 start"}));
  input(1).finish();
  EXPECT_EQ(happened(), Lines{"cam.1#2 start done"});
  input(0).finish();
  EXPECT_EQ(happened(), Lines{"cam.0#1 stop done"});
}

TEST_F(InputRuntimeTest, AnswersTheHealthOfRunningKeysOnly) {
  runtime.need({cam0}, registry);
  // Running, but without a health until the input itself tells one.
  EXPECT_EQ(runtime.health(cam0), std::nullopt);
  input(0).tell(InputHealth::noSignal("cam is unplugged."));
  EXPECT_EQ(runtime.health(cam0), InputHealth::noSignal("cam is unplugged."));
  // The health is gone as soon as the key is no longer needed, though the stop has not ended.
  runtime.need({}, registry);
  EXPECT_EQ(runtime.health(cam0), std::nullopt);
  EXPECT_EQ(sink->lines(), Lines{"health noSignal cam is unplugged. cam.0"});
}

TEST_F(InputRuntimeTest, StopsEverythingAndWaitsForTheWorkQueuedBefore) {
  bool stopped = false;
  // With nothing to stop the callback runs before stopAll() returns, without the main queue being
  // run.
  runtime.stopAll([&stopped] { stopped = true; });
  EXPECT_TRUE(stopped);

  runtime.need({cam0}, registry);
  runtime.need({cam0, deck0}, registry);
  happened();
  stopped = false;
  runtime.stopAll([&stopped] { stopped = true; });
  runtime.need({cam0}, registry);  // queued while stopping: not waited for
  Lines stops = happened();
  std::sort(stops.begin(), stops.end());
  // No stop is in the journal yet: both starts are pending, and a stop is asked only once the
  // start before it has ended.
  EXPECT_EQ(stops, (Lines{"make cam.0#3 cam r0 camera"}));
  input(0).finish();  // cam's start, then its stop is asked
  input(1).finish();  // deck's start, then its stop
  happened();
  // Deck's stop ends first. Cam's is still pending, so the callback must not have run.
  input(1).finish();
  happened();
  EXPECT_FALSE(stopped);
  input(0).finish();
  // The end of cam's old stop both completes stopAll() and lets the third input start, whose own
  // pending start does not hold the callback back.
  EXPECT_EQ(happened(), (Lines{"cam.0#1 stop done", "cam.0#3 start"}));
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(input(2).isWaiting());

  // The chains were forgotten: a new stop does not wait for the start still pending.
  runtime.need({}, registry);
  EXPECT_EQ(happened(), Lines{"cam.0#3 stop"});
}

TEST_F(InputRuntimeTest, AStopStillUnderwayWhenTheRuntimeGoesEndsWithoutIt) {
  // Held by pointer so it can end in the middle of the test, while the sink, maker and main queue
  // of the fixture live on.
  auto gone = std::make_unique<InputRuntime>(sink, maker, main);
  gone->need({cam0}, registry);
  happened();
  bool stopped = false;
  gone->stopAll([&stopped] { stopped = true; });
  // Both the start and the stop that waits for it are unfinished here, so the rest of the chain
  // and the callback must run without the runtime.
  gone.reset();
  input(0).finish();  // the start, then the stop the runtime asked for
  happened();
  input(0).finish();
  happened();
  EXPECT_TRUE(stopped);
}

// A main queue that takes a while to take each piece of work in, as a busy one may, and counts
// the pieces it is still taking in.
class SlowToTakeIn final : public Platform::MainQueue {
 public:
  explicit SlowToTakeIn(Platform::ManualMainQueue& queue) : queue_(queue) {}
  void async(std::function<void()> work) override {
    ++takingIn;
    // Holds the handover open long enough for a wait that ends too early to be caught while
    // `takingIn` is still 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    queue_.async(std::move(work));
    --takingIn;
  }
  Platform::ScheduledWork after(double seconds, std::function<void()> work) override {
    return queue_.after(seconds, std::move(work));
  }
  Platform::RepeatingTimer repeating(double interval, std::function<void()> work) override {
    return queue_.repeating(interval, std::move(work));
  }
  MediaTime now() const override { return queue_.now(); }

  std::atomic<int> takingIn{0};

 private:
  Platform::ManualMainQueue& queue_;
};

// Whoever waited for the stops may end the main queue: an input that ends its stop on its own
// thread has handed it over to the main queue before the wait ends.
TEST_F(InputRuntimeTest, AStopIsHandedToTheMainQueueBeforeTheWaitForItEnds) {
  // Declared before the runtime that refers to it, so it is destroyed later.
  SlowToTakeIn slow(main);
  InputRuntime waited{sink, maker, slow};
  waited.need({cam0}, registry);
  happened();
  input(0).finish();  // its start
  happened();
  waited.stopAll([] {});
  EXPECT_EQ(happened(), Lines{"cam.0#1 stop"});
  // Finishes the stop away from the test's thread, so the handover overlaps with the wait below.
  // The journal has no lock, hence the join before it is read again.
  std::thread own([this] { input(0).finish(); });
  // The main queue is not run meanwhile, so the wait has to end through the input's thread and not
  // through work on that queue.
  EXPECT_TRUE(waited.waitForStops(5));
  EXPECT_EQ(slow.takingIn.load(), 0) << "the input's thread was still handing its stop over";
  own.join();
  EXPECT_EQ(happened(), Lines{"cam.0#1 stop done"});
}

TEST_F(InputRuntimeTest, PassesTheHeardPageToTheMaker) {
  // The source is not in the registry: the runtime hands it on without looking for a
  // configuration, and hands on the empty value too.
  runtime.hearPageHere(SourceID("web"));
  runtime.hearPageHere(std::nullopt);
  EXPECT_EQ(happened(), (Lines{"hear web", "hear none"}));
}

}  // namespace
