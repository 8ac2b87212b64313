/*
 * Checks the edit lists that the scene builder makes for replacing cameras, copying a scene and
 * resetting a show, and the questions it answers about a show. Most tests build a small show, ask
 * for a list and run it through applied(), which fails on a refusal or a broken invariant, then
 * compare the resulting scenes. Layers are listed front first, and every scene ends with a
 * Holding-slide layer that the tests do not write out, so expected counts and ids include one more
 * than the scene was given.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SceneBuilderFixture.h"

namespace {

using namespace SceneBuilderFixtures;
using SceneCore::GraphicKind;
using SceneCore::Layer;
using SceneCore::Scene;
using StreamBase::SceneID;
using StreamBase::SourceID;
namespace Builder = Studio::SceneBuilder;

// Sources are matched by id, so these strings must stay the same as those passed to picture() in
// the shows below.
const SourceID wide("camera-wide");
const SourceID pulpit("camera-pulpit");
const SourceID switcher("switcher");

// A box is x, y, width and height as fractions of the canvas. The layer is taken by value, so the
// call can wrap picture() or sit inside hidden().
Layer at(Layer layer, SceneCore::Box box) {
  layer.box = box;
  return layer;
}

// --- replacing ----------------------------------------------------------------------------

TEST(SceneBuilderReplacing, PutsTheNewSourceWhereTheFirstOldCameraStood) {
  // The hidden old camera is the front one; one seen old camera is enough for the new one to be
  // seen, at full canvas and filled, in front of the lower third that stood behind it.
  const SceneSetup before = show(
      {scene("sermon",
             {graphic("words", GraphicKind::message),
              hidden(at(picture("hidden-wide", "camera-wide"), {0.5, 0.5, 0.5, 0.5})),
              graphic("name", GraphicKind::lowerThird), picture("seen-pulpit", "camera-pulpit")})});
  const SceneSetup after =
      applied(before, Builder::replacing({wide, pulpit}, switcher, before, countingIDs()));

  const Scene& sermon = after.scenes[0];
  // The first old camera stood at index 1, so "new-1" takes that place and "name" stays behind it;
  // the second old camera is gone without a replacement of its own.
  EXPECT_EQ(layerIDs(sermon), (std::vector<std::string>{"words", "new-1", "name", "sermon-hold"}));
  const Layer& made = sermon.layers[1];
  EXPECT_EQ(made.content, SceneCore::LayerContent::picture(switcher));
  EXPECT_TRUE(made.visible);
  EXPECT_EQ(made.fit, StreamBase::Fit::fill);
  // The half-size box of the hidden camera is not handed on to the new layer.
  EXPECT_EQ(made.box, SceneCore::Box::full);
}

TEST(SceneBuilderReplacing, HiddenOldCamerasGiveAHiddenNewOne) {
  const SceneSetup before = show({scene("prayer", {hidden(picture("old", "camera-wide"))})});
  // No id maker is passed, so the new layer has an id the test cannot foresee and is found by its
  // position.
  const SceneSetup after = applied(before, Builder::replacing({wide}, switcher, before));
  const Scene& prayer = after.scenes[0];
  ASSERT_EQ(prayer.layers.size(), 2u);
  EXPECT_EQ(prayer.layers[0].content, SceneCore::LayerContent::picture(switcher));
  EXPECT_FALSE(prayer.layers[0].visible);
}

TEST(SceneBuilderReplacing, LeavesWhatItMustNotTouch) {
  // A scene that already shows the switcher only loses its old cameras; a camera inside a group
  // is neither searched nor changed; no old sources, no edits.
  const SceneSetup before = show({
      scene("already", {picture("old", "camera-wide"), picture("sw", "switcher")}),
      scene("grouped", {group("g", {picture("inside", "camera-wide")})}),
  });
  const SceneSetup after = applied(before, Builder::replacing({wide}, switcher, before));
  // The switcher layer keeps its own id "sw", which shows that it was left in place and not
  // removed and made again.
  EXPECT_EQ(layerIDs(after.scenes[0]), (std::vector<std::string>{"sw", "already-hold"}));
  EXPECT_EQ(after.scenes[1], before.scenes[1]);
  EXPECT_TRUE(Builder::replacing({}, switcher, before).empty());
}

TEST(SceneBuilderReplacing, DefaultIdsAreFreshUpperCaseUuids) {
  const SceneSetup before = show(
      {scene("a", {picture("a1", "camera-wide")}), scene("b", {picture("b1", "camera-wide")})});
  // Two scenes need one new layer each, so the list has to draw two ids, and a maker that repeated
  // itself would be caught below.
  const SceneSetup after = applied(before, Builder::replacing({wide}, switcher, before));
  const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  const std::string first = after.scenes[0].layers[0].id.rawValue;
  const std::string second = after.scenes[1].layers[0].id.rawValue;
  EXPECT_TRUE(std::regex_match(first, uuid)) << first;
  EXPECT_TRUE(std::regex_match(second, uuid)) << second;
  EXPECT_NE(first, second);
}

// --- copying ------------------------------------------------------------------------------

// A scene with something of everything a copy must keep.
Scene everything() {
  // Each value differs from a plain full-canvas picture, so a copy that skips one edit no longer
  // looks like its source.
  Layer pulpitShot = at(picture("pulpit", "camera-pulpit"), {0.25, 0.1, 0.5, 0.6});
  pulpitShot.name = "Pastor close";
  pulpitShot.crop = StreamBase::Crop(0.1, 0, 0.2, 0.05);
  pulpitShot.locked = true;
  pulpitShot.fit = StreamBase::Fit::fill;
  Layer keyed = at(picture("keyed", "camera-wide"), {0, 0, 0.5, 0.5});
  // This has to be true to count: looks() treats false and absent as the same.
  keyed.seeThroughBlack = true;
  Scene made =
      scene("sermon", {graphic("name", GraphicKind::lowerThird),
                       hidden(graphic("count", GraphicKind::countdown)), pulpitShot, keyed});
  made.graphics.lowerThird = SceneCore::LowerThird{"Ann Lee", "Pastor", std::nullopt};
  // One source has a level and the other has none, so the copy must keep an absent level absent.
  made.sound = {{pulpit, true, 0.5}, {wide, false, std::nullopt}};
  made.transition = SceneCore::SceneTransition::fade(0.75);
  made.silentOnPurpose = true;
  return made;
}

TEST(SceneBuilderCopying, TheCopyLooksLikeTheSceneUnderItsNewIdAndName) {
  const Scene source = everything();
  const SceneSetup before = show({scene("welcome"), source});
  // The position 1 puts the copy between "welcome" and the source, which moves to index 2.
  const Builder::Operations operations =
      Builder::copying(source, SceneID("copy"), "Second sermon", 1, StreamBase::CanvasSize::hd);
  const SceneSetup after = applied(before, operations);

  ASSERT_EQ(after.scenes.size(), 3u);
  const Scene& copy = after.scenes[1];
  EXPECT_EQ(copy.id, SceneID("copy"));
  EXPECT_EQ(copy.name, "Second sermon");
  EXPECT_EQ(copy.type, source.type);
  EXPECT_EQ(layerLooks(copy), layerLooks(source));
  EXPECT_EQ(copy.graphics, source.graphics);
  EXPECT_EQ(copy.sound, source.sound);
  EXPECT_EQ(copy.transition, source.transition);
  EXPECT_TRUE(copy.silentOnPurpose);
  // The lock comes after every other edit, so none of them meets a locked layer.
  EXPECT_TRUE(operations.back().as<SceneCore::SceneOperation::LockCase>());
}

TEST(SceneBuilderCopying, KeepsEveryLayerOfACameraShownAndHiddenTwice) {
  // The reducer brings a hidden layer of a source forward rather than adding another, so a
  // hidden camera behind a layer of the same camera must not be in the copy hidden meanwhile.
  const Scene source =
      scene("prayer", {picture("front", "camera-wide"), graphic("name", GraphicKind::lowerThird),
                       hidden(at(picture("behind", "camera-wide"), {0.5, 0, 0.5, 0.5})),
                       hidden(at(picture("back", "camera-wide"), {0, 0.5, 0.5, 0.5}))});
  const SceneSetup after =
      applied(show({source}), Builder::copying(source, SceneID("copy"), "Prayer", std::nullopt,
                                               StreamBase::CanvasSize::hd));
  // Order, box and visibility are all part of the comparison, so it fails if two of the three
  // layers of this camera were merged or a hidden one came back shown.
  EXPECT_EQ(layerLooks(after.scenes[1]), layerLooks(source));
}

TEST(SceneBuilderCopying, CopiesNoGroupNorHoldingSlideLayer) {
  Scene source = scene("grouped", {group("g", {picture("inside", "camera-wide")})});
  source.transition = SceneCore::SceneTransition::cut();
  source.sound = {{wide, true, std::nullopt}};
  const SceneSetup after = applied(
      show({source}),
      Builder::copying(source, SceneID("copy"), "Copy", std::nullopt, StreamBase::CanvasSize::hd));
  const Scene& copy = after.scenes[1];
  // The one layer left is the new scene's own Holding slide. Sound is still copied, even though
  // the copy has no layer showing that camera.
  EXPECT_EQ(copy.layers.size(), 1u);
  EXPECT_TRUE(copy.layers[0].isHoldingSlide());
  EXPECT_EQ(copy.sound, source.sound);
  EXPECT_EQ(copy.transition, source.transition);
}

TEST(SceneBuilderCopying, BoxesBecomeWholePixelsOfTheCanvas) {
  struct Case {
    SceneCore::Box box;
    std::vector<std::int64_t> typed;  // width, height, x, y: the size first
    StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  };
  // This is 2^63 - 1024, the largest double that fits in a signed 64-bit integer. The next double
  // up is 2^63, and converting that would be undefined behaviour.
  constexpr double largest = 9223372036854774784.0;
  const auto most = static_cast<std::int64_t>(largest);
  // In the third case the far edges round to 513 and 256, so the size is 513 - 1 = 512 by 256 + 1
  // = 257, where rounding the height itself would give 256. In the fourth, the size is taken
  // before the limit is applied: limiting both vertical edges first would give a height of 0. In
  // the last, NaN in x makes both x and width 0 but leaves y and height alone.
  const std::vector<Case> cases{
      {{0.25, 0.25, 0.5, 0.5}, {960, 540, 480, 270}},
      // Far edges are rounded, not sizes: 0.1 x 1920 = 192, 0.3 x 1920 = 576.
      {{0.1, 0, 0.2, 0.5}, {384, 540, 192, 0}},
      // Exact halves go away from zero: x 0.5 -> 1, y -0.5 -> -1, far edges 512.5 and 255.5.
      {{1.0 / 2048, -1.0 / 1024, 0.5, 0.5}, {512, 257, 1, -1}, {1024, 512}},
      // Boxes no reducer accepts still give numbers the operation can carry.
      {{-1e300, 1e300, 1e300, 1e300}, {most, most, -most, most}},
      {{std::nan(""), 0, 0.5, 0.5}, {0, 540, 0, 0}},
  };
  // The list is only read here, not applied, so boxes that the reducer would refuse can be tried
  // as well.
  for (const Case& test : cases) {
    const Scene source = scene("s", {at(picture("p", "camera-wide"), test.box)});
    std::vector<std::int64_t> typed;
    for (const auto& operation :
         Builder::copying(source, SceneID("c"), "C", std::nullopt, test.canvas, countingIDs())) {
      if (const auto* type = operation.as<SceneCore::SceneOperation::TypeCase>()) {
        typed.push_back(type->value);
      }
    }
    EXPECT_EQ(typed, test.typed) << test.box.x << " " << test.box.width;
  }
  // The reducer keeps a box inside the canvas after each typed value, so typed into the new
  // layer's full-canvas box the list must give the same box back.
  const Scene source = scene("s", {at(picture("p", "camera-wide"), {0.25, 0.25, 0.5, 0.5})});
  // The order matters here: a layer as wide as the canvas has no room to start at x 480, but once
  // its width is 960 it has.
  const SceneSetup after = applied(
      show({source}),
      Builder::copying(source, SceneID("c"), "C", std::nullopt, StreamBase::CanvasSize::hd));
  EXPECT_EQ(after.scenes[1].layers[0].box, (SceneCore::Box{0.25, 0.25, 0.5, 0.5}));
}

// --- resetting ----------------------------------------------------------------------------

TEST(SceneBuilderResetting, ReplacesEveryScene) {
  const SceneSetup before = show({scene("old-1"), scene("old-2")});
  const std::vector<Scene> usual{everything(), scene("closing", {picture("c", "camera-wide")})};
  // The show goes from two old scenes to two new ones. The first of them has a locked layer, so
  // each scene has to be finished before its lock, as in a single copy.
  const SceneSetup after =
      applied(before, Builder::resetting(before, usual, StreamBase::CanvasSize::hd));
  ASSERT_EQ(after.scenes.size(), 2u);
  for (std::size_t index = 0; index < usual.size(); ++index) {
    EXPECT_EQ(after.scenes[index].name, usual[index].name);
    EXPECT_EQ(layerLooks(after.scenes[index]), layerLooks(usual[index]));
    // The new scenes get ids of their own and do not take over "sermon" and "closing" from the
    // list.
    EXPECT_TRUE(after.scenes[index].id.rawValue.starts_with("scene "))
        << after.scenes[index].id.rawValue;
  }
  EXPECT_NE(after.scenes[0].id, after.scenes[1].id);
}

TEST(SceneBuilderResetting, AnEmptyListRemovesUntilTheReducerKeepsTheLastScene) {
  const SceneSetup before = show({scene("a"), scene("b")});
  const Builder::Operations operations = Builder::resetting(before, {}, StreamBase::CanvasSize::hd);
  ASSERT_EQ(operations.size(), 2u);
  // Uses apply() because applied() would fail on a refusal. The state returned is the one reached
  // before it, so a refused second removal leaves one scene and an accepted one leaves none.
  const Applied result = apply(SceneState(before, StreamBase::CanvasSize::hd), operations);
  EXPECT_EQ(result.state.setup.scenes.size(), before.scenes.size() - (result.refused ? 1 : 2));
}

// --- reading the show ---------------------------------------------------------------------

TEST(SceneBuilderReading, OffersReplaceAndScenesMissing) {
  const SceneSetup church = show({
      scene("Welcome", {picture("w", "camera-wide")}),
      scene("Sermon", {group("g", {hidden(picture("p", "camera-pulpit"))})}),
      scene("Slides"),
  });
  EXPECT_TRUE(Builder::offersReplace(church, {pulpit}));  // inside a group, hidden
  EXPECT_FALSE(Builder::offersReplace(church, {switcher}));
  EXPECT_FALSE(Builder::offersReplace(church, {}));
  EXPECT_FALSE(Builder::offersReplace(show({}), {wide}));

  using Names = std::vector<std::string>;
  // A scene is named when it shows a source that is in the last list but not in the middle one.
  // With wide in the middle list, Welcome has nothing missing, while Sermon still has the hidden
  // pulpit camera in its group. Slides shows no camera and is not named. Names come in show order.
  EXPECT_EQ(Builder::scenesMissing(church, {}, {wide, pulpit}), (Names{"Welcome", "Sermon"}));
  EXPECT_EQ(Builder::scenesMissing(church, {wide}, {wide, pulpit}), (Names{"Sermon"}));
  EXPECT_EQ(Builder::scenesMissing(church, {}, {switcher}), Names{});
  EXPECT_EQ(Builder::scenesMissing(church, {}, {}), Names{});
}

TEST(SceneBuilderKeeps, OnlyGraphicsThatCannotDoubleTheSwitchersWords) {
  // The whole set is compared, so adding a kind to it must be a deliberate change here too. Lower
  // thirds, series bars and sermon slides are not in it, and those are the graphics that go when
  // the switcher shows its own words.
  EXPECT_EQ(Builder::switcherKeeps,
            (std::unordered_set<GraphicKind>{GraphicKind::countdown, GraphicKind::message}));
}

}  // namespace
