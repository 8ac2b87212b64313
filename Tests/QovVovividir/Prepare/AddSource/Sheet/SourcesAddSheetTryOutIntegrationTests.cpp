/*
 * Follows the try-out, the live picture the wizard runs while a single camera is chosen. The sheet
 * opens with its choice preset, wizard().trial() gives the id of the running try-out, and the
 * helpers look that id up in two places: the engine's registry of sources and the inputs that are
 * running. Inputs start and stop on threads of their own, so their state is polled, while the
 * registry is read at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Choose/SyntheticCameras.h"
#include "QovVovividir/Support/Grabs.h"
#include "SourcesAddSheetFixture.h"

namespace {

using namespace SourcesAddSheetFixtures;
using StreamBase::SourceID;

class SourcesAddSheetTryOutTest : public SourcesAddSheetTest {
 protected:
  // Cameras tried out are the engine's synthetic test picture.
  void SetUp() override {
    SourcesAddSheetTest::SetUp();
    // Set before the church opens, so that the synthetic camera is already in place when inputs
    // are first made.
    maker->real = SourcesAddSheetFixtures::syntheticCamera;
    openChurch();
    scriptChoose();
  }
  // The synthetic pictures end on threads of their own and tell the studio's queue.
  void TearDown() override {
    // The sheet goes while the rig it works on still exists. Then the empty list lets no input
    // keep running, and only after the base has cleaned up does the test wait for the pictures to
    // end. The rig is checked because a test may stop before it has one.
    delete dialog.data();
    if (rig) rig->inputs().keepRunning({});
    SourcesAddSheetTest::TearDown();
    EXPECT_TRUE(eventually([&] { return maker->realInputsEnded(); }));
  }

  SourcesAddSheet* openWith(std::vector<SourceChoice> chosen, AddKind kind = AddKind::camera) {
    // The preset opens the sheet on the choose page with the choice already made, so a try-out can
    // begin without a click.
    return openSheet({{}, {}, {}, Preset{kind, std::move(chosen)}});
  }
  bool registered(const SourceID& id) const {
    return rig->engine().sources().entry(id).has_value();
  }
  bool running(const SourceID& id) {
    // Events are processed on each try, as work queued for this thread would otherwise not run
    // while it waits.
    return eventually([&] {
      QApplication::processEvents();
      return rig->inputs().isRunning(id);
    });
  }
  // Whether the try-out is out of the registry and, soon, out of the engine.
  bool gone(const SourceID& id) {
    // A try-out still registered fails at once, without waiting; only the running input is given
    // time to end.
    return !registered(id) && eventually([&] {
      QApplication::processEvents();
      return !rig->inputs().isRunning(id);
    });
  }
};

TEST_F(SourcesAddSheetTryOutTest, OneChosenCameraRunsAndAnotherChoiceReplacesIt) {
  openWith({camera("video7", "Hall camera")});
  const std::optional<SourceID> first = wizard().trial();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(running(*first));
  ASSERT_NE(step.trial, nullptr);
  EXPECT_EQ(step.trial->get(), first) << "the choose step sees the try-out";
  EXPECT_EQ(rig->inputs().all(), RigFixtures::churchInputs()) << "a try-out is never saved";

  chooseNow({camera("video8", "Balcony camera")});
  const std::optional<SourceID> second = wizard().trial();
  ASSERT_TRUE(second.has_value());
  // Each try-out has an id of its own, so the old one can be seen to end while the new one runs.
  EXPECT_NE(second, first);
  EXPECT_TRUE(gone(*first));
  EXPECT_TRUE(running(*second));

  chooseNow({camera("video7", "Hall camera"), camera("video8", "Balcony camera")});
  EXPECT_EQ(wizard().trial(), std::nullopt) << "two chosen: nothing to look at";
  EXPECT_TRUE(gone(*second));
}

TEST_F(SourcesAddSheetTryOutTest, OnlyASingleLiveSourceWithoutAFileIsTriedOut) {
  const struct Case {
    const char* name;
    AddKind kind;
    std::vector<SourceChoice> chosen;
  } cases[] = {
      {"two cameras",
       AddKind::camera,
       {camera("video7", "Hall camera"), camera("video8", "Balcony camera")}},
      {"a video file", AddKind::video, {video(folder / "anthem.mp4", "Anthem")}},
      {"a sound desk", AddKind::sound, {soundDesk("desk2", "Desk 2")}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    openWith(each.chosen, each.kind);
    EXPECT_EQ(wizard().trial(), std::nullopt);
    delete dialog.data();
    settle();
  }
  // No round left a source behind: the registry holds as many as the church saved.
  EXPECT_EQ(rig->engine().sources().entries().size(), RigFixtures::churchInputs().size());
}

TEST_F(SourcesAddSheetTryOutTest, EveryWayOutOfTheSheetEndsTheTryOut) {
  // The window of the case that deletes it.
  std::unique_ptr<QWidget> own;
  const struct Way {
    const char* name;
    std::function<void()> out;
  } ways[] = {
      {"Back", [&] { click("addsource.back"); }},
      {"Cancel", [&] { click("addsource.cancel"); }},
      {"the sheet deleted", [&] { delete dialog.data(); }},
      {"its window deleted", [&] { own.reset(); }},
      {"the window closed", [&] { window.close(); }},
      {"Add",
       [&] {
         // From the choose page a camera takes three steps: to the scenes, to the name, and then
         // the press that adds it.
         click("addsource.next");
         ViewTests::saveGrab(host(), "AddSource", "scenes");
         click("addsource.next");
         ViewTests::saveGrab(host(), "AddSource", "name");
         click("addsource.next");
       }},
  };
  for (const Way& each : ways) {
    SCOPED_TRACE(each.name);
    // Shown again in each round, because one of the ways closes it and the next still needs it.
    window.show();
    own = std::make_unique<QWidget>();
    own->resize(1200, 800);
    own->show();
    openSheet({{}, {}, {}, Preset{AddKind::camera, {camera("video7", "Hall camera")}}},
              std::string(each.name) == "its window deleted" ? own.get() : nullptr);
    if (std::string(each.name) == "Back") ViewTests::saveGrab(host(), "AddSource", "choose");
    const std::optional<SourceID> tried = wizard().trial();
    ASSERT_TRUE(tried.has_value());
    ASSERT_TRUE(running(*tried));
    each.out();
    settle();
    // This holds for Add too: the camera it saves is a source apart from the try-out, whose id
    // goes away like the others.
    EXPECT_TRUE(gone(*tried));
    // Where the way out already deleted the sheet this pointer is null, and deleting null does
    // nothing.
    delete dialog.data();
    settle();
  }
  // Of the six ways only Add saves anything, hence exactly one input more than the church had.
  ASSERT_EQ(rig->inputs().all().size(), RigFixtures::churchInputs().size() + 1);
  EXPECT_EQ(rig->inputs().all().back().name, "Hall camera");
}

}  // namespace
