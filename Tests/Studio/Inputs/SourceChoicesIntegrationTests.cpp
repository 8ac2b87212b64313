/*
 * Runs the source choices against things outside the process's own scripts: a searched network,
 * real media files and an input that makes pictures. Requests are handed to a separate work queue
 * and their answers arrive on the main one, so the helpers run the main queue until the answer is
 * there. The last test follows a tried source from start to end through the engine and checks that
 * the saved list is not touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Support/Clips.h"
#include "../Support/InputActionsFixture.h"
#include "../Support/ScriptedDeviceListing.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Synthetic/SyntheticVideo.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "StreamBase/HostTicker.h"
#include "Support/OwnProcess.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace InputActionsFixtures;
using InputKit::FileConfig;
using InputKit::NDIRuntime;
using NDIBridgeTesting::FakeNdiRuntime;
using RunnerFixtures::eventually;
using Studio::SourceChoice;
using Choices = InputActions::Choices;

// The choices that need the world outside: the network searched through the stand-in NDI
// runtime, videos made by ffmpeg, and a test picture that really runs. The work is done on a
// queue of the studio's own and answered on the main one.
class SourceChoicesWorldTest : public InputActionsTest {
 protected:
  // The clips are made once for the whole suite, so a test that changed one would change it for
  // the tests after it.
  static void SetUpTestSuite() { makeClips(); }
  static void TearDownTestSuite() { removeClips(); }

  // If no answer comes, the expectation fails and an empty list is returned, so an expected empty
  // list proves nothing without that expectation.
  Choices ndiChoices(const NDIRuntime& ndi, std::unordered_set<std::string> used) {
    std::optional<Choices> answer;
    InputActions::choices(Kind::ndi, std::move(used), devices, ndi, work, main,
                          [&](Choices offered) { answer = std::move(offered); });
    EXPECT_TRUE(eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or(Choices{});
  }

  // Two layers of optional are needed: the outer one tells that the answer has come, the inner one
  // whether a choice was made. With a single layer, a refused file would look like an answer still
  // to come.
  std::optional<SourceChoice> fileChoice(const Platform::Url& file, Kind as) {
    std::optional<std::optional<SourceChoice>> answer;
    InputActions::file(file, as, work, main,
                       [&](std::optional<SourceChoice> made) { answer = std::move(made); });
    EXPECT_TRUE(eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  StudioFixtures::ScriptedDeviceListing devices;
  Platform::SerialQueue work{"Tessary studio choices"};
};

TEST_F(SourceChoicesWorldTest, NDIChoicesAreTheNamesFoundInOneSecondLessThoseSaved) {
  const std::string complete = FakeNdiRuntime::folder("complete");
  const FakeNdiRuntime network(NDIRuntime::load(complete));
  network.reset();
  const NDIRuntime ndi(complete);

  // Searched for the whole second although nobody is there.
  EXPECT_EQ(ndiChoices(ndi, actions->usedDevices()), Choices{});
  EXPECT_EQ(network.waits(), 1);
  // In milliseconds, so the one wait lasted a second.
  EXPECT_EQ(network.lastWait(), 1000u);

  for (const char* name : {"STAGE (Slides)", "HALL-PC (Cam 1)", "BALCONY (Cam 2)"}) {
    network.addNamed(name);
  }
  // HALL-PC (Cam 1) is missing because the church's list already uses it. The others keep the
  // order in which they were added.
  EXPECT_EQ(ndiChoices(ndi, actions->usedDevices()),
            (Choices{{"STAGE (Slides)", "NDI\u00AE on your network",
                      InputKit::NDIConfig{"STAGE (Slides)"}},
                     {"BALCONY (Cam 2)", "NDI\u00AE on your network",
                      InputKit::NDIConfig{"BALCONY (Cam 2)"}}}));
  EXPECT_EQ(network.waits(), 2);
  network.reset();
}

TEST_F(SourceChoicesWorldTest, WithoutTheNDILibraryThereAreNoNDIChoices) {
  TestSupport::inProcessOfItsOwn([this] {
    const TestSupport::TemporaryFolder empty;
    EXPECT_EQ(ndiChoices(NDIRuntime(empty.path().string()), {}), Choices{});
  });
}

TEST_F(SourceChoicesWorldTest, AFileIsAVideoThatLoopsOrHoldsAPictureOrAPDF) {
  struct Case {
    const char* name;
    Platform::Url file;
    Kind as;
    std::optional<SourceChoice> choice;
  };
  // Builds the clip's file from the name, so "anthem" stands for anthem.mp4.
  const auto videoOf = [](const char* name, const char* detail, FileConfig::AtEnd atEnd) {
    return SourceChoice{name, detail, FileConfig{clip(std::string(name) + ".mp4"), atEnd}};
  };
  const char* loops = "Video, plays again at its end";
  // The 45 second and 10 second clips loop and the 2 minute one holds, with or without sound. A
  // name loses its last extension alone: welcome.slide.png becomes "welcome.slide". A file asked
  // for as a kind that cannot hold it gives no choice.
  const std::vector<Case> cases = {
      {"45 s with sound", clip("anthem.mp4"), Kind::file,
       videoOf("anthem", loops, FileConfig::AtEnd::loop)},
      {"2 min with sound", clip("sermon.mp4"), Kind::file,
       videoOf("sermon", "Video, holds its last picture", FileConfig::AtEnd::hold)},
      {"10 s silent", clip("silent.mp4"), Kind::file,
       videoOf("silent", loops, FileConfig::AtEnd::loop)},
      {"a PDF", clip("Sermon notes.pdf"), Kind::pages,
       SourceChoice{"Sermon notes", "PDF, one page at a time",
                    InputKit::PagesConfig::pdf(clip("Sermon notes.pdf"))}},
      {"a picture", clip("welcome.slide.png"), Kind::image,
       SourceChoice{"welcome.slide", "Image", InputConfig::image(clip("welcome.slide.png"))}},
      {"a video as a camera", clip("anthem.mp4"), Kind::camera, std::nullopt},
      {"a PDF as a web page", clip("Sermon notes.pdf"), Kind::webPage, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(fileChoice(each.file, each.as), each.choice);
  }
}

TEST_F(SourceChoicesWorldTest, ATriedTestPictureIsReceivedUntilTheTryOutEnds) {
  maker->real = [](const StreamBase::InputKey& key,
                   const InputConfig& config) -> std::shared_ptr<InputKit::Input> {
    if (config.deviceID() != "test-picture") return nullptr;
    return std::make_shared<InputKit::SyntheticVideo>(
        key, std::make_shared<StreamBase::HostTicker>(false), StreamBase::FrameCadence::fps30,
        StreamBase::CanvasSize::hd);
  };
  const std::optional<List> before = stored();
  const std::optional<SourceID> tried = actions->tryOut(
      {"Test picture", "Camera", InputKit::CameraConfig{"test-picture", "Test picture"}});
  ASSERT_TRUE(tried.has_value());
  EXPECT_TRUE(eventually(main, [&] { return actions->health(*tried) == "Ready"; }));
  EXPECT_FALSE(actions->hasProblem(*tried));
  EXPECT_EQ(actions->all(), churchList());
  EXPECT_EQ(stored(), before);

  // Taken while the source is still registered, since ending the try-out removes the entry that
  // the key is read from.
  const StreamBase::InputKey key = engine->sources().entry(*tried)->key();
  actions->endTryOut(*tried);
  EXPECT_TRUE(eventually(main, [&] { return !engine->running().contains(key); }));
  EXPECT_EQ(actions->health(*tried), std::nullopt);
}

}  // namespace
