// The Scenes page's layout presets over a church's real studio: each menu item arranges the
// shown scene's pictures on the 1920 x 1080 canvas from the bottom of the stack up, leaving
// locked, hidden and other layers and the stack's order alone, and a preset that moves nothing
// says so in the page's message line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using SceneCore::Layer;
using ScenesPageFixtures::Pixels;
using ScenesPageFixtures::pixelsOf;
using ShowBuilders::graphic;
using ShowBuilders::hidden;
using ShowBuilders::picture;

// Where every picture starts: a quarter of the canvas, off every preset's boxes.
const SceneCore::Box start(0.1, 0.1, 0.25, 0.25);
const Pixels started{192, 108, 480, 270};

Layer at(Layer layer) { return ScenesPageFixtures::placed(std::move(layer), start); }

struct Preset {
  std::string name;
  QString item;
  // The scene's layers, top first, over its Holding slide layer.
  std::vector<Layer> layers;
  // Where each layer is afterwards; every other layer keeps its box.
  std::map<std::string, Pixels> placed;
};

std::ostream& operator<<(std::ostream& out, const Preset& preset) { return out << preset.name; }

const std::vector<Preset>& presets() {
  static const std::vector<Preset> table{
      {"FullScreenFillsWithTheLowestPicture",
       "Full screen",
       {at(picture("A", "camA")), at(picture("B", "camB"))},
       {{"B", {0, 0, 1920, 1080}}}},
      {"PictureInPictureWithOnePictureFillsTheCanvas",
       "Picture in picture",
       {at(picture("A", "camA"))},
       {{"A", {0, 0, 1920, 1080}}}},
      {"PictureInPicturePutsTheUpperPictureInTheCorner",
       "Picture in picture",
       {at(picture("A", "camA")), at(picture("B", "camB"))},
       {{"B", {0, 0, 1920, 1080}}, {"A", {1232, 672, 640, 360}}}},
      {"SideBySidePlacesTheLowestTwoAndLeavesTheThird",
       "Side by side",
       {at(picture("A", "camA")), at(picture("B", "camB")), at(picture("C", "camC"))},
       {{"C", {0, 270, 960, 540}}, {"B", {960, 270, 960, 540}}}},
      {"SpeakerWithSlidesGivesTheLowestTheLargeBox",
       "Speaker with slides",
       {at(picture("A", "camA")), at(picture("B", "camB"))},
       {{"B", {48, 135, 1440, 810}}, {"A", {1488, 729, 384, 216}}}},
      {"ALockedPictureKeepsItsPlaceAndUsesUpItsBox",
       "Side by side",
       {at(picture("A", "camA")), at(picture("B", "camB")),
        ScenesPageFixtures::locked(at(picture("C", "camC")))},
       {{"B", {960, 270, 960, 540}}}},
      {"HiddenPicturesAndGraphicsAreSkipped",
       "Side by side",
       {at(picture("A", "camA")), at(graphic("G", SceneCore::GraphicKind::lowerThird)),
        hidden(at(picture("B", "camB"))), at(picture("C", "camC"))},
       {{"C", {0, 270, 960, 540}}, {"A", {960, 270, 960, 540}}}},
  };
  return table;
}

class ScenesPageLayoutTest : public ScenesPageFixtures::ScenesPageTest,
                             public ::testing::WithParamInterface<Preset> {};

TEST_P(ScenesPageLayoutTest, PlacesPicturesFromTheBottomUp) {
  const Preset& preset = GetParam();
  openScenes({ShowBuilders::scene("presets", preset.layers)});
  makePage({1920, 1080});
  editor().select(StreamBase::LayerID("A"));
  settleAll();
  const std::vector<std::string> order = layerIDs();
  std::map<std::string, Pixels> before;
  for (const Layer& each : shown().layers) before[each.id.rawValue] = pixelsOf(each.box);

  chooseLayout(preset.item);

  EXPECT_EQ(said(), "");
  EXPECT_EQ(layerIDs(), order) << "the stack's order stays";
  EXPECT_EQ(editor().selected(), StreamBase::LayerID("A")) << "the selection stays";
  for (const auto& [id, was] : before) {
    const auto found = preset.placed.find(id);
    EXPECT_EQ(pixelsOf(layer(id)->box), found != preset.placed.end() ? found->second : was) << id;
  }
  EXPECT_TRUE(editor().canUndo());
  grab("layout-" + preset.name);
}

INSTANTIATE_TEST_SUITE_P(Presets, ScenesPageLayoutTest, ::testing::ValuesIn(presets()),
                         [](const auto& each) { return each.param.name; });

class ScenesPageLayoutRefusalTest : public ScenesPageFixtures::ScenesPageTest {};

TEST_F(ScenesPageLayoutRefusalTest, APresetThatMovesNothingSaysSoAndUndoPutsAPresetBack) {
  // The lowest picture fills the canvas already; the one above it does not matter.
  openScenes({ShowBuilders::scene("filled", {at(picture("A", "camA")), picture("B", "camB")})});
  makePage({1920, 1080});
  ASSERT_EQ(pixelsOf(layer("B")->box), (Pixels{0, 0, 1920, 1080}));

  chooseLayout("Full screen");
  EXPECT_EQ(said(), "Nothing to change.");
  EXPECT_FALSE(editor().canUndo()) << "a refusal is no step";
  grab("layout-nothing-to-change");

  chooseLayout("Side by side");
  EXPECT_EQ(said(), "") << "a done preset clears the message";
  EXPECT_EQ(pixelsOf(layer("B")->box), (Pixels{0, 270, 960, 540}));
  click("scenes.undo");
  EXPECT_EQ(pixelsOf(layer("B")->box), (Pixels{0, 0, 1920, 1080}));
  EXPECT_EQ(pixelsOf(layer("A")->box), started);
}

}  // namespace
