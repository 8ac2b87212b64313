/*
 * Checks the show that StartingSetup::make() builds for a given camera or for none: its nine
 * scenes, their layers and graphics, and the Holding slide. The `parts` table fixes ids, names and
 * front-to-back layer order, and the run without a camera derives its expectation from the same
 * table by leaving out the camera layers. The other tests cover what the table does not hold, such
 * as visibility, boxes and sound, and that equal input gives equal, valid shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Scene/Model/Layer.h"
#include "Studio/Setup/SceneBuilderFixture.h"
#include "Studio/StartingSetup.h"

namespace {

using SceneBuilderFixtures::layerIDs;
using SceneCore::Box;
using SceneCore::GraphicKind;
using SceneCore::Layer;
using SceneCore::LayerContent;
using SceneCore::SceneSetup;
using StreamBase::SourceID;
namespace Starting = Studio::StartingSetup;

const SourceID camera("front-camera");

// One expected scene. `name` is checked against both the scene's name and its type, and `id` is
// also the prefix of its layer ids.
struct Part {
  const char* id;
  const char* name;
  std::vector<std::string> layers;  // with a camera, front to back
};

// The nine parts of an ordinary Sunday as a new church finds them.
const std::vector<Part> parts{
    {"scene 1", "Pre-service", {"scene 1 countdown", "scene 1 camera", "scene 1 holding"}},
    {"scene 2", "Welcome", {"scene 2 lowerThird", "scene 2 camera", "scene 2 holding"}},
    {"scene 3", "Worship", {"scene 3 camera", "scene 3 holding"}},
    {"scene 4", "Prayer", {"scene 4 camera", "scene 4 holding"}},
    {"scene 5", "Announcements", {"scene 5 camera", "scene 5 holding"}},
    {"scene 6", "Offering", {"scene 6 message", "scene 6 camera", "scene 6 holding"}},
    {"scene 7", "Sermon", {"scene 7 lowerThird", "scene 7 camera", "scene 7 holding"}},
    {"scene 8", "Response", {"scene 8 lowerThird", "scene 8 camera", "scene 8 holding"}},
    {"scene 9", "Closing", {"scene 9 message", "scene 9 camera", "scene 9 holding"}},
};

TEST(StartingSetup, NineNamedPartsWithTheirLayersWithAndWithoutACamera) {
  for (const std::optional<SourceID>& given : {std::optional(camera), std::optional<SourceID>()}) {
    SCOPED_TRACE(given ? "with a camera" : "without a camera");
    const SceneSetup show = Starting::make(given);
    // Both sizes are asserted because the loop indexes the scenes and order() by the position in
    // `parts`.
    ASSERT_EQ(show.scenes.size(), parts.size());
    ASSERT_EQ(Starting::order().size(), parts.size());
    for (std::size_t index = 0; index < parts.size(); ++index) {
      const Part& part = parts[index];
      const SceneCore::Scene& scene = show.scenes[index];
      EXPECT_EQ(scene.id.rawValue, part.id);
      EXPECT_EQ(scene.name, part.name);
      EXPECT_EQ(scene.type, part.name);
      EXPECT_EQ(Starting::order()[index].type, part.name);
      std::vector<std::string> expected = part.layers;
      // Scene 1 then expects its countdown and holding layers, still in that order. The comparison
      // is on whole lists, so a layer out of order fails too.
      if (!given) std::erase(expected, std::string(part.id) + " camera");
      EXPECT_EQ(layerIDs(scene), expected) << part.id;
    }
  }
}

TEST(StartingSetup, OnlyTheCameraShowsAndGraphicsWaitHiddenAtTheirDesignedPlaces) {
  const SceneSetup show = Starting::make(camera);
  // The designed places on the 1920 x 1080 canvas: the plain countdown in the middle, the name
  // strip and the message low on the left.
  const Box countdown(610.0 / 1920, 390.0 / 1080, 700.0 / 1920, 300.0 / 1080);
  // Boxes are fractions of the canvas. The countdown is centred, as 610 + 700 + 610 is 1920 and
  // 390 + 300 + 390 is 1080. This one starts at 96 / 1920 = 0.05 from the left and ends at 840 +
  // 160 = 1000, 80 above the bottom edge.
  const Box lowLeft(96.0 / 1920, 840.0 / 1080, 960.0 / 1920, 160.0 / 1080);
  for (const SceneCore::Scene& scene : show.scenes) {
    SCOPED_TRACE(scene.name);
    EXPECT_EQ(SceneCore::seenPictures(scene.layers), 1);
    for (const Layer& layer : scene.layers) {
      SCOPED_TRACE(layer.id.rawValue);
      EXPECT_EQ(layer.name, std::nullopt);
      EXPECT_EQ(layer.crop, std::nullopt);
      EXPECT_EQ(layer.seeThroughBlack, std::nullopt);
      EXPECT_FALSE(layer.locked);
      EXPECT_FALSE(layer.sticky);
      EXPECT_EQ(layer.brokenContent(), std::nullopt);
      // Each layer falls into one of three branches, and the last takes whatever is neither a
      // graphic nor the holding slide. Content of a new sort would therefore fail there, as it is
      // not the camera's picture.
      if (const auto* graphic = layer.content.as<LayerContent::GraphicCase>()) {
        EXPECT_EQ(layer.id.rawValue,
                  scene.id.rawValue + " " + std::string(rawValue(graphic->kind)));
        EXPECT_FALSE(layer.visible);
        EXPECT_EQ(layer.fit, StreamBase::Fit::fit);
        // A graphic of any kind but the countdown is expected low on the left, so a kind placed
        // elsewhere needs a case of its own here.
        EXPECT_EQ(layer.box, graphic->kind == GraphicKind::countdown ? countdown : lowLeft);
      } else if (layer.isHoldingSlide()) {
        EXPECT_FALSE(layer.visible);
        EXPECT_EQ(layer.fit, StreamBase::Fit::fit);
        EXPECT_EQ(layer.box, Box::full);
      } else {
        EXPECT_EQ(layer.content, LayerContent::picture(camera));
        EXPECT_TRUE(layer.visible);
        EXPECT_EQ(layer.fit, StreamBase::Fit::fill);
        EXPECT_EQ(layer.box, Box::full);
      }
    }
  }
  // Without a camera no picture is seen at all: the layers that remain, graphics and holding
  // slide, start hidden.
  for (const SceneCore::Scene& scene : Starting::make(std::nullopt).scenes) {
    EXPECT_EQ(SceneCore::seenPictures(scene.layers), 0) << scene.name;
  }
}

TEST(StartingSetup, EverySceneCarriesTheSameEmptyGraphicsAndNoSound) {
  const SceneSetup show = Starting::make(camera);
  for (const SceneCore::Scene& scene : show.scenes) {
    SCOPED_TRACE(scene.name);
    // The contents belong to the scene and not to its layers: scene 3 has only a camera and a
    // holding layer, yet carries the same three graphics as the rest.
    const SceneCore::GraphicContents& graphics = scene.graphics;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(graphics.lowerThird, (SceneCore::LowerThird{"", "", std::nullopt}));
    EXPECT_EQ(graphics.message, (SceneCore::Message{"", "", std::nullopt}));
    // Asserted because the next lines read through this optional.
    ASSERT_TRUE(graphics.countdown);
    EXPECT_EQ(graphics.countdown->ends, SceneCore::CountdownEnd::after(300));
    EXPECT_EQ(graphics.countdown->design, std::nullopt);
    EXPECT_EQ(graphics.countdown->backdrop, std::nullopt);
    EXPECT_EQ(graphics.seriesBar, std::nullopt);
    EXPECT_EQ(graphics.sermonSlides, std::nullopt);
    EXPECT_TRUE(scene.sound.empty());
    EXPECT_FALSE(scene.silentOnPurpose);
    EXPECT_EQ(scene.transition, std::nullopt);
  }
}

TEST(StartingSetup, TheHoldingSlideSaysWellBeRightBack) {
  const SceneSetup show = Starting::make(std::nullopt);
  ASSERT_EQ(show.holdingSlide.layers.size(), 1u);
  const Layer& words = show.holdingSlide.layers[0];
  // Compared as a whole layer, so a change to its id, words, box or flags shows up here.
  EXPECT_EQ(words, Layer(StreamBase::LayerID("holding words"),
                         LayerContent::words({"We'll be right back", 1, 1, 1, 96}), std::nullopt,
                         Box::full, StreamBase::Fit::fit, std::nullopt, true, false, false));
}

TEST(StartingSetup, EqualShowsFromTwoCallsEachAValidShowOfUniqueIds) {
  for (const std::optional<SourceID>& given : {std::optional(camera), std::optional<SourceID>()}) {
    const SceneSetup show = Starting::make(given);
    // A second call must repeat the same ids, so make() cannot hand out fresh ones each time.
    EXPECT_EQ(show, Starting::make(given));
    // The show's own check holds every layer id unique across the scenes and the Holding slide.
    EXPECT_EQ(show.brokenInvariant(), std::nullopt);
    // By the table this comes to 24 scene layers and 1 on the Holding slide, 25 with a camera, and
    // 16 once the nine camera layers are gone. layerIDs() must give just as many.
    std::size_t layers = show.holdingSlide.layers.size();
    for (const SceneCore::Scene& scene : show.scenes) layers += scene.layers.size();
    EXPECT_EQ(show.layerIDs().size(), layers);
  }
  // The given id has to reach the show, so two different cameras cannot give equal shows.
  EXPECT_NE(Starting::make(camera), Starting::make(SourceID("another camera")));
}

}  // namespace
