/*
 * Drives the media controls against a studio engine and reads the results back through the same
 * controls. Video and deck commands take effect later, so the tests poll the main loop with
 * eventually before they compare. The scripted page records its requests in order, which lets a
 * test check exactly what reached it. A second fixture opens a show and changes what is in Live to
 * find out which sources count as on air.
 */
#include "Studio/Inputs/Media/MediaControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Adapters/File/FileInput.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "InputKit/Contract/Browsable.h"
#include "InputKit/Contract/Input.h"
#include "SceneCore/ShowBuilders.h"
#include "Support/Documents/PdfDecks.h"
#include "Studio/Support/ScriptedPage.h"
#include "Studio/Support/StudioFixture.h"

namespace {

using Studio::MediaControls;
using Studio::Playback;
using RunnerFixtures::eventually;
using StreamBase::SourceID;

const SourceID clip("video");
const SourceID slides("deck");
const SourceID noPages("bare");
const SourceID site("web");
const SourceID cameraA("camA");
const SourceID cameraB("camB");
const SourceID nowhere("nowhere");

// The studio's engine with a 10 s video file and a 5-page PDF run by their real inputs, a deck
// of no pages, and a scripted web page; all four are kept running, as a layer in Live or Next
// would keep them.
class MediaControlsTest : public StudioFixtures::StudioTest {
 protected:
  // The media files are written and the hook is set before the sources are registered and kept
  // running, because the inputs are made from those files by that hook. The wait at the end lets
  // each test start with a loaded deck, a known video length and a page to talk to.
  void SetUp() override {
    StudioTest::SetUp();
    controls.emplace(*runner);
    // The generated test picture runs at 30 frames a second for 10 s, so the file has about 300
    // frames. The -y flag overwrites an existing file, and -nostdin keeps the tool from reading
    // the terminal.
    ASSERT_EQ(TestSupport::runTool({TESSARY_FFMPEG, "-v", "error", "-y", "-nostdin", "-f", "lavfi",
                                    "-i", "testsrc2=s=320x180:r=30:d=10", "-c:v", "mpeg4",
                                    (folder / "ten.mkv").string()}),
              0);
    TestSupport::writeNumberedDeck(folder / "deck.pdf", 5);
    maker->real = [this](const StreamBase::InputKey& key,
                         const InputKit::InputConfig& config) -> std::shared_ptr<InputKit::Input> {
      // A configuration is tried as one type after another, and as gives null when it holds a
      // different type. The deck without pages takes the same branch as the PDF.
      if (const auto* file = config.as<InputKit::FileConfig>()) {
        return std::make_shared<InputKit::FileInput>(key, *file, soundEngine);
      }
      if (const auto* pages = config.as<InputKit::PagesConfig>()) {
        return InputKit::PagesInput::make(key, *pages, StreamBase::CanvasSize::hd);
      }
      if (config.as<InputKit::WebPageConfig>() != nullptr) {
        shownPage = std::make_shared<StudioFixtures::ScriptedPage>(key);
        return shownPage;
      }
      return nullptr;
    };
    // The engine's registry is copied, extended and handed back, so the sources the base fixture
    // set up, such as the cameras, stay registered.
    InputKit::SourceRegistry registry = engine->sources();
    EngineFixtures::add(registry, "video",
                        InputKit::FileConfig{Platform::Url::fromFilePath(folder / "ten.mkv"),
                                             InputKit::FileConfig::AtEnd::hold});
    EngineFixtures::add(registry, "deck",
                        InputKit::PagesConfig::pdf(Platform::Url::fromFilePath(folder / "deck.pdf")));
    EngineFixtures::add(registry, "bare", InputKit::PagesConfig{InputKit::PagesConfig::Pictures{}});
    EngineFixtures::add(registry, "web",
                        InputKit::WebPageConfig(Platform::Url("https://example.org/"), 1280, 720,
                                                std::nullopt));
    engine->setSources(std::move(registry));
    controls->keepRunning({clip, slides, noPages, site});
    // Both answers are optional and are checked before they are read, since the inputs may not run
    // yet. The length is only asked to be above 9 s, which leaves room for what the file reports.
    ASSERT_TRUE(eventually(main, [&] {
      const auto shown = controls->pages(slides);
      const auto played = controls->playback(clip);
      return shown && shown->count == 5 && played && played->duration > 9 && shownPage != nullptr;
    }));
  }
  void TearDown() override {
    // Nothing is kept running before the page pointer goes and the engine is taken down.
    controls->keepRunning({});
    shownPage.reset();
    StudioTest::TearDown();
  }

  // Waits until the deck shows that page.
  bool shows(int wanted) {
    // The optional is read unchecked, so this may be called only while the deck runs.
    return eventually(main, [&] { return controls->pages(slides)->page == wanted; });
  }
  // In seconds, and only while the video runs, because the optional is read unchecked.
  double position() { return controls->playback(clip)->position; }

  // Optional because it can be built only in SetUp, once there is a runner to give it.
  std::optional<MediaControls> controls;
  std::shared_ptr<StudioFixtures::ScriptedPage> shownPage;
};

TEST_F(MediaControlsTest, PagesAreShownAndTurnedWithinTheDeck) {
  // Pages count from 0, so a deck of 5 ends at page 4. The extra parentheses keep the commas
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(controls->pages(slides), (MediaControls::Pages{0, 5}));
  struct Step {
    const char* what;
    std::function<void()> act;
    int page;
  };
  // The steps build on each other: after page 4, turning by -2 gives 2, and the next turn starts
  // from there. Page 4 plus INT_MAX does not fit in an int, so a turn has to be limited without a
  // plain int addition.
  const std::vector<Step> steps = {
      {"page 7 is the last", [&] { controls->showPage(7, slides); }, 4},
      {"one on from the last stays", [&] { controls->turnPage(slides, 1); }, 4},
      {"the largest turn on from the last", [&] { controls->turnPage(slides, INT_MAX); }, 4},
      {"back two", [&] { controls->turnPage(slides, -2); }, 2},
      {"the largest turn back", [&] { controls->turnPage(slides, INT_MIN); }, 0},
      {"far out of range", [&] { controls->showPage(INT_MAX, slides); }, 4},
      {"page -2 is the first", [&] { controls->showPage(-2, slides); }, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_TRUE(shows(step.page)) << step.what << ": " << controls->pages(slides)->page;
  }

  // A deck of no pages is left alone.
  ASSERT_EQ(controls->pages(noPages), (MediaControls::Pages{0, 0}));
  controls->showPage(3, noPages);
  controls->turnPage(noPages, 2);
  // No change is expected, so there is no condition to wait for; the loop is run until it has
  // nothing left to do and the pages are compared again.
  main.runUntilIdle();
  EXPECT_EQ(controls->pages(noPages), (MediaControls::Pages{0, 0}));

  // Neither a video nor a source that does not run has pages.
  EXPECT_EQ(controls->pages(clip), std::nullopt);
  EXPECT_EQ(controls->pages(nowhere), std::nullopt);
  // These calls return nothing to compare; they only have to leave sources without pages alone.
  controls->showPage(1, clip);
  controls->turnPage(nowhere, 1);
}

TEST_F(MediaControlsTest, TheVideoPlaysPausesAndSeeksOnlyToTimesThatAreNumbers) {
  EXPECT_FALSE(controls->playback(clip)->playing);
  controls->seek(clip, 4);
  // A frame lasts about 0.033 s, so the tolerance of 0.1 s covers about three frames.
  ASSERT_TRUE(eventually(main, [&] { return std::abs(position() - 4) < 0.1; })) << position();

  // Times past the end are the input's to keep within the file.
  controls->seek(clip, 1e300);
  // 1e300 is finite and so is passed on as a time, unlike infinity, and it ends near the close of
  // the file.
  ASSERT_TRUE(eventually(main, [&] { return position() > 9; })) << position();
  controls->seek(clip, -3);
  EXPECT_TRUE(eventually(main, [&] { return position() == 0; })) << position();

  // The seek before this left the video at 0, so there are about 10 s to play before the end could
  // stop it.
  controls->play(clip);
  EXPECT_TRUE(eventually(main, [&] { return controls->playback(clip)->playing; }));
  controls->pause(clip);
  EXPECT_TRUE(eventually(main, [&] { return !controls->playback(clip)->playing; }));

  // A web page, a deck and a source that does not run play nothing.
  EXPECT_EQ(controls->playback(site), std::nullopt);
  EXPECT_EQ(controls->playback(slides), std::nullopt);
  EXPECT_EQ(controls->playback(nowhere), std::nullopt);
}

TEST_F(MediaControlsTest, IgnoredSeeksLeaveTheVideoWhereItIs) {
  controls->seek(clip, 4);
  ASSERT_TRUE(eventually(main, [&] { return std::abs(position() - 4) < 0.1; }));
  // These three have no place in the file and must be dropped before they reach it. Taken as
  // far-off times, the infinities would move the video to its end or its start.
  controls->seek(clip, std::nan(""));
  controls->seek(clip, std::numeric_limits<double>::infinity());
  controls->seek(clip, -std::numeric_limits<double>::infinity());
  // The input's queue takes its work in order: once it plays, any seek sent before has been
  // done.
  controls->play(clip);
  ASSERT_TRUE(eventually(main, [&] { return controls->playback(clip)->playing; }));
  // The lower bound is the 4 s sought less the 0.1 s tolerance, and the upper one allows about 2 s
  // of playing before the position is read. A jump to 0 or past 9 falls outside both.
  EXPECT_GE(position(), 3.9);
  EXPECT_LT(position(), 6);
}

// Time left is the length less the position, held at 0 or above: 45 - 30 gives 15, while 45 - 50
// would give -5 and becomes 0. Comparisons with NaN are false, so a limit written the wrong way
// round would let NaN through; the last two cases guard against that.
TEST(Playback, LeftIsNeverBelowNothing) {
  EXPECT_EQ((Playback{true, 30, 45}.left()), 15);
  EXPECT_EQ((Playback{false, 50, 45}.left()), 0);
  EXPECT_EQ((Playback{false, std::nan(""), 45}.left()), 0);
  EXPECT_EQ((Playback{false, 0, std::nan("")}.left()), 0);
}

TEST_F(MediaControlsTest, TheRunningWebPageIsAskedAndSent) {
  EXPECT_EQ(controls->address(site), "https://example.org/live");
  EXPECT_TRUE(controls->canGoBack(site));
  EXPECT_FALSE(controls->canGoForward(site));
  EXPECT_FALSE(controls->isLoading(site));
  EXPECT_FALSE(controls->hasPopUp(site));
  EXPECT_EQ(controls->pageNotice(site), std::nullopt);

  // Changes made on the page show in the next call, with no wait between.
  shownPage->shownAddress.clear();
  shownPage->loading = true;
  shownPage->shownNotice = "The page asks for a password.";
  shownPage->waiting = Platform::Url("https://example.org/pop");
  // These controls report only what the page says, whereas the input actions fall back to the
  // saved address.
  EXPECT_EQ(controls->address(site), std::nullopt) << "an empty address is none";
  EXPECT_TRUE(controls->isLoading(site));
  EXPECT_EQ(controls->pageNotice(site), "The page asks for a password.");
  EXPECT_TRUE(controls->hasPopUp(site));

  controls->back(site);
  controls->forward(site);
  controls->reload(site);
  controls->openPopUp(site);
  EXPECT_TRUE(controls->go(site, Platform::Url("https://example.org/hymns")));
  // The whole list is compared, so a missing, doubled or reordered request fails the test.
  EXPECT_EQ(shownPage->asked, (std::vector<std::string>{"back", "forward", "reload", "openPopUp",
                                                   "go https://example.org/hymns"}));

  // The address of a local variable gives the view an identity to compare, and it stays valid
  // through both calls.
  int host = 0;
  const InputKit::BrowseView view{&host};
  controls->browse(site, view, Platform::Rect{10, 20, 640, 360});
  controls->endBrowsing(site, view);
  EXPECT_EQ(shownPage->browsedIn, view);
  EXPECT_EQ(shownPage->browsedAt, (Platform::Rect{10, 20, 640, 360}));
  EXPECT_EQ(shownPage->endedIn, view);

  // A video, a deck and a source that does not run are no web pages.
  for (const SourceID& other : {clip, slides, nowhere}) {
    EXPECT_FALSE(controls->go(other, Platform::Url("https://example.org/")));
    EXPECT_EQ(controls->address(other), std::nullopt);
    EXPECT_FALSE(controls->canGoBack(other));
    EXPECT_FALSE(controls->isLoading(other));
    EXPECT_FALSE(controls->hasPopUp(other));
    EXPECT_EQ(controls->pageNotice(other), std::nullopt);
  }
  // Still the five requests from above: a call to go for another source that reached the page
  // would make it six.
  EXPECT_EQ(shownPage->asked.size(), 5u);
}

TEST_F(MediaControlsTest, RunningAndReceivingFollowTheInputsHealth) {
  EXPECT_TRUE(controls->isRunning(site));
  EXPECT_TRUE(controls->isReceiving(site));
  EXPECT_FALSE(controls->isRunning(nowhere));
  EXPECT_FALSE(controls->isReceiving(nowhere));
  // The camera is a registered source, yet being registered does not make it run.
  EXPECT_FALSE(controls->isRunning(cameraA)) << "not needed, so not running";

  // Set before the camera is asked for, so that it runs without a signal from the start: running
  // and receiving are separate answers.
  maker->healths.insert_or_assign(cameraA, StreamBase::InputHealth::noSignal("No picture."));
  controls->keepRunning({cameraA, site});
  ASSERT_TRUE(eventually(main, [&] { return controls->isRunning(cameraA); }));
  EXPECT_FALSE(controls->isReceiving(cameraA));
}

TEST_F(MediaControlsTest, KeepingRunningAsksOnlyForKnownSourcesAndEndsWithTheEmptySet) {
  // Whether the engine is asked to run some revision of the source.
  const auto needs = [&](const SourceID& id) {
    // Keys are matched by id alone, because a key also tells revisions of one source apart.
    const StreamEngine::StreamEngine::Keys keys = engine->needed();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const StreamBase::InputKey& key) { return key.id == id; });
  };
  controls->keepRunning({site, nowhere});
  EXPECT_TRUE(needs(site));
  EXPECT_FALSE(needs(nowhere));
  EXPECT_FALSE(needs(clip)) << "the new set replaces the earlier one";
  // What is needed changes at once, but the input itself stops later, so only this part is waited
  // for.
  EXPECT_TRUE(eventually(main, [&] { return !controls->isRunning(clip); }));

  controls->keepRunning({});
  EXPECT_FALSE(needs(site));
  EXPECT_TRUE(eventually(main, [&] { return !controls->isRunning(site); }));
}

// On air means a visible top-level layer of the side Live shows now.
class OnAirTest : public StudioFixtures::StudioTest {
 protected:
  // Adds one scene that holds camB twice, once inside a group and once in a hidden layer, beside a
  // visible top-level slide. If either rule failed, camB would count as on air in that scene.
  void SetUp() override {
    StudioTest::SetUp();
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    SceneCore::Layer hidden = ShowBuilders::picture("hidden-cam", "camB");
    hidden.visible = false;
    show.scenes.edit([&](std::vector<SceneCore::Scene>& scenes) {
      scenes.push_back(ShowBuilders::scene(
          "grouped", {ShowBuilders::group("group", {ShowBuilders::picture("inner", "camB")}),
                      hidden, ShowBuilders::picture("slide-layer", "slide")}));
    });
    open(std::move(show));
    controls.emplace(*runner);
  }

  std::optional<MediaControls> controls;
};

TEST_F(OnAirTest, OnlyVisibleTopLevelLayersOfTheCurrentSideCount) {
  EXPECT_FALSE(controls->isOnAir(cameraA)) << "the Holding slide is on air";
  live("worship");
  EXPECT_TRUE(controls->isOnAir(cameraA));
  EXPECT_FALSE(controls->isOnAir(cameraB));

  // While Worship fades out, only what fades in is on air.
  putInNext("sermon");
  perform(ProgramFixtures::takeFading(30));
  // Makes sure the fade is still under way, since a finished take would give the same two answers
  // below and prove nothing about fading.
  ASSERT_TRUE(state().live.fade.has_value());
  EXPECT_FALSE(controls->isOnAir(cameraA));
  EXPECT_TRUE(controls->isOnAir(cameraB));

  live("grouped");
  EXPECT_FALSE(controls->isOnAir(cameraB)) << "inside a group, or hidden";
  // Shows that the grouped scene really is in Live, so that the answer for camB above comes from
  // its layers and not from a scene that never arrived.
  EXPECT_TRUE(controls->isOnAir(SourceID("slide")));
}

}  // namespace
