/*
 * Covers saving the present parts as the usual Sunday and putting them back later. The studio
 * reads the usual service when it opens, so tests that prepare one save it first and then call
 * openSunday. A reset takes the usual scenes, or else builds starting scenes from the setup
 * answers, and gives the parts new ids. When a save or reset is refused, the sentence in said is
 * checked together with what had to stay unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SceneBuilderFixture.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;
using SceneBuilderFixtures::layerLooks;
using SceneCore::Scene;

const std::string newerUsual =
    "This plan was saved by a newer Tessary, so it cannot be changed here.";
const std::string usualNotSaved = "Tessary could not save your usual Sunday. Try again.";
const std::string endFirst = "End the service first, then reset the order of service.";

// The parts as they look: each one's name, type and layers, identities aside.
struct Looks {
  std::string name;
  std::string type;
  std::vector<std::string> layers;
  bool operator==(const Looks&) const = default;
  // A failure prints the number of layers and not their content, so two parts that differ inside a
  // layer look alike in the message.
  friend std::ostream& operator<<(std::ostream& out, const Looks& looks) {
    return out << looks.name << " (" << looks.type << ", " << looks.layers.size() << " layers)";
  }
};
// A template because the parts of the open studio and a plain vector of scenes are different
// containers.
template <class Scenes>
std::vector<Looks> looksOf(const Scenes& scenes) {
  std::vector<Looks> all;
  for (const Scene& scene : scenes) all.push_back({scene.name, scene.type, layerLooks(scene)});
  return all;
}

class SundayUsualTest : public SundayActionsTest {
 protected:
  // The usual service saved in the store and read as the studio opens.
  void keepUsual(const std::vector<Scene>& scenes) {
    // A failed assertion leaves this helper alone and not the test that called it.
    ASSERT_TRUE(UsualService::save(UsualService{scenes, newYork(3, 5)}, *setups));
    openSunday();
    ASSERT_TRUE(sunday->usual());
  }
  std::vector<std::string> partIDs() const {
    std::vector<std::string> ids;
    for (const Scene& part : sunday->parts()) ids.push_back(part.id.rawValue);
    return ids;
  }
};

TEST_F(SundayUsualTest, SavingKeepsTheScenesAndTheDayThatNameTheButton) {
  EXPECT_EQ(sunday->usualWords(), "Back to the starting scenes for how you stream.");
  sunday->saveUsual(newYork(3, 4));
  perform(SceneOperation{SceneOperation::RenameSceneCase{SceneID("sermon"), "Word"}});
  // The second save replaces the first, with its renamed scene and its later day. At 23:30 in New
  // York it is already March 6 in UTC, so the words must take the day from New York time.
  sunday->saveUsual(newYork(3, 5, 23, 30));
  EXPECT_EQ(said, "Saved as your usual Sunday.");
  EXPECT_EQ(sunday->usualWords(), "Back to your usual Sunday (saved Mar 5).");

  // Opening again drops what was held in memory, so the checks below read what the store kept.
  openSunday();
  ASSERT_TRUE(sunday->usual());
  EXPECT_EQ(sunday->usual()->saved, newYork(3, 5, 23, 30));
  EXPECT_EQ(sunday->usual()->scenes, sunday->parts().elements()) << "the second save alone";
  EXPECT_EQ(sunday->usual()->scenes[1].name, "Word");
}

// Whether the usual service may be saved is its own file's business, not the plan's: a newer
// plan file must not stop a save that works, nor a writable plan let one that cannot try.
TEST_F(SundayUsualTest, SavingIsRefusedOnlyWhenTheUsualServicesOwnFileIsANewerBuilds) {
  // In each case one file belongs to a newer build and the other does not. That is why a plan that
  // cannot be written goes with a usual service that can be saved, and the reverse.
  const struct {
    const char* newer;
    bool planWritable;
    std::optional<std::string> says;
  } cases[] = {
      {"sunday", false, "Saved as your usual Sunday."},
      {"usual-service", true, newerUsual},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newer);
    // Each case gets its own folder, so the usual service saved by the first is not found by the
    // second.
    moveSetups(folder / (std::string("Setups with a newer ") + c.newer));
    ASSERT_TRUE(newerStore(c.newer)->save(c.newer, "{}"));
    // The newer file has to be in place before the studio opens and reads it.
    openSunday();
    ASSERT_EQ(sunday->isPlanWritable(), c.planWritable);
    sunday->saveUsual(newYork(3, 5));
    EXPECT_EQ(said, c.says);
    EXPECT_EQ(sunday->usual().has_value(), c.planWritable == false);
    EXPECT_EQ(UsualService::load(*setups).value.has_value(), c.planWritable == false);
  }
}

TEST_F(SundayUsualTest, AFailedSaveKeepsTheUsualServiceThereWas) {
  sunday->saveUsual(newYork(3, 5));
  // Copied before saves are made to fail, so it can be compared with what the failed save leaves.
  const std::optional<UsualService> first = sunday->usual();
  failSetupSaves();
  sunday->saveUsual(newYork(3, 12));
  EXPECT_EQ(said, usualNotSaved);
  EXPECT_EQ(sunday->usual(), first);
}

// The notes and marks belong to part ids that no longer exist after the reset, so the plan drops
// them. The holding slide is part of the setup but not of the usual service, and stays as it was.
// Success says nothing.
TEST_F(SundayUsualTest, AResetPutsTheUsualScenesBackUnderNewIdsAndForgetsTheOldPartsNotes) {
  const std::vector<Scene> usual = ProgramFixtures::churchShow().scenes.elements();
  keepUsual(usual);
  perform(SceneOperation{SceneOperation::RenameSceneCase{SceneID("sermon"), "Word"}});
  sunday->setNote("Mind the step", SceneID("sermon"));
  sunday->setLooksRight(scene("worship"), true);
  const std::vector<std::string> partsBefore = partIDs();
  const SceneCore::HoldingSlide holding = state().scenes.setup.holdingSlide;

  sunday->resetToUsual();
  // Looks are compared rather than scenes, because the new ids would make equal parts differ.
  EXPECT_EQ(looksOf(sunday->parts()), looksOf(usual));
  for (const std::string& id : partIDs()) {
    EXPECT_EQ(std::find(partsBefore.begin(), partsBefore.end(), id), partsBefore.end()) << id;
  }
  EXPECT_TRUE(sunday->plan().notes.empty());
  EXPECT_TRUE(sunday->plan().looksRight.empty());
  EXPECT_EQ(state().scenes.setup.holdingSlide, holding);
  EXPECT_EQ(said, std::nullopt);
}

TEST_F(SundayUsualTest, APictureOfAnInputSinceDeletedIsLeftOut) {
  // "slide" is a picture file of the catalogue; "gone" was deleted from it.
  Scene part = ShowBuilders::scene(
      "part", {ShowBuilders::picture("gone-cam", "gone"),
               ShowBuilders::graphic("name", SceneCore::GraphicKind::message),
               ShowBuilders::picture("welcome", "slide"), ShowBuilders::picture("front", "camA")});
  part.graphics.message = SceneCore::Message{"Coffee", "in the hall", std::nullopt};
  keepUsual({part});
  sunday->resetToUsual();

  Scene expected = part;
  // The picture of the deleted input is the first layer, so removing that one gives the expected
  // part. The other three keep their order.
  expected.layers.edit([](std::vector<SceneCore::Layer>& layers) { layers.erase(layers.begin()); });
  ASSERT_EQ(sunday->parts().size(), 1u);
  EXPECT_EQ(layerLooks(sunday->parts()[0]), layerLooks(expected));
}

// With neither a usual service nor answers, the reset builds as if several cameras had been
// chosen. Once there are answers, it follows them. The expected parts come from SceneBuilder
// itself, so a change to its scenes does not break this test.
TEST_F(SundayUsualTest, WithoutUsualServiceOrAnswersTheStartingScenesAreForSeveralCameras) {
  sunday->resetToUsual();
  Studio::SetupAnswers several;
  several.switching = Studio::SetupAnswers::Switching::severalCameras;
  const std::vector<StreamBase::SourceID> cameras = {SourceID("camA"),  SourceID("camB"),
                                                     SourceID("slide"), SourceID("clip"),
                                                     SourceID("page"),  SourceID("hall")};
  EXPECT_EQ(looksOf(sunday->parts()),
            looksOf(Studio::SceneBuilder::build(several, cameras).scenes));

  answers = Studio::SetupAnswers{};
  answers->switching = Studio::SetupAnswers::Switching::oneCamera;
  answers->picture = SourceID("camB");
  answers->showsWords = true;
  sunday->resetToUsual();
  EXPECT_EQ(looksOf(sunday->parts()),
            looksOf(Studio::SceneBuilder::build(*answers, cameras).scenes));
}

TEST_F(SundayUsualTest, NothingIsResetWhileARunExistsOrWhenTheTrialRunIsRefused) {
  sunday->setNote("Mind the step", SceneID("sermon"));
  const SceneCore::SceneSetup show = state().scenes.setup;
  const SundayPlan plan = sunday->plan();

  std::vector<Scene> usual = ProgramFixtures::churchShow().scenes.elements();
  // A fade of -1 is refused, and it is in the last scene. The reset must therefore try the whole
  // show before it sends or changes anything.
  usual.back().transition = SceneCore::SceneTransition::fade(-1);
  keepUsual(usual);
  // Empties the record here, so whatever is found in it later was sent after this point.
  sent.clear();
  sunday->resetToUsual();
  EXPECT_EQ(said, "The usual service could not be put back: " +
                      std::string(SceneCore::sentence(SceneCore::Refusal::invalidValue)));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(state().scenes.setup, show);
  EXPECT_EQ(sunday->plan(), plan);

  // A usual service that can be put back, so the second refusal comes from the run and not from
  // the scenes.
  keepUsual(ProgramFixtures::churchShow().scenes.elements());
  launch();
  ASSERT_EQ(runner->goLive({"Private test", true, {}, {}, true}), std::nullopt);
  sunday->resetToUsual();
  EXPECT_EQ(said, endFirst);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(state().scenes.setup, show);
  EXPECT_EQ(sunday->plan(), plan);
}

}  // namespace
