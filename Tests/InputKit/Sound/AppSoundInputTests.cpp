/*
 * Drives an application's sound input through a scripted sound system and checks two records: what
 * the input told its sink and what it asked of the system. The fixture starts and stops the input
 * and waits for its callbacks, then runs single checks on the input's queue at times the test
 * chooses. Between checks a test changes which processes run, whether they play and whether taps
 * fail. Reading either record gives what is new since the last read, so the expectations depend on
 * the order of the steps. A real sound engine object holds the rings, which shows whether a tap's
 * ring was kept or removed.
 */
#include "InputKit/Adapters/AppSound/AppSoundInput.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "InputKit/Runtime/SinkLog.h"
#include "InputKit/Sound/EngineRings.h"

namespace {

using InputKit::AppSoundInput;
using InputKit::ProcessTapping;
using Lines = std::vector<std::string>;

// Joins the IDs with commas and no spaces, so {12, 15} becomes "12,15"; that text is also the
// tap's name in the call record.
std::string listed(const std::vector<std::uint32_t>& processes) {
  std::string text;
  for (const std::uint32_t process : processes) {
    text += (text.empty() ? "" : ",") + std::to_string(process);
  }
  return text;
}

// A sound system whose processes the test sets; the taps it makes count what the test says they
// heard, and everything asked of it is kept in order. Touched on the input's queue, and by the
// test between steps (each step waits for the queue).
class ScriptedProcessSystem final : public InputKit::ProcessSoundSystem {
 public:
  // Writes into its system's call record through a reference, so the system has to outlive its
  // taps.
  class Tap final : public ProcessTapping {
   public:
    Tap(ScriptedProcessSystem& system, std::string name)
        : system_(system), name_(std::move(name)) {}
    const Platform::AtomicCount& heard() const override { return heard_; }
    tl::expected<void, InputKit::ProcessTapFailure> start() override {
      // Recorded before the failure is decided, so a start that fails still shows up as a call.
      system_.calls.push_back("start " + name_);
      if (system_.startFails) return tl::unexpected(InputKit::ProcessTapFailure{-3});
      return {};
    }
    void stop() override { system_.calls.push_back("stop " + name_); }
    // Public so that a test can raise the count through `last`, as if sound had come in.
    Platform::AtomicCount heard_;

   private:
    ScriptedProcessSystem& system_;
    std::string name_;
  };

  // Other application IDs get an empty list, so the input finds processes here only if it passes
  // on the ID it was made with.
  std::vector<std::uint32_t> processes(const std::string& appID) const override {
    return appID == "org.example.Player" ? running : std::vector<std::uint32_t>();
  }
  std::vector<std::uint32_t> webKitSound(pid_t) const override { return {}; }
  bool isPlaying(const std::vector<std::uint32_t>&) const override { return playing; }
  void mute(const std::vector<std::uint32_t>&, bool) const override {}
  tl::expected<std::unique_ptr<ProcessTapping>, InputKit::ProcessTapRefusal> tap(
      const std::vector<std::uint32_t>& processes, bool mutes, const std::string& name,
      const StreamBase::InputKey& key, std::shared_ptr<SoundKit::SoundEngine> engine) override {
    const std::string made = listed(processes);
    // Also recorded before any refusal, which lets tests count refused attempts. A line reads "tap
    // 12,15 muted sound": the processes, whether they are muted, and the name the input gave.
    calls.push_back("tap " + made + (mutes ? " muted" : " heard") + " " + name);
    if (refusal) return tl::unexpected(*refusal);
    // The ring is made on the engine under the input's key and not held by the tap, so it can stay
    // when one tap replaces another.
    engine->ring(key, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::device));
    auto tap = std::make_unique<Tap>(*this, made);
    last = tap.get();
    return tap;
  }

  std::vector<std::uint32_t> running;
  bool playing = false;
  // Stays in force for later taps until the test resets it.
  std::optional<InputKit::ProcessTapRefusal> refusal;
  bool startFails = false;
  // Borrowed: the input owns the tap, so this may be used only while the input still holds the
  // newest one.
  Tap* last = nullptr;
  Lines calls;
};

class AppSoundInputTest : public testing::Test {
 protected:
  // The last argument returns a constant 100.0, and the tests number their own steps from 101, so
  // time does not run backwards. Must be called before start, stop or step, because `input` is
  // empty until then.
  void make(bool playsHere = true) {
    input = AppSoundInput::make(key, {"org.example.Player", "Player", playsHere}, system, engine,
                                std::nullopt, [] { return 100.0; });
  }
  // Blocks until the callback has come, which also keeps the captured local promise alive long
  // enough. The callback must come for an input that is already started too, or the second start
  // in the first test would wait forever.
  void start() {
    std::promise<void> started;
    input->start(log, [&started] { started.set_value(); });
    started.get_future().wait();
  }
  void stop() {
    std::promise<void> stopped;
    input->stop([&stopped] { stopped.set_value(); });
    stopped.get_future().wait();
  }
  // One check at `at`, after `change` ran on the input's queue.
  void step(double at, const std::function<void(ScriptedProcessSystem&)>& change = {}) {
    // The change and the check run in one turn of the queue, so no other work there can see the
    // change before the check does. sync returns after both are done, which makes the captured
    // references valid.
    input->queue().sync([&] {
      if (change) change(*system);
      input->step(at);
    });
  }
  // Returns the lines added since the last call and moves `seen` to the end. With two lines read
  // and three in the log, the next call returns just the third.
  Lines told() {
    const Lines all = log->lines();
    Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  Lines calls() {
    // Takes the record and leaves an empty one, on the queue where the input writes to it.
    return input->queue().sync([this] { return std::exchange(system->calls, {}); });
  }

  const StreamBase::InputKey key{StreamBase::SourceID{"music"}, 2};
  // Sink lines hold the state, then the sentence if there is one, then the key as source and
  // number: "music.2".
  const std::string notPlaying =
      "health noSignal Player is not playing on this computer. Its sound comes in by itself when "
      "it plays. music.2";
  std::shared_ptr<ScriptedProcessSystem> system = std::make_shared<ScriptedProcessSystem>();
  std::shared_ptr<SoundKit::SoundEngine> engine = InputKitTests::quietEngine();
  std::shared_ptr<InputKitTests::SinkLog> log = std::make_shared<InputKitTests::SinkLog>();
  // Declared after the system, engine and log, so the fixture lets go of it before them.
  std::shared_ptr<AppSoundInput> input;
  std::size_t seen = 0;
};

TEST_F(AppSoundInputTest, SaysStartingThenThatTheApplicationIsNotPlaying) {
  make();
  EXPECT_EQ(input->queue().label(), "input.appsound.music.2");
  EXPECT_TRUE(input->traits().audio);
  EXPECT_FALSE(input->traits().video);
  start();
  EXPECT_EQ(told(), (Lines{"health starting music.2", notPlaying}));
  start();  // started already: nothing
  EXPECT_EQ(told(), Lines{});
  stop();
  start();  // the last health is forgotten, so starting is said again
  EXPECT_EQ(told(), (Lines{"health starting music.2", notPlaying}));
  // While the application is not running, no tap is even tried.
  EXPECT_EQ(calls(), Lines{});
  stop();
}

TEST_F(AppSoundInputTest, TapsTheApplicationFollowsItsHelpersAndLetsGoWhenItQuits) {
  make(false);
  start();
  // Drops the lines from starting, so that the next read begins with the first step.
  told();
  step(101, [](auto& s) {
    s.running = {12};
    s.playing = true;
  });
  EXPECT_EQ(calls(), (Lines{"tap 12 muted sound", "start 12"}));
  EXPECT_EQ(told(), Lines{"health receiving music.2"});  // waiting for its first sound

  // Sound arriving changes nothing for the sink, because the input has said "receiving" since the
  // tap started.
  step(102, [](auto& s) { s.last->heard_.raise(3); });
  step(103);  // no new sound: waiting, still receiving
  EXPECT_EQ(told(), Lines{});
  EXPECT_EQ(calls(), Lines{});

  // A helper starts: a tap on both, the old one stopped before the new one starts; the ring
  // stays with the engine.
  step(104, [](auto& s) { s.running = {12, 15}; });
  EXPECT_EQ(calls(), (Lines{"tap 12,15 muted sound", "stop 12", "start 12,15"}));
  EXPECT_EQ(InputKitTests::ringsOf(*engine, key).size(), 1u);
  EXPECT_EQ(told(), Lines{});

  // When the last process goes, the tap is stopped and the ring removed as well, in contrast to
  // the exchange of taps above.
  step(105, [](auto& s) { s.running = {}; });
  EXPECT_EQ(calls(), Lines{"stop 12,15"});
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
  EXPECT_EQ(told(), Lines{notPlaying});

  // The application comes back under another process ID and gets a new tap without a new start of
  // the input.
  step(106, [](auto& s) { s.running = {20}; });
  EXPECT_EQ(calls(), (Lines{"tap 20 muted sound", "start 20"}));
  stop();
  EXPECT_EQ(calls(), Lines{"stop 20"});
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
}

TEST_F(AppSoundInputTest, KeepsTheApplicationAudibleWhenItPlaysHere) {
  make(true);
  // Set directly, not through step, because the input has not been started yet.
  system->running = {4};
  start();
  EXPECT_EQ(calls(), (Lines{"tap 4 heard sound", "start 4"}));
  stop();
}

TEST_F(AppSoundInputTest, SaysOnceThatTheServerCannotTakeAnAppsSound) {
  make();
  system->running = {4};
  system->refusal = InputKit::ProcessTapUnavailable{};
  start();
  step(101);
  step(102);
  // Start makes a check of its own and two steps follow, so three taps are tried below while the
  // failure is told once.
  EXPECT_EQ(told(), (Lines{"health starting music.2",
                           "health failed App sound needs a sound server that can take one app's "
                           "sound. music.2"}));
  EXPECT_EQ(calls(), (Lines{"tap 4 heard sound", "tap 4 heard sound", "tap 4 heard sound"}));
  stop();
}

TEST_F(AppSoundInputTest, TriesAgainAfterATapCouldNotBeBuiltOrStarted) {
  make();
  system->running = {4};
  system->playing = true;
  // A tap that could not be built gets a different sentence from a system that cannot tap at all,
  // and this one promises another try.
  system->refusal = InputKit::ProcessTapFailure{-1};
  const std::string cannot =
      "health failed Player's sound could not be taken. It is tried again by itself. music.2";
  start();
  EXPECT_EQ(told(), (Lines{"health starting music.2", cannot}));
  step(101, [](auto& s) {
    s.refusal.reset();
    s.startFails = true;
  });
  // The first tap is the one refused during start; the second was built at 101 but failed to
  // start.
  EXPECT_EQ(calls(), (Lines{"tap 4 heard sound", "tap 4 heard sound", "start 4"}));
  EXPECT_EQ(told(), Lines{});  // the same sentence
  // A fresh tap is built here although the last one was built successfully, so a tap whose start
  // failed is dropped, without a stop call.
  step(102, [](auto& s) { s.startFails = false; });
  EXPECT_EQ(calls(), (Lines{"tap 4 heard sound", "start 4"}));  // no tap was kept
  EXPECT_EQ(told(), Lines{"health receiving music.2"});
  stop();
}

}  // namespace
