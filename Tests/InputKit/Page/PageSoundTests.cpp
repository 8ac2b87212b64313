/*
 * Follows the decision which single web page's sound is taken into the engine, and the order in
 * which that page is tapped, unmuted, muted and let go. Each scenario drives a PageSound through
 * an Arbiter: update reports a page's state, the fake sound system records the taps asked for, and
 * the mute closures record what each page was told. Calls to the sound system run off the test's
 * thread and their answers return through the manual main queue, so a test must settle before it
 * reads the records. Delays pass only when the test advances that queue's clock.
 */
#include "InputKit/Adapters/Page/PageSound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../Sound/EngineRings.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "ScriptedBrowser.h"
#include "Support/LogCapture.h"

namespace {

using InputKit::PageSound;
using InputKit::ProcessTapping;
using StreamBase::InputKey;
using StreamBase::SourceID;

// A sound system whose browsers each play through one process object (the browser's pid + 1000)
// while the test says they play; it keeps in order everything asked of it and of its taps, and
// the threads that asked.
class FakeTaps final : public InputKit::ProcessSoundSystem {
 public:
  // Holds a plain reference to the fake that made it, so it must not outlive that fake. Stopping
  // or destroying it leaves the engine's ring alone; when a ring disappears, the code under test
  // has seen to it.
  class Tap final : public ProcessTapping {
   public:
    Tap(FakeTaps& taps, std::string name) : taps_(taps), name_(std::move(name)) {}
    const Platform::AtomicCount& heard() const override { return heard_; }
    tl::expected<void, InputKit::ProcessTapFailure> start() override {
      taps_.called("start " + name_);
      // The call is recorded before the failure, so a failed start still appears in the list.
      if (taps_.startFails) return tl::unexpected(InputKit::ProcessTapFailure{-7});
      return {};
    }
    void stop() override { taps_.called("stop " + name_); }

   private:
    FakeTaps& taps_;
    std::string name_;
    Platform::AtomicCount heard_;
  };

  std::vector<std::uint32_t> processes(const std::string&) const override { return {}; }
  std::vector<std::uint32_t> webKitSound(pid_t process) const override {
    return {static_cast<std::uint32_t>(process + 1000)};
  }
  // Constant, so scenarios vary whether a page plays only through the flag they give to update.
  bool isPlaying(const std::vector<std::uint32_t>&) const override { return true; }
  void mute(const std::vector<std::uint32_t>&, bool) const override {}
  tl::expected<std::unique_ptr<ProcessTapping>, InputKit::ProcessTapRefusal> tap(
      const std::vector<std::uint32_t>& processes, bool mutes, const std::string& name,
      const InputKey& key, std::shared_ptr<SoundKit::SoundEngine> engine) override {
    const std::string tapped = std::to_string(processes.at(0));
    called("tap " + tapped + (mutes ? " muted " : " heard ") + name);
    // A refusal comes before the ring is made, whereas a tap that only fails to start leaves a
    // ring behind to be cleared.
    if (unavailable) return tl::unexpected(InputKit::ProcessTapUnavailable{});
    engine->ring(key, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::device));
    return std::make_unique<Tap>(*this, tapped);
  }

  // Runs on the threads that call the sound system and takes no lock, so the tests read both lists
  // only after settle has found no call under way.
  void called(std::string call) {
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }

  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  bool unavailable = false;
  bool startFails = false;
};

// The member order matters: the mute closures given to `sound` write into `mutes`, which therefore
// has to be destroyed after it. The closures also hold this object's address, so an Arbiter must
// stay where it was made.
struct Arbiter {
  Platform::ManualMainQueue main;
  std::shared_ptr<SoundKit::SoundEngine> engine =
      std::make_shared<SoundKit::SoundEngine>(SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
  std::shared_ptr<FakeTaps> taps = std::make_shared<FakeTaps>();
  std::map<std::string, std::vector<bool>> mutes;  // by source id, each call in order
  PageSound sound{engine, taps, main};             // last: it mutes what it holds when it goes

  const InputKey a{SourceID("A"), 1};
  const InputKey b{SourceID("B"), 1};

  PageSound::Mute muteOf(const InputKey& key) {
    // Copies the id, so the closure does not depend on the key it was made from.
    return [this, id = key.id.rawValue](bool muted) { mutes[id].push_back(muted); };
  }
  // The page's update with its browser's pid (100 for A, 200 for B), playing unless told; then
  // the sound server's answers are waited for, unless told.
  void update(const InputKey& key, bool onAir, bool seen, bool playing = true,
              bool answered = true) {
    const pid_t browser = key.id == SourceID("A") ? 100 : 200;
    sound.update(key, onAir, seen, playing, browser, muteOf(key));
    // Without settling, the tap's answer cannot have arrived, because it needs the main queue to
    // run; this is how a test holds a page in the state where its tap is still coming.
    if (answered) settle();
  }
  // The main queue's clock moves on, and what falls due is answered.
  void advance(double seconds) {
    main.advance(seconds);
    settle();
  }
  // Runs work that is already due without moving the clock, so settling never brings a delay to
  // its end. A call that does not return fails the check after 10 s.
  void settle() {
    EXPECT_TRUE(InputKitTests::runUntil(main, [&] { return !sound.hasCallsUnderWay(); }));
  }
  bool hasRing(const InputKey& key) { return !InputKitTests::ringsOf(*engine, key).empty(); }
};

TEST(PageSound, APageOnAirIsTappedUnmutedAfterSettlingAndLetGoTheSameWay) {
  Arbiter arbiter;
  arbiter.update(arbiter.a, true, true);
  EXPECT_EQ(arbiter.taps->calls, (std::vector<std::string>{"tap 1100 muted sound", "start 1100"}));
  EXPECT_EQ(arbiter.sound.taken(), arbiter.a);
  // The settling takes 0.2 s: at 0.19 the page has been told nothing, and 0.01 later it is
  // unmuted.
  arbiter.advance(0.19);
  EXPECT_TRUE(arbiter.mutes["A"].empty());
  arbiter.advance(0.01);
  EXPECT_EQ(arbiter.mutes["A"], std::vector<bool>{false});

  arbiter.update(arbiter.a, false, false);
  // On the way out the order is reversed: the page is muted at once, while the tap and its ring
  // stay for another 0.2 s. Meanwhile the page no longer counts as taken but as leaving.
  EXPECT_EQ(arbiter.mutes["A"], (std::vector<bool>{false, true}));
  EXPECT_FALSE(arbiter.sound.taken());
  EXPECT_TRUE(arbiter.sound.isLeaving());
  EXPECT_TRUE(arbiter.hasRing(arbiter.a));
  arbiter.advance(0.19);
  EXPECT_EQ(arbiter.taps->calls.size(), 2u);
  arbiter.advance(0.01);
  EXPECT_EQ(arbiter.taps->calls.back(), "stop 1100");
  EXPECT_FALSE(arbiter.hasRing(arbiter.a));
  EXPECT_FALSE(arbiter.sound.isLeaving());
}

TEST(PageSound, WhoTakesTheSoundFromWhom) {
  struct Case {
    const char* name;
    bool aOnAir, aSeen;  // A is updated first and takes the sound
    bool bOnAir, bSeen;  // then B
    const char* holder;
  };
  // Being on air outranks being seen, and between equals the page that already holds the sound
  // keeps it.
  const Case cases[] = {
      {"a seen page is taken when no other is; a second seen page is not", false, true, false, true,
       "A"},
      {"a page going on air takes it from one only seen", false, true, true, true, "B"},
      {"a page on air keeps it from another on air", true, true, true, true, "A"},
      {"a seen page never takes it from one on air", true, true, false, true, "A"},
  };
  for (const Case& c : cases) {
    // A new arbiter for each row, so that no holder, clock or recorded call carries over.
    Arbiter arbiter;
    arbiter.update(arbiter.a, c.aOnAir, c.aSeen);
    arbiter.update(arbiter.b, c.bOnAir, c.bSeen);
    const InputKey& holder = std::string(c.holder) == "A" ? arbiter.a : arbiter.b;
    EXPECT_EQ(arbiter.sound.taken(), holder) << c.name;
    if (holder == arbiter.b) {
      // A was muted at once and its tap stopped as soon as B's started.
      EXPECT_EQ(arbiter.mutes["A"], std::vector<bool>{true}) << c.name;
      EXPECT_EQ(arbiter.taps->calls,
                (std::vector<std::string>{"tap 1100 muted sound", "start 1100",
                                          "tap 1200 muted sound", "start 1200", "stop 1100"}))
          << c.name;
      EXPECT_FALSE(arbiter.hasRing(arbiter.a)) << c.name;
    }
  }
}

TEST(PageSound, APageHeardHereIsTakenOffAir) {
  Arbiter arbiter;
  arbiter.update(arbiter.b, false, false);
  EXPECT_FALSE(arbiter.sound.taken());
  // Names the page without taking it yet: the same update that was refused above now succeeds.
  arbiter.sound.setHeardHere(SourceID("B"));
  arbiter.update(arbiter.b, false, false);
  EXPECT_EQ(arbiter.sound.taken(), arbiter.b);
  // Heard here counts as on air: a page that is only seen cannot take it away.
  arbiter.update(arbiter.a, false, true);
  EXPECT_EQ(arbiter.sound.taken(), arbiter.b);
}

TEST(PageSound, ATakenPageThatFallsSilentButStaysSeenKeepsItsTap) {
  Arbiter arbiter;
  arbiter.update(arbiter.a, false, true);
  arbiter.advance(0.2);
  // Playing is needed to take a page but not to keep it: a seen page that pauses is neither muted
  // nor let go, even a full second later.
  arbiter.update(arbiter.a, false, true, false);
  arbiter.advance(1);
  EXPECT_EQ(arbiter.sound.taken(), arbiter.a);
  EXPECT_EQ(arbiter.mutes["A"], std::vector<bool>{false});
  EXPECT_EQ(arbiter.taps->calls.size(), 2u);
}

TEST(PageSound, APageBackWithinTheSettlingKeepsItsTapAndIsUnmutedAgain) {
  Arbiter arbiter;
  TestSupport::LogCapture log;
  arbiter.update(arbiter.a, true, true);
  arbiter.advance(0.2);
  arbiter.update(arbiter.a, false, false);
  arbiter.advance(0.1);
  // The page returns at 0.3 s, and the stop set for 0.4 s must no longer happen. It is unmuted at
  // 0.5 s after settling anew, still on its first tap and ring.
  arbiter.update(arbiter.a, true, true);
  EXPECT_EQ(arbiter.sound.taken(), arbiter.a);
  EXPECT_FALSE(arbiter.sound.isLeaving());
  arbiter.advance(0.2);
  EXPECT_EQ(arbiter.mutes["A"], (std::vector<bool>{false, true, false}));
  EXPECT_EQ(arbiter.taps->calls, (std::vector<std::string>{"tap 1100 muted sound", "start 1100"}));
  EXPECT_TRUE(arbiter.hasRing(arbiter.a));
  EXPECT_TRUE(log.records().empty());
}

TEST(PageSound, ATakeThatFailsIsLoggedLeavesThePageMutedAndIsTriedAgain) {
  struct Case {
    bool unavailable;
    bool startFails;
    const char* line;
    std::vector<std::string> calls;
  };
  // A tap that was made but did not start is still stopped, while a refused one leaves nothing to
  // stop.
  const Case cases[] = {
      {true,
       false,
       "A web page's sound could not be taken: the sound server cannot take one program's sound",
       {"tap 1100 muted sound"}},
      {false,
       true,
       "A web page's sound could not be taken: the sound server answered error -7",
       {"tap 1100 muted sound", "start 1100", "stop 1100"}},
  };
  for (const Case& c : cases) {
    Arbiter arbiter;
    TestSupport::LogCapture log;
    arbiter.taps->unavailable = c.unavailable;
    arbiter.taps->startFails = c.startFails;
    arbiter.update(arbiter.a, true, true);
    arbiter.advance(0.5);
    EXPECT_FALSE(arbiter.sound.taken());
    EXPECT_TRUE(arbiter.mutes["A"].empty());
    EXPECT_EQ(arbiter.taps->calls, c.calls);
    // Half a second passes with a single line logged, so time alone brings no new attempt; the
    // next update does, and its failure is logged again.
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].message, c.line);
    EXPECT_EQ(log.records()[0].level, Platform::LogLevel::error);
    arbiter.update(arbiter.a, true, true);
    EXPECT_EQ(log.records().size(), 2u);
  }
}

TEST(PageSound, APageWithoutABrowserOrNotPlayingIsNotTaken) {
  Arbiter arbiter;
  // No browser is known here, although the page is on air and playing. The next update has a
  // browser but no playing, and release then finds a page that was never taken; none of them
  // reaches the sound system.
  arbiter.sound.update(arbiter.a, true, true, true, std::nullopt, arbiter.muteOf(arbiter.a));
  arbiter.update(arbiter.a, true, true, false);
  arbiter.sound.release(arbiter.a);
  arbiter.settle();
  EXPECT_FALSE(arbiter.sound.taken());
  EXPECT_TRUE(arbiter.taps->calls.empty());
}

TEST(PageSound, TheSoundServerIsAskedOffTheMainQueueAndALateTapIsNeverHeard) {
  Arbiter arbiter;
  arbiter.update(arbiter.a, true, true);
  arbiter.advance(0.2);
  ASSERT_EQ(arbiter.mutes["A"], std::vector<bool>{false});
  arbiter.update(arbiter.a, false, false);
  arbiter.advance(0.2);
  ASSERT_EQ(arbiter.taps->calls.size(), 3u);
  // The test's own thread runs the main queue, so a matching id would mean that the queue was held
  // up by a call to the sound system.
  for (const std::thread::id thread : arbiter.taps->threads) {
    EXPECT_NE(thread, std::this_thread::get_id());
  }

  // Off air again before its tap has come back: the tap is stopped unheard, its ring gone.
  arbiter.update(arbiter.b, true, true, true, false);
  // The tap has been asked for, but its answer waits on the main queue, which has not run since;
  // until then the page is not taken.
  EXPECT_EQ(arbiter.sound.taken(), std::nullopt);
  arbiter.update(arbiter.b, false, false);
  arbiter.advance(1);
  EXPECT_FALSE(arbiter.sound.taken());
  // B was never unmuted, so it is not muted either, and its late tap goes straight to being
  // stopped.
  EXPECT_TRUE(arbiter.mutes["B"].empty());
  EXPECT_EQ(arbiter.taps->calls.back(), "stop 1200");
  EXPECT_FALSE(arbiter.hasRing(arbiter.b));
  // A page going on air meanwhile takes it from a page only seen whose tap is still coming.
  arbiter.update(arbiter.a, false, true, true, false);
  arbiter.update(arbiter.b, true, true);
  EXPECT_EQ(arbiter.sound.taken(), arbiter.b);
  arbiter.advance(0.2);
  EXPECT_EQ(arbiter.mutes["B"], std::vector<bool>{false});
  // A's list still ends with the mute from its first time on air: its second tap never became
  // audible, so there was nothing to add.
  EXPECT_EQ(arbiter.mutes["A"], (std::vector<bool>{false, true}));
  EXPECT_FALSE(arbiter.hasRing(arbiter.a));
}

}  // namespace
