/*
 * Checks the snapshot that the runner's readings() gives of pictures, sounds, the open run and the
 * program. A test first calls build, which makes the engine and the runner, then sends operations
 * through the runner's controller and lets the main queue run empty, so that the plans reach the
 * engine before the snapshot is taken. Some tests apply plans to the engine directly instead.
 * Engine and program then disagree on purpose, which shows what is read from the executed plans
 * and what from the program's state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Runner/RunnerFixtures.h"
#include "Platform/Time/HostClock.h"
#include "StreamEngine/Readings/EngineReadings.h"
#include "StreamEngine/Readings/SeenOnLive.h"

namespace {

using namespace RunnerFixtures;
using StreamEngine::EnginePlans;
using StreamEngine::EngineReadings;
using Op = SceneCore::ProgramOperation;

// The pictures as "<source> live" or "<source> next", in their order.
std::vector<std::string> sides(const EngineReadings& readings) {
  // The order is kept as it is, because the tests check the order of the pictures as well as their
  // sides.
  std::vector<std::string> listed;
  for (const auto& picture : readings.pictures) {
    listed.push_back(picture.id.rawValue + (picture.onLive ? " live" : " next"));
  }
  return listed;
}

// One source can be listed on both sides at once, so the id alone does not pick a picture. The
// reference points into `readings`, which the caller must keep alive while using it.
const EngineReadings::Picture& pictureOf(const EngineReadings& readings, const std::string& id,
                                         bool onLive = true) {
  for (const auto& picture : readings.pictures) {
    if (picture.id.rawValue == id && picture.onLive == onLive) return picture;
  }
  ADD_FAILURE() << "no picture of " << id;
  // ADD_FAILURE marks the test as failed but does not leave the function, so something must still
  // be returned. It is static so that the reference stays valid after the return.
  static const EngineReadings::Picture none{SourceID("none"), "", false,
                                            StreamBase::InputHealth::starting(), false};
  return none;
}

// Sounds have no side, so the id is enough. As with pictureOf, the result refers into `readings`,
// or to a static stand-by after a recorded failure.
const EngineReadings::Sound& soundOf(const EngineReadings& readings, const std::string& id) {
  for (const auto& sound : readings.sounds) {
    if (sound.id.rawValue == id) return sound;
  }
  ADD_FAILURE() << "no sound of " << id;
  static const EngineReadings::Sound none{SourceID("none"), "", false, 0.0F};
  return none;
}

// The runner's engine measures each picture: its look is the first luma byte, and a luma
// below 32 is black.
class ReadingsTest : public RunnerTest {
 protected:
  // Keeps the base fixture's own set-up from running. Every test calls build itself, since several
  // must first prepare the sources, sound settings or input healths it works with.
  void SetUp() override {}

  void build(InputKit::SourceRegistry sources = churchSources(),
             SoundKit::SoundSettings sound = {StreamBase::Gain::unity, {}}) {
    StreamEngine::StreamEngine::Settings settings;
    settings.look = [](const Platform::PixelBuffer& pixels) {
      return std::uint64_t{pixels.plane(0).data[0]};
    };
    settings.black = [](const Platform::PixelBuffer& pixels) {
      return pixels.plane(0).data[0] < 32;
    };
    engine = make(std::move(settings), std::move(sources), std::move(sound));
    runner = makeRunner();
    // Work queued while the engine and runner were made is done here, so a test starts from a
    // settled state.
    main.runUntilIdle();
  }

  // Expects the operation to be performed: a refusal fails the test here instead of showing up
  // later as a puzzling reading. The queue is then run empty so that a reading taken next sees the
  // result.
  void send(const Op& operation) {
    EXPECT_EQ(runner->controller().send(operation, std::nullopt), std::nullopt);
    main.runUntilIdle();
  }
  void putInNext(const std::string& scene) {
    send({Op::PutInNextCase{StreamBase::SceneID(scene)}});
  }
  void cut() { send({Op::CutCase{}}); }
  void fade(double seconds) { send({Op::TakeCase{SceneCore::SceneTransition::fade(seconds)}}); }
  void hold() { send({Op::HoldCase{SceneCore::SceneTransition::cut()}}); }
};

TEST_F(ReadingsTest, LiveIsListedBeforeNextAndWhatIsOnAirLeavesNext) {
  build();
  // Worship draws camA under a lower third; the sermon draws camB beside its slides; the
  // notices draw camA under a message.
  putInNext("worship");
  cut();
  ASSERT_TRUE(engine->plans().live.draws.size() > 1) << "the lower third is drawn as well";
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camA live"}))
      << "graphics are no pictures, and camA in Next is on air";

  putInNext("sermon");
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camA live", "camB next"}));

  // Sermon comes in with camB while worship, with camA, fades out, so for 4 s both cameras are
  // drawn on Live.
  fade(4);
  ASSERT_TRUE(engine->plans().live.transition.has_value());
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camB live", "camA live"}))
      << "the picture faded from comes after the new one";
  putInNext("notices");
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camB live", "camA live"}))
      << "the side fading out is still on air";

  // Five seconds outlast the fade of 4, so its settle has run. camA has then left Live and, as
  // notices draw it, appears under Next.
  main.advance(5);
  ASSERT_FALSE(runner->controller().state().live.fade.has_value());
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camB live", "camA next"}));

  // Held, Live draws the holding slide: nothing is on air, so Next keeps everything.
  putInNext("sermon");
  // Before the hold camB was on Live and would have been left out of Next, although sermon draws
  // it there.
  hold();
  EXPECT_EQ(sides(runner->readings()), (std::vector<std::string>{"camB next"}));
}

TEST_F(ReadingsTest, EachSourceIsListedOncePerSideAtItsFirstDraw) {
  build();
  // The plans as the engine last applied them; the program still holds, so nothing is on air.
  StreamBase::RenderPlan live = planOf({camA, camB, camA}, {slide});
  // camB is already listed from Live's own draws, so the side faded from adds only app and mic,
  // after camA and camB. The slide stands among the fallbacks here too and must not appear.
  live.transition =
      StreamBase::Transition{{drawOf(app), drawOf(camB), drawOf(mic)}, {drawOf(slide)}, at(0), 2};
  // Next lists camB and camA although Live's plan draws both: whether something is on air, and so
  // left out of Next, does not follow from the engine's plan alone.
  engine->apply(live, planOf({camB, camA, camB}, {slide}), StreamBase::MixPlan::silence,
                std::nullopt);
  EXPECT_EQ(sides(runner->readings()),
            (std::vector<std::string>{"camA live", "camB live", "app live", "mic live", "camB next",
                                      "camA next"}))
      << "fallbacks are not looked at";
}

TEST_F(ReadingsTest, NamesAndRolesComeFromTheRegistryAndTheDrawnRevision) {
  InputKit::SourceRegistry sources = churchSources();
  sources.rename(SourceID("camA"), "Pulpit");
  sources.setRole(SourceID("camB"), InputKit::InputRole::switcher);
  add(sources, "old", camera("video7"));
  sources.rename(SourceID("old"), "Old camera");
  // The change leaves revision 0, the camera, behind a newer one that is a picture. The name given
  // before it belongs to the entry and survives.
  ASSERT_TRUE(sources.change(SourceID("old"), picture("card.png"), {}).has_value());
  // Nothing is named as still in use, so the replaced revision 0 of "old" is dropped, while its
  // entry remains.
  sources.release({});
  build(std::move(sources));
  const InputKey old(SourceID("old"), 0);
  // Never added to the registry: the reading falls back to the id as its name, and both role flags
  // are false.
  const InputKey ghost(SourceID("ghost"), 0);
  engine->apply(planOf({camA, camB, slide, old, ghost}), {}, StreamBase::MixPlan::silence,
                std::nullopt);
  const EngineReadings readings = runner->readings();

  struct Row {
    std::string id;
    std::string name;
    bool isCamera;
    bool isSwitcher;
  };
  // camB is a camera by its configuration, but with the switcher role it reads as a switcher and
  // not as a camera. "old" reads as neither, because the kind behind its drawn revision can no
  // longer be looked up.
  for (const Row& row :
       {Row{"camA", "Pulpit", true, false}, Row{"camB", "camB", false, true},
        Row{"slide", "slide", false, false},
        // Its drawn revision is gone from the registry; its entry stays.
        Row{"old", "Old camera", false, false}, Row{"ghost", "ghost", false, false}}) {
    SCOPED_TRACE(row.id);
    const auto& picture = pictureOf(readings, row.id);
    EXPECT_EQ(picture.name, row.name);
    EXPECT_EQ(picture.isCamera, row.isCamera);
    EXPECT_EQ(picture.isSwitcher, row.isSwitcher);
  }
}

TEST_F(ReadingsTest, MeasuresComeFromTheDrawnInputOnceItHasReported) {
  // Only camA is given a health; camB shows what a drawn input reads as while it has reported
  // nothing.
  maker->healths.emplace(SourceID("camA"), StreamBase::InputHealth::receiving());
  build();
  engine->apply(planOf({camA}), planOf({camB}), StreamBase::MixPlan::silence, std::nullopt);
  main.runUntilIdle();

  // A missing value is not the same as 0 or false: an empty isBlack says that no picture was
  // measured, false that one was and is not black.
  const auto unmeasured = [](const EngineReadings::Picture& picture) {
    EXPECT_EQ(picture.health, StreamBase::InputHealth::starting());
    EXPECT_EQ(picture.lag, std::nullopt);
    EXPECT_EQ(picture.look, std::nullopt);
    EXPECT_EQ(picture.isBlack, std::nullopt);
  };
  {
    SCOPED_TRACE("before any picture");
    const EngineReadings readings = runner->readings();
    // Health is read before the first picture has come, whereas look, lag and isBlack need a
    // picture to measure.
    EXPECT_EQ(pictureOf(readings, "camA").health, StreamBase::InputHealth::receiving());
    EXPECT_EQ(pictureOf(readings, "camA").look, std::nullopt);
    EXPECT_EQ(pictureOf(readings, "camA").lag, std::nullopt);
    EXPECT_EQ(pictureOf(readings, "camA").isBlack, std::nullopt);
    unmeasured(pictureOf(readings, "camB", false));
  }

  const auto input = maker->newest(camA);
  ASSERT_NE(input, nullptr);
  // The 20 becomes the first luma byte, so the look is 20 and, being below 32, the picture counts
  // as black.
  input->deliver(main.now().seconds(), 20);
  {
    SCOPED_TRACE("after a dark picture of camA");
    const EngineReadings readings = runner->readings();
    const auto& drawn = pictureOf(readings, "camA");
    EXPECT_EQ(drawn.look, 20u);
    EXPECT_EQ(drawn.isBlack, true);
    EXPECT_NE(drawn.lag, std::nullopt);
    // Measures belong to their own input: camA's picture leaves camB's reading as it was.
    unmeasured(pictureOf(readings, "camB", false));
  }
}

TEST_F(ReadingsTest, SoundsAreSortedByTheirTextAndSeenWithWhatLiveShows) {
  // camA is a switcher whose own sound is mic; app is an app's sound, slide a picture, and Zed
  // is in no registry.
  InputKit::SourceRegistry sources;
  ASSERT_TRUE(sources
                  .add(camera("video0"), "Switcher", SourceID("camA"),
                       InputKit::InputRole::switcher, std::nullopt, std::nullopt, {})
                  .has_value());
  // Naming camA while adding mic is what fills in camA's pairedSound, checked below; camA itself
  // was added without one.
  ASSERT_TRUE(sources
                  .add(soundDevice("desk"), "Desk", SourceID("mic"), InputKit::InputRole::camera,
                       SourceID("camA"), std::nullopt, {})
                  .has_value());
  add(sources, "camB", camera("video1"));
  add(sources, "app", appSound("org.music.Player"));
  add(sources, "slide", picture("welcome.png"));
  ASSERT_EQ(sources.entry(SourceID("camA"))->pairedSound, SourceID("mic"));
  SoundKit::SoundSettings settings{StreamBase::Gain::unity, {}};
  // The one true flag is what makes mic read as mustBeHeard at the end of the test. app has no
  // entry in the settings and reads false.
  settings.sources.emplace(SourceID("mic"), SoundKit::SoundSettings::Source(0, false, false, true));
  build(std::move(sources), std::move(settings));

  using Kind = SceneCore::SoundPage::Kind;
  SceneCore::SoundPage page;
  page.sources.emplace(SourceID("mic"), SceneCore::SoundPage::Source{Kind::device, true, 0.5});
  page.sources.emplace(SourceID("app"), SceneCore::SoundPage::Source{Kind::device, false, 1});
  page.sources.emplace(SourceID("slide"), SceneCore::SoundPage::Source{Kind::media, true, 1});
  page.sources.emplace(SourceID("Zed"), SceneCore::SoundPage::Source{Kind::device, false, 1});
  runner->controller().setSound(page);

  struct Step {
    std::string what;
    std::function<void()> make;
    // Whether Zed, app, mic and slide are seen on Live.
    std::vector<bool> seen;
  };
  // The steps run in order on the same runner, each starting from what the one before left: the
  // second puts worship in Next, and the third only has to cut to bring its camA to Live.
  const std::vector<Step> steps{
      {"the start, showing the holding slide", [] {}, {false, false, false, false}},
      {"camA only in Next",
       [&] {
         putInNext("sermon");
         cut();
         putInNext("worship");
       },
       {false, true, false, false}},
      {"camA on Live", [&] { cut(); }, {false, true, true, false}},
      {"held", [&] { hold(); }, {false, false, false, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.make();
    const EngineReadings readings = runner->readings();
    std::vector<std::string> ids;
    std::vector<bool> seen;
    for (const auto& sound : readings.sounds) {
      ids.push_back(sound.id.rawValue);
      seen.push_back(sound.seenOnLive);
    }
    // The page was filled as mic, app, slide, Zed. The readings sort by plain character codes, in
    // which the capital Z (90) comes before the small a (97).
    EXPECT_EQ(ids, (std::vector<std::string>{"Zed", "app", "mic", "slide"}));
    // mic turns true only when its switcher camA is on Live. app needs no picture of its own but
    // is still unseen under the holding slide. Zed, in no registry, and slide, an image, stay
    // false throughout.
    EXPECT_EQ(seen, step.seen);
  }

  const EngineReadings readings = runner->readings();
  EXPECT_EQ(soundOf(readings, "mic").name, "Desk");
  // Without a registry entry the id serves as the name, as it does for pictures.
  EXPECT_EQ(soundOf(readings, "Zed").name, "Zed");
  EXPECT_TRUE(soundOf(readings, "mic").mustBeHeard);
  EXPECT_FALSE(soundOf(readings, "app").mustBeHeard);
}

TEST_F(ReadingsTest, ASoundOutsideTheLiveMixIsReadUnderTheRevisionTheProgramRecords) {
  build();
  SceneCore::SoundPage page;
  for (const char* id : {"mic", "app"}) {
    page.sources.emplace(SourceID(id),
                         SceneCore::SoundPage::Source{SceneCore::SoundPage::Kind::device, true, 1});
  }
  runner->controller().setSound(page);
  putInNext("worship");
  cut();
  // Moves app from revision 0 to 1, so the key `app` from the fixture now names the earlier
  // revision and `newApp` the one the program records.
  ASSERT_EQ(runner->change(SourceID("app"), appSound("org.other.Player")), std::nullopt);
  const InputKey newApp(SourceID("app"), 1);
  ASSERT_EQ(runner->controller().state().currentRevision(SourceID("app")), 1);
  // The mix the engine executes names only the microphone.
  const EnginePlans plans = engine->plans();
  // Live and Next are handed back as they were and only the mix is replaced. app is left out of
  // it, so the mix cannot tell under which revision app's level is to be found.
  engine->apply(plans.live, plans.next, mixOf({{mic, 0.5F}}), std::nullopt);

  // Only the revision the program records has a reading.
  const SoundKit::AudioFormat format(48000, 2, SoundKit::AudioFormat::Clock::host);
  soundEngine->ring(newApp, format);
  soundEngine->ring(mic, format);
  engine->start();
  // One tick of the sound clock is enough for the rings to get levels, which the two checks below
  // confirm for the new revision only.
  soundTicker->advance(1);
  ASSERT_TRUE(soundEngine->levels().contains(newApp));
  ASSERT_FALSE(soundEngine->levels().contains(app));

  const EngineReadings readings = runner->readings();
  // A source the mix does not name has gain 0 but still has a level. Looked up under revision 0,
  // that level would be missing, as the levels hold no such key.
  EXPECT_EQ(soundOf(readings, "app").liveGain, 0.0F);
  EXPECT_EQ(soundOf(readings, "app").level, soundEngine->levels().at(newApp));
  EXPECT_EQ(soundOf(readings, "mic").liveGain, 0.5F);
  EXPECT_EQ(soundOf(readings, "mic").level, soundEngine->levels().at(mic));
}

TEST_F(ReadingsTest, TheRunAndItsOutputsAreReadWhileARunIsOpen) {
  build();
  launch();
  // Set after the launch, and still found in the next reading.
  thermal.state = Platform::ThermalState::fair;
  const EngineReadings idle = runner->readings();
  EXPECT_FALSE(idle.serviceOpen);
  EXPECT_EQ(idle.recorder, std::nullopt);
  EXPECT_EQ(idle.stream, std::nullopt);
  EXPECT_EQ(idle.heat, Platform::ThermalState::fair);
  EXPECT_FALSE(idle.musicBreak);

  // Taken before going live as the lower bound; the reading's time must lie between it and a
  // second look at the same host clock afterwards.
  const double before = Platform::HostClock::now().seconds();
  ASSERT_EQ(runner->goLive({"Sunday", true, {unanswered()}, {}, false}), std::nullopt);
  const EngineReadings open = runner->readings();
  EXPECT_TRUE(open.serviceOpen);
  EXPECT_NE(open.recorder, std::nullopt);
  ASSERT_NE(open.stream, std::nullopt);
  // One destination was passed to goLive, so exactly one is listed.
  EXPECT_EQ(open.stream->destinations.size(), 1u);
  EXPECT_GE(open.time, before);
  EXPECT_LE(open.time, Platform::HostClock::now().seconds());
}

TEST_F(ReadingsTest, SilenceMeantAndTheMusicBreakFollowWhatLiveShows) {
  build();
  EXPECT_FALSE(runner->readings().meantToBeSilent) << "the holding slide names no scene";
  // Marks worship before it is on Live. The reading turns true only through the cut that follows,
  // and false again with sermon, which carries no such mark.
  send({Op::SceneCase{
      {SceneCore::SceneOperation::SetSilentOnPurposeCase{true, StreamBase::SceneID("worship")}}}});
  putInNext("worship");
  cut();
  EXPECT_TRUE(runner->readings().meantToBeSilent);
  putInNext("sermon");
  cut();
  EXPECT_FALSE(runner->readings().meantToBeSilent);

  EXPECT_FALSE(runner->readings().musicBreak);
  send({Op::MusicBreakCase{SceneCore::SceneTransition::cut()}});
  EXPECT_TRUE(runner->readings().musicBreak);
}

TEST(SeenOnLive, FollowsTheKindOfConfiguration) {
  using Case = InputKit::InputConfig::Case;
  using StreamEngine::SeenOnLive;
  // The kinds behind the sounds test above: a sound device goes with its camera, an app's sound
  // needs no picture, an image is never seen as a sound. Even `always` gives false there while
  // Live shows the holding slide.
  const std::vector<std::pair<Case, SeenOnLive>> table{
      {Case::soundDevice, SeenOnLive::withItsCamera},
      {Case::file, SeenOnLive::withItsPicture},
      {Case::webPage, SeenOnLive::withItsPicture},
      {Case::ndi, SeenOnLive::withItsPicture},
      {Case::appSound, SeenOnLive::always},
      {Case::camera, SeenOnLive::never},
      {Case::image, SeenOnLive::never},
      {Case::pages, SeenOnLive::never},
      {Case::screen, SeenOnLive::never}};
  for (const auto& [kind, seen] : table) {
    // The kind is printed as its number, so that a failure tells which row of the table it came
    // from.
    EXPECT_EQ(StreamEngine::seenOnLive(kind), seen) << static_cast<int>(kind);
  }
}

TEST(EngineReadingsValues, PicturesAndSoundsAreEqualAndHashedOverEveryField) {
  const EngineReadings::Picture picture{SourceID("camA"),
                                        "Pulpit",
                                        true,
                                        StreamBase::InputHealth::receiving(),
                                        true,
                                        7,
                                        0.02,
                                        false,
                                        false};
  // A copy that differs in a single field, so an unequal result can come from that field alone.
  EngineReadings::Picture black = picture;
  black.isBlack = true;
  EXPECT_NE(picture, black);
  // Equal values must have equal hashes, but unequal ones may collide in general. For this pair
  // the difference shows that isBlack goes into the hash.
  EXPECT_NE(std::hash<EngineReadings::Picture>{}(picture),
            std::hash<EngineReadings::Picture>{}(black));
  // The copy is another object with the same values, so the hash must depend on the fields and not
  // on the address.
  EXPECT_EQ(std::hash<EngineReadings::Picture>{}(picture),
            std::hash<EngineReadings::Picture>{}(EngineReadings::Picture(picture)));

  const EngineReadings::Sound sound{SourceID("mic"),         "Desk", true, 0.5F,
                                    SoundKit::SourceLevel{}, false};
  EngineReadings::Sound seen = sound;
  // seenOnLive is the last field of Sound, the one most easily left out when equality and hash are
  // written by hand.
  seen.seenOnLive = true;
  EXPECT_NE(sound, seen);
  EXPECT_NE(std::hash<EngineReadings::Sound>{}(sound), std::hash<EngineReadings::Sound>{}(seen));
}

}  // namespace
