/*
 * Puts a stream engine from the EngineTest fixture through plans, mixes, watches and source
 * changes, and checks what it decides: which inputs run, which are seen, when Next hands over and
 * what is released. The usual path is to apply, drain the manual main queue so that inputs are
 * made and started, deliver frames by hand, then read the renderer, the sound engine or the
 * records of the scripted inputs. The engine and the test share the fixture's clock, maker and
 * tickers, so a check made before the queue is drained proves that something happened within the
 * call itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "StreamBase/Transition.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using namespace EngineFixtures;
using StreamBase::MixPlan;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;
using Keys = StreamEngine::StreamEngine::Keys;

// How bright the middle row of a picture the compositor drew is, 0 to 255: the mean luma of a
// video picture, the mean green of a 'BGRA' one.
int middleBrightness(const StreamBase::VideoFrame& frame) {
  const Platform::PixelPlane& plane = frame.pixels->plane(0);
  const bool bgra = frame.pixels->format() == Platform::PixelFormat::bgra;
  // The row is found through bytesPerRow rather than width, because rows may carry padding at
  // their end.
  const std::uint8_t* row =
      plane.data + (plane.rows / 2) * static_cast<std::int64_t>(plane.bytesPerRow);
  long sum = 0;
  // A BGRA pixel takes four bytes with green second, so pixel x has its green at 4 * x + 1; a luma
  // row has one byte for each pixel.
  for (std::int64_t x = 0; x < plane.width; ++x) sum += bgra ? row[4 * x + 1] : row[x];
  return static_cast<int>(sum / plane.width);
}

// Returns the plan with a transition added: the inputs in `from` are the side that fades out, from
// `start` in host seconds and for `seconds`. With start 10 and seconds 1.5 the fade runs until
// 11.5; a start far enough back gives a fade that has already ended.
RenderPlan fading(RenderPlan plan, std::vector<InputKey> from, double start, double seconds) {
  StreamBase::Transition transition;
  for (const InputKey& key : from) transition.from.push_back(drawOf(key));
  transition.start = at(start);
  transition.seconds = seconds;
  plan.transition = std::move(transition);
  return plan;
}

// The count of heat readings stands for the observers. Two starts leave it at 1 and one change
// takes it to 2; a second observer would read once more for the same change.
TEST_F(EngineTest, StartingTwiceObservesTheHeatOnceAndHandsEveryChangeOn) {
  const auto engine = make();
  EXPECT_EQ(thermal.reads, 0) << "built stopped";
  engine->start();
  engine->start();
  EXPECT_TRUE(engine->isRunning());
  EXPECT_EQ(thermal.reads, 1);
  thermal.change(Platform::ThermalState::serious);
  EXPECT_EQ(thermal.reads, 2) << "one observer";

  bool stopped = false;
  engine->stop([&] { stopped = true; });
  // The queue is drained before `stopped` is looked at, so the completion may arrive as a later
  // main queue task.
  main.runUntilIdle();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(engine->isRunning());
  thermal.change(Platform::ThermalState::nominal);
  EXPECT_EQ(thermal.reads, 2) << "stopping ends the observation";
}

// While the live plan fades, a new Next plan is held back and the old one stays on the Next
// picture. With a fade from now to now + 1.5, nextWaits() still holds after 1.4 s and is false
// after 0.1 s more. With a start of -3 the fade ended 1.5 s before now, so the new plan shows at
// once.
TEST_F(EngineTest, NextWaitsForALiveFadeThatIsStillRunning) {
  const auto engine = make();
  maker->healths.clear();
  engine->apply(planOf({camA}), planOf({camA}), MixPlan::silence, std::nullopt);
  main.runUntilIdle();
  auto pictures = [&](double at) {
    // The parameter `at` hides the fixture's function of that name, hence the qualified call.
    return middleBrightness(
        engine->renderer().render(RenderTarget::next(), EngineFixtures::at(at)));
  };

  struct Case {
    double fadeStart;
    bool waits;
  };
  // A fade ending 1.5 s from now; one that ended already.
  for (const Case c : {Case{0, true}, Case{-3, false}}) {
    SCOPED_TRACE(c.fadeStart);
    // Read anew for each case, because the case before moved the clock on by 1.5 s.
    const double now = main.now().seconds();
    // Both plans go back to camA first, so that a bright Next picture can only be the old plan.
    engine->apply(planOf({camA}), planOf({camA}), MixPlan::silence, std::nullopt);
    main.runUntilIdle();
    // camA is delivered bright (235) and camB dark (16), so the brightness of the Next picture
    // tells which plan it was drawn from: above 200 the old one, below 40 the new one.
    maker->newest(camA)->deliver(now, 235);
    ASSERT_GT(pictures(now), 200) << "Next shows camA";

    engine->apply(fading(planOf({camB}), {camA}, now + c.fadeStart, 1.5), planOf({camB}),
                  MixPlan::silence, std::nullopt);
    main.runUntilIdle();
    maker->newest(camB)->deliver(now, 16);
    EXPECT_EQ(engine->nextWaits(), c.waits);
    EXPECT_EQ(pictures(now) > 200, c.waits) << "the old Next plan while the fade runs";
    main.advance(1.4);
    EXPECT_EQ(engine->nextWaits(), c.waits);
    main.advance(0.1);
    EXPECT_FALSE(engine->nextWaits());
    EXPECT_LT(pictures(now + 1.5), 40) << "the new Next plan once it has ended";
  }

  // A later apply with another live plan takes over: the earlier delayed hand-over does
  // nothing, also while the later fade still runs.
  const double now = main.now().seconds();
  // Next starts from camA without a fade here, which makes camA the picture that must survive
  // until the later of the two fades below has ended.
  engine->apply(planOf({camA}), planOf({camA}), MixPlan::silence, std::nullopt);
  main.runUntilIdle();
  maker->newest(camA)->deliver(now, 235);
  engine->apply(fading(planOf({camA}), {camB}, now, 1.0), planOf({camA}), MixPlan::silence,
                std::nullopt);
  engine->apply(fading(planOf({camB}), {camA}, now, 1.5), planOf({camB}), MixPlan::silence,
                std::nullopt);
  main.runUntilIdle();
  maker->newest(camB)->deliver(now, 16);
  // The first fade's end, now + 1.0, passes here while the second runs until now + 1.5.
  main.advance(1.0);
  EXPECT_TRUE(engine->nextWaits());
  EXPECT_GT(pictures(now + 1), 180) << "still the Next from before both fades";
  main.advance(0.5);
  EXPECT_FALSE(engine->nextWaits());
  EXPECT_LT(pictures(now + 1.5), 40);
}

// Each row makes one change to a fresh engine and names the inputs that must then run and those
// that must be told they are seen. In these rows the seen keys are always among the needed ones;
// an input can run unseen, as a fallback or for its sound.
TEST_F(EngineTest, DecidesWhichInputsRunAndWhichAreSeen) {
  struct Case {
    std::string name;
    std::function<void(StreamEngine::StreamEngine&)> change;
    Keys needed;  // besides the picture source, which always runs
    Keys seen;
  };
  const std::vector<Case> cases{
      {"nothing", [](auto&) {}, {}, {}},
      {"live draws and falls back",
       [](auto& e) { e.apply(planOf({camA}, {camB}), {}, MixPlan::silence, std::nullopt); },
       {camA, camB},
       {camA}},
      {"Next and the side fading out",
       [](auto& e) {
         // The fade starts at 0 and lasts 100 s, so it is still running when the case is checked,
         // and camA counts although the live plan itself draws nothing.
         e.apply(fading(planOf({}), {camA}, 0, 100), planOf({camB}), MixPlan::silence,
                 std::nullopt);
       },
       {camA, camB},
       {camA, camB}},
      {"heard only in the Next mix",
       [](auto& e) {
         // A gain above 0 is enough to keep camB running for its sound; nothing draws it, so it is
         // not seen. The next row shows that at gain 0 it need not run at all.
         e.apply({}, {}, MixPlan::silence, mixOf({{camB, 0.5f}}));
       },
       {camB},
       {}},
      {"silent in the Next mix",
       [](auto& e) {
         e.apply({}, {}, MixPlan::silence, mixOf({{camB, 0}}));
       },
       {},
       {}},
      {"devices in the live mix at gain 0, a camera not",
       [](auto& e) {
         // Sound devices in the live mix keep running even at gain 0, whereas a camera at gain 0
         // does not run for the mix's sake.
         e.apply({}, {}, mixOf({{mic, 0}, {app, 0}, {camA, 0}}), std::nullopt);
       },
       {mic, app},
       {}},
      {"watched",
       [](auto& e) {
         // The first key is watched for its picture and so counts as seen; the second is tapped
         // for its sound and merely has to run.
         e.watch(
             camA, mic, [](const auto&) {}, std::make_shared<SoundKit::SourceTap>());
       },
       {camA, mic},
       {camA}},
      {"kept", [](auto& e) { e.keepRunning({camB}); }, {camB}, {camB}},
      {"browsed", [](auto& e) { e.keepBrowsing(SourceID("camB")); }, {camB}, {camB}},
      {"browsed unknown", [](auto& e) { e.keepBrowsing(SourceID("gone")); }, {}, {}},
      {"still preview",
       [](auto& e) {
         // The flag is the difference between this row and the next: both need the drawn input and
         // its fallback, but with `true` the drawn one also counts as seen.
         e.showStill(planOf({camA}, {camB}), StreamBase::SceneID("s"), false, std::nullopt);
       },
       {camA, camB},
       {}},
      {"moving preview",
       [](auto& e) { e.showStill(planOf({camA}, {camB}), StreamBase::SceneID("s"), true, 320); },
       {camA, camB},
       {camA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of made inputs is emptied so that newest() cannot find one from the case before.
    maker->made.clear();
    const auto engine = make();
    // An empty baseline, so that the cases that never call apply() themselves still start from
    // applied plans.
    engine->apply({}, {}, MixPlan::silence, std::nullopt);
    c.change(*engine);
    main.runUntilIdle();
    Keys needed = c.needed;
    // The picture source is added here for all rows, which is why no row lists it.
    needed.insert(slide);
    EXPECT_EQ(engine->needed(), needed);
    EXPECT_EQ(engine->running(), needed);
    EXPECT_EQ(engine->seen(), c.seen);
    for (const InputKey& key : needed) {
      const auto input = maker->newest(key);
      // A fatal check, because the lines below dereference the input; the one on `seens` guards
      // back(), which is undefined on an empty vector.
      ASSERT_NE(input, nullptr) << key.id.rawValue;
      EXPECT_TRUE(input->started) << key.id.rawValue;
      ASSERT_FALSE(input->seens.empty()) << key.id.rawValue;
      // The last value told is what counts; an input may have been told something else earlier.
      EXPECT_EQ(input->seens.back(), c.seen.contains(key)) << key.id.rawValue;
    }
  }
}

// std::nullopt means "leave the Next mix as it is", while MixPlan::silence replaces it. So camB
// stays needed through the second apply and is let go by the third.
TEST_F(EngineTest, AnApplyWithoutANextMixKeepsTheOneBefore) {
  const auto engine = make();
  engine->apply({}, {}, MixPlan::silence, mixOf({{camB, 0.5f}}));
  engine->apply(planOf({camA}), {}, MixPlan::silence, std::nullopt);
  main.runUntilIdle();
  EXPECT_EQ(engine->plans().nextMix, mixOf({{camB, 0.5f}}));
  EXPECT_EQ(engine->plans().live, planOf({camA}));
  EXPECT_TRUE(engine->needed().contains(camB));
  engine->apply(planOf({camA}), {}, MixPlan::silence, MixPlan::silence);
  // Asked without draining the queue: needed() already answers for the new plans when apply()
  // returns.
  EXPECT_FALSE(engine->needed().contains(camB));
}

// Once camA is in no plan or mix, its picture, its look and its sound entry must be gone when
// apply() returns. Were one of them left until the queue runs, it could still be used for an input
// that is on its way out.
TEST_F(EngineTest, AnInputThatLeavesLosesItsFramesLookAndSoundInTheSameDecision) {
  StreamEngine::StreamEngine::Settings settings;
  // The look is the same number for any picture, so its presence alone shows that a frame of camA
  // was taken in.
  settings.look = [](const Platform::PixelBuffer&) { return std::uint64_t{7}; };
  const auto engine = make(settings);
  engine->apply(planOf({camA}), {}, mixOf({{camA, 1}}), std::nullopt);
  main.runUntilIdle();
  const auto input = maker->newest(camA);
  input->deliver(0);
  // Opening a ring gives camA an entry in the sound engine's setup, which the test needs before it
  // can see the entry go.
  soundEngine->ring(camA, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
  ASSERT_NE(engine->renderer().pictureSize(camA), std::nullopt);
  ASSERT_EQ(engine->look(camA), 7u);
  const auto hasSound = [&] {
    for (const auto& entry : soundEngine->setup()->entries) {
      if (entry.source->key == camA) return true;
    }
    return false;
  };
  ASSERT_TRUE(hasSound());

  engine->apply(planOf({camB}), {}, MixPlan::silence, std::nullopt);
  EXPECT_EQ(engine->renderer().pictureSize(camA), std::nullopt);
  EXPECT_EQ(engine->look(camA), std::nullopt);
  EXPECT_FALSE(hasSound());
  // Unlike the three checks above, the input's own stop is only expected after the queue has run.
  main.runUntilIdle();
  EXPECT_TRUE(input->stopped);
}

TEST_F(EngineTest, AMustBeHeardSoundDeviceWithoutSignalIsMissingOnce) {
  // The mic and camA get equal settings and both report no signal, so a difference in the result
  // can only come from one being a sound device and the other a camera.
  SoundKit::SoundSettings sound{StreamBase::Gain::unity, {}};
  sound.sources.emplace(SourceID("mic"), SoundKit::SoundSettings::Source(0, false, false, true));
  sound.sources.emplace(SourceID("camA"), SoundKit::SoundSettings::Source(0, false, false, true));
  maker->healths.emplace(SourceID("mic"), StreamBase::InputHealth::noSignal("The desk is off."));
  maker->healths.emplace(SourceID("camA"), StreamBase::InputHealth::noSignal("No camera."));
  const auto engine = make({}, churchSources(), sound);
  engine->apply(planOf({camA}), {}, mixOf({{mic, 1}, {camA, 1}}), std::nullopt);
  main.runUntilIdle();
  // One mixed block, so that the sound engine has its own reading of what is not heard.
  soundEngine->render(at(1));

  const auto missing = engine->notHeard();
  // Counted rather than searched for, since the engine and the sound engine may both find the mic
  // unheard and the list must still name it once.
  int mics = 0;
  for (const auto& each : missing) {
    if (each.source == SourceID("mic")) {
      ++mics;
      EXPECT_EQ(each.reason, SoundKit::NotHeard::Reason::missing);
    }
  }
  EXPECT_EQ(mics, 1);
  // A camera without signal is only what the sound engine itself says of it.
  const auto ofCamera = [](const std::vector<SoundKit::NotHeard>& list) {
    std::vector<SoundKit::NotHeard> found;
    for (const auto& each : list) {
      if (each.source == SourceID("camA")) found.push_back(each);
    }
    return found;
  };
  ASSERT_NE(engine->health(camA), std::nullopt);
  // Whole lists are compared, so an entry that the engine added for the camera on its own would
  // show.
  EXPECT_EQ(ofCamera(missing), ofCamera(soundEngine->notHeard()));
}

// follow() compares configurations and makes an input only when they differ; remake() makes one
// regardless. The totals run made, made + 1 for "video7", then made + 2 for the remake, and stay
// there for unknown sources.
TEST_F(EngineTest, RebuildsOnlyTheRevisionsWhoseConfigurationChanged) {
  const auto engine = make();
  engine->apply(planOf({camA}), {}, MixPlan::silence, std::nullopt);
  main.runUntilIdle();
  const std::size_t made = maker->made.size();

  engine->follow(SourceID("camA"), camera("video0"));
  main.runUntilIdle();
  EXPECT_EQ(maker->made.size(), made) << "the same configuration rebuilds nothing";

  engine->follow(SourceID("camA"), camera("video7"));
  main.runUntilIdle();
  ASSERT_EQ(maker->made.size(), made + 1);
  // The replacement keeps the key camA: follow() changes the configuration under an existing
  // revision.
  EXPECT_EQ(maker->made.back()->key(), camA);
  EXPECT_EQ(engine->sources().config(camA), camera("video7"));

  engine->remake(SourceID("camA"));
  main.runUntilIdle();
  EXPECT_EQ(maker->made.size(), made + 2);

  // Unknown sources are left alone.
  engine->follow(SourceID("gone"), camera("video9"));
  engine->remake(SourceID("gone"));
  engine->reconnect(SourceID("gone"));
  engine->reconnect(InputKey(SourceID("gone"), 0));
  main.runUntilIdle();
  EXPECT_EQ(maker->made.size(), made + 2);
}

TEST_F(EngineTest, TheBrowsedPageIsWatchedAtEachNewRevision) {
  const auto engine = make();
  engine->apply({}, {}, MixPlan::silence, std::nullopt);
  engine->keepBrowsing(SourceID("camB"));
  std::vector<std::int64_t> watched;
  // The watch names a source rather than a key, so it has to move along when the source gets a new
  // revision.
  engine->watchBrowsed(SourceID("camB"), [&](const StreamBase::VideoFrame& frame) {
    watched.push_back(static_cast<std::int64_t>(frame.time.seconds()));
  });
  main.runUntilIdle();
  maker->newest(camB)->deliver(1);

  // This is a copy; nothing reaches the engine until setSources() hands the edited registry back.
  InputKit::SourceRegistry registry = engine->sources();
  const auto changed = registry.change(SourceID("camB"), camera("video5"), {});
  ASSERT_TRUE(changed.has_value());
  // A changed configuration gets a key of its own here. Were it still camB, the test would not
  // show that the watch moved.
  ASSERT_NE(*changed, camB);
  engine->setSources(std::move(registry));
  main.runUntilIdle();
  ASSERT_NE(maker->newest(*changed), nullptr);
  maker->newest(*changed)->deliver(2);

  // Ends the watch, so the frame at 3 s must not be recorded. The frame times serve as names: 1
  // from the old revision, 2 from the new one.
  engine->watchBrowsed(std::nullopt, nullptr);
  maker->newest(*changed)->deliver(3);
  EXPECT_EQ(watched, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(EngineTest, TellsEveryRunningInputWhetherItIsOnAir) {
  const auto engine = make();
  engine->apply(planOf({camA, camB}), {}, MixPlan::silence, std::nullopt);
  main.runUntilIdle();
  // Inputs off air are told so too, together with the fade's length. Comparing whole vectors also
  // proves that each was told exactly once.
  engine->onAir({camA}, 1.5);
  EXPECT_EQ(maker->newest(camA)->onAirs, std::vector<bool>{true});
  EXPECT_EQ(maker->newest(camB)->onAirs, std::vector<bool>{false});
  EXPECT_EQ(maker->newest(camB)->fades, std::vector<double>{1.5});
}

TEST_F(EngineTest, TheMomentIsTheCompositorsNextStampOnBothClocks) {
  const auto engine = make();
  main.advance(10);
  const auto calendar = *SceneCore::Calendar::named("UTC");
  const SceneCore::Moment moment = engine->moment(calendar);
  EXPECT_EQ(moment.host, engine->renderer().nextStamp());
  // The wall time is the fixture's start value, plus the 10 s advanced, plus the distance from now
  // to the stamp. A stamp 0.02 s ahead gives 800'000'010.02.
  EXPECT_NEAR(moment.wall.secondsSinceReferenceDate, 800'000'000 + 10 + moment.host.seconds(at(10)),
              1e-6);
  EXPECT_EQ(moment.calendar, calendar);
}

TEST_F(EngineTest, ShutdownStopsEveryInputAndEndsTheHeatObservation) {
  const auto engine = make();
  engine->start();
  engine->apply(planOf({camA}), {}, mixOf({{mic, 1}}), std::nullopt);
  main.runUntilIdle();
  const auto inputs = maker->made;
  // camA from the live plan, the mic from the mix and the picture source that always runs.
  ASSERT_EQ(inputs.size(), 3u);
  engine->shutdown();
  // No draining in between: shutdown() must have stopped the inputs by the time it returns.
  for (const auto& input : inputs) EXPECT_TRUE(input->stopped) << input->key().id.rawValue;
  EXPECT_FALSE(engine->isRunning());
  const int reads = thermal.reads;
  thermal.change(Platform::ThermalState::critical);
  EXPECT_EQ(thermal.reads, reads);
}

// Counts the program on the bus with atomics only, as a real sink does its bookkeeping.
struct CountingSink final : StreamBase::ProgramSink {
  std::atomic<std::int64_t> frames{0};
  std::atomic<std::int64_t> blocks{0};
  void video(const StreamBase::VideoFrame&) override { frames.fetch_add(1); }
  void audio(const StreamBase::AudioBlock&) override { blocks.fetch_add(1); }
};

// After a warm-up, 30 picture ticks and 100 sound ticks must neither allocate without bound nor
// release memory. The sink's counts prove that the ticks did their work, so that zero cannot come
// from an idle engine.
TEST_F(EngineTest, ASteadyRenderTickAndMixTickAllocateNothing) {
  const auto engine = make();
  auto counted = std::make_shared<CountingSink>();
  engine->bus().attach(counted);
  engine->apply(planOf({camA}), planOf({camB}), mixOf({{mic, 1}, {camA, 0.5f}}), std::nullopt);
  main.runUntilIdle();
  soundEngine->ring(mic, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
  engine->start();
  maker->newest(camA)->deliver(0);
  // The first ticks fill the picture pool and the sinks' queues.
  video->advance(60);
  soundTicker->advance(100);

  const auto before = TestSupport::ThreadAllocations::current();
  video->advance(30);
  soundTicker->advance(100);
  const auto made = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(made.unbounded(), 0);
  EXPECT_EQ(made.releases, 0);
  // Warm-up and measured ticks together: 60 + 30 pictures and 100 + 100 blocks.
  EXPECT_EQ(counted->frames.load(), 90);
  EXPECT_EQ(counted->blocks.load(), 200);
}

}  // namespace
