#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SceneBuilderFixture.h"
#include "Studio/StartingSetup.h"

namespace {

using namespace SceneBuilderFixtures;
using SceneCore::GraphicKind;
using SceneCore::Layer;
using SceneCore::LayerContent;
using SceneCore::Scene;
using StreamBase::SourceID;
using Studio::SetupAnswers;
using Switching = Studio::SetupAnswers::Switching;
namespace Builder = Studio::SceneBuilder;

const SourceID wide("camera-wide");
const SourceID pulpit("camera-pulpit");
const SourceID switcher("switcher");

SetupAnswers answered(Switching switching, bool showsWords = false,
                      std::optional<SourceID> picture = std::nullopt) {
  SetupAnswers answers;
  answers.switching = switching;
  answers.showsWords = showsWords;
  answers.picture = std::move(picture);
  return answers;
}

// What a layer shows, and "(hidden)" when it is: enough to tell which layers a list kept,
// added or removed, and where they stand.
std::string shows(const Layer& layer) {
  std::string text;
  if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) {
    text = picture->source.rawValue;
  } else if (const auto* graphic = layer.content.as<LayerContent::GraphicCase>()) {
    text = std::string(SceneCore::rawValue(graphic->kind));
  } else if (const auto* group = layer.content.as<LayerContent::GroupCase>()) {
    text = "group[";
    for (const Layer& child : group->children) text += shows(child) + ";";
    text += "]";
  } else if (layer.isHoldingSlide()) {
    text = "holding";
  } else {
    text = "other";
  }
  return layer.visible ? text : text + " (hidden)";
}

using Stacks = std::vector<std::vector<std::string>>;

Stacks stacks(const SceneSetup& show) {
  Stacks all;
  for (const Scene& scene : show.scenes) {
    std::vector<std::string> layers;
    for (const Layer& layer : scene.layers) layers.push_back(shows(layer));
    all.push_back(layers);
  }
  return all;
}

// --- build --------------------------------------------------------------------------------

TEST(SceneBuilderBuild, TheStartingShowOnTheAnswersCameraWithoutDoubledWords) {
  struct Case {
    const char* name;
    SetupAnswers answers;
    std::vector<SourceID> cameras;
    std::optional<SourceID> shown;
    bool withoutNameStrips;
  };
  const std::vector<Case> cases{
      {"the picture input before the cameras",
       answered(Switching::switcher, false, switcher),
       {wide, pulpit},
       switcher,
       false},
      {"else the first camera", answered(Switching::oneCamera), {pulpit, wide}, pulpit, false},
      {"no camera at all", answered(Switching::severalCameras), {}, std::nullopt, false},
      {"a switcher with its own words",
       answered(Switching::switcher, true, switcher),
       {wide},
       switcher,
       true},
      {"words answered, but every camera switched here",
       answered(Switching::severalCameras, true),
       {wide},
       wide,
       false},
      {"words answered, but one camera", answered(Switching::oneCamera, true), {wide}, wide, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SceneSetup expected = Studio::StartingSetup::make(test.shown);
    if (test.withoutNameStrips) {
      // Only the name strips of Welcome, Sermon and Response go; countdown and messages stay.
      const std::vector<std::string> gone{"scene 2 lowerThird", "scene 7 lowerThird",
                                          "scene 8 lowerThird"};
      expected.scenes.edit([&](std::vector<Scene>& scenes) {
        for (Scene& scene : scenes) {
          scene.layers.edit([&](std::vector<Layer>& layers) {
            std::erase_if(layers, [&](const Layer& layer) {
              return std::find(gone.begin(), gone.end(), layer.id.rawValue) != gone.end();
            });
          });
        }
      });
    }
    const SceneSetup built = Builder::build(test.answers, test.cameras);
    EXPECT_EQ(built, expected);
    EXPECT_EQ(built.brokenInvariant(), std::nullopt);
    // Who streams does not shape the scenes.
    for (const auto sender : {SetupAnswers::Sender::tessary, SetupAnswers::Sender::somethingElse}) {
      SetupAnswers answers = test.answers;
      answers.sender = sender;
      EXPECT_EQ(Builder::build(answers, test.cameras), built);
    }
  }
}

// --- changes ------------------------------------------------------------------------------

// A church's show after a first run with cameras: one scene shows the switcher already, one
// has a camera in a group beside graphics of every kind the switcher could double.
SceneSetup churchShow() {
  return show({
      scene("welcome", {graphic("welcome-name", GraphicKind::lowerThird),
                        picture("welcome-wide", "camera-wide"),
                        hidden(picture("welcome-pulpit", "camera-pulpit")),
                        hidden(graphic("welcome-count", GraphicKind::countdown))}),
      scene("sermon", {hidden(graphic("sermon-bar", GraphicKind::seriesBar)),
                       graphic("sermon-slides", GraphicKind::sermonSlides),
                       graphic("sermon-words", GraphicKind::message),
                       group("sermon-group", {picture("grouped-pulpit", "camera-pulpit")}),
                       picture("sermon-pulpit", "camera-pulpit")}),
      scene("already", {picture("already-switcher", "switcher"),
                        hidden(graphic("already-name", GraphicKind::lowerThird)),
                        picture("already-wide", "camera-wide")}),
  });
}

TEST(SceneBuilderChanges, EachSwitchingAndWordsAnswerThroughTheReducer) {
  const SceneSetup before = churchShow();
  const Stacks unchanged = stacks(before);
  // The switcher in place of every other camera, where the first of them stood.
  const Stacks replaced{
      {"lowerThird", "switcher", "countdown (hidden)", "holding (hidden)"},
      {"seriesBar (hidden)", "sermonSlides", "message", "group[camera-pulpit;]", "switcher",
       "holding (hidden)"},
      {"switcher", "lowerThird (hidden)", "holding (hidden)"},
  };
  // ... and no graphic that doubles the switcher's words, in or out of sight; the group's own
  // layers are not the scene's to lose.
  const Stacks replacedWithoutWords{
      {"switcher", "countdown (hidden)", "holding (hidden)"},
      {"message", "group[camera-pulpit;]", "switcher", "holding (hidden)"},
      {"switcher", "holding (hidden)"},
  };
  const Stacks onlyWithoutWords{
      {"camera-wide", "camera-pulpit (hidden)", "countdown (hidden)", "holding (hidden)"},
      {"message", "group[camera-pulpit;]", "camera-pulpit", "holding (hidden)"},
      {"switcher", "camera-wide", "holding (hidden)"},
  };
  struct Case {
    Switching switching;
    bool showsWords;
    std::optional<SourceID> picture;
    const Stacks& after;
  };
  const std::vector<Case> cases{
      {Switching::severalCameras, false, switcher, unchanged},
      {Switching::severalCameras, true, switcher, unchanged},
      {Switching::oneCamera, false, switcher, replaced},
      {Switching::oneCamera, true, switcher, replaced},
      {Switching::switcher, false, switcher, replaced},
      {Switching::switcher, true, switcher, replacedWithoutWords},
      // No picture chosen yet: nothing to put in the cameras' place.
      {Switching::switcher, true, std::nullopt, onlyWithoutWords},
      {Switching::oneCamera, false, std::nullopt, unchanged},
  };
  for (const Case& test : cases) {
    const SetupAnswers answers = answered(test.switching, test.showsWords, test.picture);
    const char* switching[] = {"switcher", "severalCameras", "oneCamera"};
    SCOPED_TRACE(::testing::Message() << switching[static_cast<int>(test.switching)]
                                      << (test.showsWords ? ", shows words" : "")
                                      << (test.picture ? ", a picture input" : ""));
    const Builder::Operations operations =
        Builder::changes(before, answers, {wide, pulpit, switcher}, countingIDs());
    EXPECT_EQ(stacks(applied(before, operations)), test.after);
    EXPECT_EQ(operations.empty(), &test.after == &unchanged);
  }
}

TEST(SceneBuilderChanges, TheChosenPictureMayBeOneOfTheCameras) {
  // One camera answered from the catalogue's cameras: the others give way to it, and it stays
  // where it was.
  const SceneSetup before = churchShow();
  const SetupAnswers answers = answered(Switching::oneCamera, false, wide);
  const SceneSetup after =
      applied(before, Builder::changes(before, answers, {wide, pulpit}, countingIDs()));
  EXPECT_EQ(stacks(after)[0], (std::vector<std::string>{"lowerThird", "camera-wide",
                                                        "countdown (hidden)", "holding (hidden)"}));
  EXPECT_EQ(stacks(after)[2], (std::vector<std::string>{"switcher", "lowerThird (hidden)",
                                                        "camera-wide", "holding (hidden)"}));
}

TEST(SceneBuilderChanges, ShowsNoRuleKeepsGiveListsTheReducerAppliesOrRefuses) {
  const SetupAnswers answers = answered(Switching::switcher, true, switcher);
  EXPECT_TRUE(Builder::changes(show({}), answers, {wide}).empty());

  // A show read from a damaged file: one layer id twice in a scene and once more in another,
  // and a group inside a group. The list names what it saw; the reducer decides.
  const Layer outer = group("outer", {picture("beside", "camera-pulpit"),
                                      group("inner", {picture("deep", "camera-wide")})});
  const SceneSetup damaged = show({
      scene("a", {graphic("same", GraphicKind::lowerThird), picture("same", "camera-wide")}),
      scene("b", {graphic("same", GraphicKind::seriesBar), outer}),
  });
  ASSERT_NE(damaged.brokenInvariant(), std::nullopt);
  const Builder::Operations operations =
      Builder::changes(damaged, answers, {wide, pulpit}, countingIDs());
  EXPECT_EQ(operations.size(), 6u) << "a's camera replaced, a's and b's graphic removed";
  const Applied result = apply(SceneState(damaged, StreamBase::CanvasSize::hd), operations);
  // Each removal takes the first layer of its id, so between them the two removals in "a" take
  // both of its "same" layers: neither the name strip nor the old camera is left.
  ASSERT_EQ(result.refused, std::nullopt);
  EXPECT_EQ(stacks(result.state.setup),
            (Stacks{{"switcher", "holding (hidden)"},
                    {"group[camera-pulpit;group[camera-wide;];]", "holding (hidden)"}}));
  // Groups, nested or not, are neither searched nor changed.
  EXPECT_EQ(result.state.setup.scenes[1].layers[0], outer);
}

}  // namespace
