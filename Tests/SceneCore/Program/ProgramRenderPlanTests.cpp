/*
 * Pins the draws a state produces for Live, Next or a single scene. Layers are listed front to
 * back but draws come back to front, so expected lists run the other way round from the layers
 * that cause them. plainSlideDraw and pictureDraw build the expected draws, and showingOnLive
 * writes layers straight into the live composition so that no take is involved. From there the
 * tests follow the fallback slide, fades, the limit of four pictures, pixel rounding, clipping to
 * groups and the choice of sermon page.
 */
#include <gtest/gtest.h>

#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;
using StreamBase::Draw;
using StreamBase::PixelRect;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

// The order is x, y, width, height.
const PixelRect fullHD{0, 0, 1920, 1080};

// The plain slide comes from no layer, so its draw has an empty layer and drawnLayers lists it as
// "plain".
Draw plainSlideDraw(PixelRect canvas = fullHD) {
  return Draw{CoreState::plainSlide(),
              canvas,
              std::nullopt,
              StreamBase::Fit::fit,
              std::nullopt,
              1,
              std::nullopt,
              false};
}

// Expects the defaults of a picture: fitted, uncropped, not see-through, revision 0. A clip is
// given only for members of a group.
Draw pictureDraw(const std::string& layer, const std::string& source, PixelRect box,
                 std::int64_t revision = 0, std::optional<PixelRect> clip = std::nullopt) {
  return Draw{key(source, revision), box, clip,           StreamBase::Fit::fit,
              std::nullopt,          1,   LayerID(layer), false};
}

// The identities of the layers the draws come from, in drawing order ("plain" for the plain
// slide).
std::vector<std::string> drawnLayers(const std::vector<Draw>& draws) {
  std::vector<std::string> layers;
  for (const Draw& draw : draws) layers.push_back(draw.layer ? draw.layer->rawValue : "plain");
  return layers;
}

// A state whose live side shows exactly these layers of no saved scene.
CoreState showingOnLive(std::vector<Layer> layers, SceneSetup show = churchShow()) {
  CoreState state = startOf(std::move(show));
  state.live.side.composition.layers = std::move(layers);
  return state;
}

TEST(ProgramRenderPlan, TheStartStateShowsTheHoldingSlideOrElseThePlainSlide) {
  const CoreState start = startOf(churchShow());
  const RenderPlan plan = start.renderPlan(RenderTarget::live());
  const Layer words = churchShow().holdingSlide.layers[0];
  const Draw wordsDraw{*words.graphic({}, {}), fullHD, std::nullopt, StreamBase::Fit::fit,
                       std::nullopt,           1,      words.id,     false};
  EXPECT_EQ(plan.draws, std::vector<Draw>{wordsDraw});
  // With no scene on air the draws are already the fallback, so both lists are equal.
  EXPECT_EQ(plan.fallback, plan.draws);
  EXPECT_EQ(plan.transition, std::nullopt);

  // A slide whose layers are all hidden counts as empty, and the plain slide steps in for both.
  for (const StreamBase::SharedList<Layer>& slide :
       {StreamBase::SharedList<Layer>{},
        StreamBase::SharedList<Layer>{hidden(words), hidden(image("photo"))}}) {
    SceneSetup show = churchShow();
    show.holdingSlide.layers = slide;
    const RenderPlan plain = startOf(show).renderPlan(RenderTarget::live());
    EXPECT_EQ(plain.draws, std::vector<Draw>{plainSlideDraw()});
    EXPECT_EQ(plain.fallback, plain.draws);
  }

  // The box of the draw follows the canvas, 1280 by 720 here, while the plain slide's own graphic
  // keeps its size of 1920 by 1080.
  const CoreState small(SceneState(SceneSetup{}, StreamBase::CanvasSize(1280, 720)), {}, at(0));
  EXPECT_EQ(small.renderPlan(RenderTarget::live()).draws,
            std::vector<Draw>{plainSlideDraw({0, 0, 1280, 720})});
  EXPECT_EQ(
      CoreState::plainSlide(),
      StreamBase::Graphic(StreamBase::GraphicContent::Words{"We'll be right back", 1, 1, 1, 96},
                          {1920, 1080}));
}

TEST(ProgramRenderPlan, AHeldSideShowsItsFallbackWithTheGraphicsInFrontOfItsHoldingSlideLayer) {
  CoreState state =
      showingOnLive({graphic("front-name", GraphicKind::lowerThird), picture("cam", "camA"),
                     holding("h"), graphic("back-message", GraphicKind::message)});
  // The texts must be set, since a lower third without contents draws nothing and would be missing
  // for the wrong reason.
  state.live.side.composition.graphics.lowerThird = LowerThird{"Anna", "Pastor", std::nullopt};
  state.live.side.composition.graphics.message = Message{"Coffee", "", std::nullopt};
  state.live.side.holding = true;
  const RenderPlan plan = state.renderPlan(RenderTarget::live());
  // The lower third lies in front of the Holding slide layer and stays over the slide. The camera
  // is covered by the hold, and the message, lying behind that layer, goes with it.
  EXPECT_EQ(drawnLayers(plan.draws), (std::vector<std::string>{"holding-words", "front-name"}));
  EXPECT_EQ(plan.fallback, plan.draws);

  // Without a Holding slide layer every top-level graphic stands in front of the slide; hidden
  // ones draw nothing.
  state.live.side.composition.layers = {graphic("front-name", GraphicKind::lowerThird),
                                        hidden(graphic("back-message", GraphicKind::message)),
                                        picture("cam", "camA")};
  EXPECT_EQ(drawnLayers(state.renderPlan(RenderTarget::live()).draws),
            (std::vector<std::string>{"holding-words", "front-name"}));
}

TEST(ProgramRenderPlan, AFadeCarriesTheOutgoingSideUntilItSettles) {
  const CoreState before = after(startOf(churchShow()), putInNext("worship"), 0);
  const CoreState fading = after(before, takeFading(2), 10);
  const RenderPlan plan = fading.renderPlan(RenderTarget::live());
  ASSERT_TRUE(plan.transition.has_value());
  // The outgoing picture is carried as the draws it had just before the take, so it can still be
  // shown after the composition has been replaced.
  EXPECT_EQ(plan.transition->from, before.renderPlan(RenderTarget::live()).draws);
  EXPECT_EQ(plan.transition->fromFallback, before.renderPlan(RenderTarget::live()).fallback);
  EXPECT_EQ(plan.transition->start, hostAt(10));
  EXPECT_EQ(plan.transition->seconds, 2);
  EXPECT_EQ(drawnLayers(plan.draws), (std::vector<std::string>{"worship-cam", "worship-name"}));

  // The fade began at 10 and lasts 2 seconds, so at 12 it is over. Settling drops the outgoing
  // side and leaves the draws as they were.
  const CoreState settled = fading.settled(hostAt(12))->state;
  EXPECT_EQ(settled.renderPlan(RenderTarget::live()).transition, std::nullopt);
  EXPECT_EQ(settled.renderPlan(RenderTarget::live()).draws, plan.draws);
}

TEST(ProgramRenderPlan, DrawsTheThreeFrontPicturesAndTheBackOneOfMoreThanFour) {
  struct Case {
    std::vector<Layer> layers;
    std::vector<std::string> drawn;    // back to front
    std::vector<std::string> sources;  // front to back
  };
  // With p1 to p5 the places go to p1, p2, p3 and p5, and p4 is skipped. In the group case the
  // visible pictures count as p1, g1, g2, p4, show, p6, so p4 and the slideshow fall out and p6 is
  // the back one. The last case shows that equal layers and sources are not merged.
  const std::vector<Case> cases{
      {{picture("p1", "s1"), picture("p2", "s2"), picture("p3", "s3"), picture("p4", "s4"),
        picture("p5", "s5")},
       {"p5", "p3", "p2", "p1"},
       {"s1", "s2", "s3", "s5"}},
      {{picture("p1", "s1"), picture("p2", "s2"), picture("p3", "s3"), picture("p4", "s4"),
        picture("p5", "s5"), picture("p6", "s6")},
       {"p6", "p3", "p2", "p1"},
       {"s1", "s2", "s3", "s6"}},
      // A group's pictures count in its place; a hidden group's and a hidden layer's do not;
      // a slideshow takes a place but names no source.
      {{picture("p1", "s1"), group("pair", {picture("g1", "s2"), picture("g2", "s3")}),
        hidden(group("off", {picture("h1", "s7")})), hidden(picture("h2", "s8")),
        picture("p4", "s4"), layer("show", slideshow("x").content), picture("p6", "s6")},
       {"p6", "g2", "g1", "p1"},
       {"s1", "s2", "s3", "s6"}},
      {{picture("p1", "s1"), picture("p1", "s1")}, {"p1", "p1"}, {"s1", "s1"}},
  };
  for (const Case& c : cases) {
    const CoreState state = showingOnLive(c.layers);
    EXPECT_EQ(drawnLayers(state.renderPlan(RenderTarget::live()).draws), c.drawn);
    std::vector<std::string> sources;
    // drawnSources must choose the same pictures as the render plan, as the mix plan's sound
    // depends on which are drawn; only its order is the opposite.
    for (const SourceID& source : state.live.side.composition.drawnSources()) {
      sources.push_back(source.rawValue);
    }
    EXPECT_EQ(sources, c.sources);
  }
}

TEST(ProgramRenderPlan, RoundsBothEdgesAndClipsGroupMembersToTheirGroup) {
  // Boxes are fractions of the canvas: 0.25 of 1920 is 480 and 0.5 of 1080 is 540, with a size of
  // 960 by 270.
  const CoreState wide = showingOnLive({boxed(picture("cam", "camA"), Box(0.25, 0.5, 0.5, 0.25))});
  EXPECT_EQ(wide.renderPlan(RenderTarget::live()).draws,
            std::vector<Draw>{pictureDraw("cam", "camA", {480, 540, 960, 270})});

  // Edges at 62.5 and 187.5 round away from zero to 63 and 188.
  SceneSetup none;
  CoreState narrow(SceneState(none, StreamBase::CanvasSize(1000, 1000)), {}, at(0));
  narrow.live.side.composition.layers = {
      boxed(picture("cam", "camA"), Box(0.0625, 0.0625, 0.125, 0.125))};
  // The size is the distance between the rounded edges, 188 - 63 = 125, so layers that share an
  // edge also share its pixel.
  EXPECT_EQ(narrow.renderPlan(RenderTarget::live()).draws,
            std::vector<Draw>{pictureDraw("cam", "camA", {63, 63, 125, 125})});

  const PixelRect groupBox{960, 0, 960, 540};
  // A member's box is a fraction of its group, not of the canvas. The group covers 960 by 540 from
  // x 960, so half starts at 960 + 480 = 1440 and 270. Both members carry the group's box as their
  // clip.
  const CoreState grouped =
      showingOnLive({boxed(group("pair", {picture("whole", "camA"),
                                          boxed(picture("half", "camB"), Box(0.5, 0.5, 0.5, 0.5))}),
                           Box(0.5, 0, 0.5, 0.5))});
  EXPECT_EQ(grouped.renderPlan(RenderTarget::live()).draws,
            (std::vector<Draw>{pictureDraw("half", "camB", {1440, 270, 480, 270}, 0, groupBox),
                               pictureDraw("whole", "camA", groupBox, 0, groupBox)}));
}

TEST(ProgramRenderPlan, DrawsEachLayerAsItsContentAsks) {
  Layer seeThrough = boxed(picture("see", "camB"), Box(0, 0, 0.5, 0.5));
  seeThrough.seeThroughBlack = true;
  Layer notSeeThrough = picture("plain", "camA");
  notSeeThrough.seeThroughBlack = false;
  notSeeThrough.fit = StreamBase::Fit::fill;
  notSeeThrough.crop = StreamBase::Crop(0.1, 0, 0.1, 0);
  CoreState state = showingOnLive({graphic("name", GraphicKind::lowerThird), seeThrough,
                                   notSeeThrough, picture("unset", "camC"), holding("h")});
  // Index 4 is the Holding slide layer, the last in the list and so behind the pictures.
  state.live.side.composition.layers.edit([](auto& layers) { layers[4].visible = false; });
  // Only camera A has a revision here. Camera C has none and is expected at revision 0.
  state.live.side.composition.revisions = {{SourceID("camA"), 4}};

  const std::vector<Draw> draws = state.renderPlan(RenderTarget::live()).draws;
  // Has to stop the test on failure, because the draws are read by index below.
  ASSERT_EQ(drawnLayers(draws), (std::vector<std::string>{"unset", "plain", "see"}))
      << "a lower third without contents draws nothing; the Holding slide layer neither";
  EXPECT_EQ(draws[0], pictureDraw("unset", "camC", fullHD));
  EXPECT_EQ(draws[1], (Draw{key("camA", 4), fullHD, std::nullopt, StreamBase::Fit::fill,
                            StreamBase::Crop(0.1, 0, 0.1, 0), 1, LayerID("plain"), false}));
  EXPECT_TRUE(draws[2].seeThroughBlack);

  // A graphic layer is fitted uncropped whatever the layer says; it never sees through black.
  state.live.side.composition.graphics.lowerThird = LowerThird{"Anna", "Pastor", std::nullopt};
  state.live.side.composition.layers.edit([](auto& layers) {
    layers[0].fit = StreamBase::Fit::stretch;
    layers[0].seeThroughBlack = true;
  });
  // The last draw is the frontmost layer, which is the lower third now that it has contents.
  const Draw name = state.renderPlan(RenderTarget::live()).draws.back();
  EXPECT_EQ(name.layer, LayerID("name"));
  EXPECT_EQ(name.fit, StreamBase::Fit::fit);
  EXPECT_FALSE(name.seeThroughBlack);
}

TEST(ProgramRenderPlan, NextIsShownAsATakeWouldPutItOnAir) {
  CoreState state = startOf(churchShow());
  // An empty Next or an unknown scene gives an empty plan. Only Live falls back to the holding
  // slide.
  EXPECT_EQ(state.renderPlan(RenderTarget::next()), RenderPlan{});
  EXPECT_EQ(state.renderPlan(RenderTarget::scene(SceneID("gone"))), RenderPlan{});

  state = after(state, putInNext("worship"), 4);
  state.removed = {SourceID("camA")};
  const RenderPlan next = state.renderPlan(RenderTarget::next());
  // Next goes through the same steps as a scene preview, including the hiding of removed sources,
  // so what is seen beforehand matches what a take brings.
  EXPECT_EQ(next, state.renderPlan(RenderTarget::scene(SceneID("worship"))));
  EXPECT_EQ(next.transition, std::nullopt);
  // Camera A is gone, so the scene's own Holding slide layer shows.
  EXPECT_EQ(drawnLayers(next.draws), (std::vector<std::string>{"holding-words", "worship-name"}));

  state.scenes.setup.scenes.edit([](auto& scenes) { scenes.erase(scenes.begin()); });
  EXPECT_EQ(state.renderPlan(RenderTarget::next()), RenderPlan{}) << "Next names a lost scene";
}

TEST(ProgramRenderPlan, NextTurnsPagesWithLiveOnlyWhenItShowsTheSameSlides) {
  SceneSetup show = churchShow();
  Scene otherSermon = show.scenes[1];
  otherSermon.id = SceneID("other-sermon");
  // Holds two of the same pages in another order, so the slides differ from those on Live and its
  // second page happens to be the one Live shows.
  otherSermon.graphics.sermonSlides = SermonSlides{{sermonPages()[2], sermonPages()[1]}};
  otherSermon.layers = {layer("other-slides", otherSermon.layers[0].content),
                        layer("other-hold", LayerContent::holdingSlide())};
  show.scenes.edit([&](auto& scenes) { scenes.push_back(otherSermon); });
  CoreState state = after(startOf(show), putInNext("sermon"), 0);
  // After the cut the sermon is on Live and still in Next; the step then turns Live from page 0 to
  // page 1.
  state = after(after(state, cut(), 1), turnPage(1), 2);

  const auto slideShown = [](const RenderPlan& plan) {
    // Takes the frontmost draw, which must be a graphic: on a camera picture there would be no
    // content to read.
    return plan.draws.back().source.graphic()->content;
  };
  const StreamBase::GraphicContent page2{StreamBase::GraphicContent::Picture{sermonPages()[1]}};
  EXPECT_EQ(slideShown(state.renderPlan(RenderTarget::live())), page2);
  EXPECT_EQ(slideShown(state.renderPlan(RenderTarget::next())), page2);
  // This scene has other slides, so it ignores Live's page 1 and opens at its own first,
  // sermonPages()[2]. Had the page number been shared, it would show sermonPages()[1].
  EXPECT_EQ(slideShown(state.renderPlan(RenderTarget::scene(SceneID("other-sermon")))),
            StreamBase::GraphicContent(StreamBase::GraphicContent::Picture{sermonPages()[2]}));
}

}  // namespace
