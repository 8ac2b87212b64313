/*
 * Checks what a layer gives to be drawn: a graphic with its content and designed size, or nothing.
 * A graphic layer takes its text and pictures from the scene's contents and its clock values and
 * page from the timing, while words, slideshows and images carry their own content. The tests
 * start from one full set of contents and one timing, then change or clear a value at a time.
 */
#include <gtest/gtest.h>

#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/GraphicTiming.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using StreamBase::Graphic;
using StreamBase::GraphicContent;
using StreamBase::PixelSize;

const Platform::Url back("file:///pictures/back.png");
const Platform::Url bar("file:///pictures/series.png");
const std::vector<Platform::Url> pages{Platform::Url("file:///slides/1.png"),
                                       Platform::Url("file:///slides/2.png"),
                                       Platform::Url("file:///slides/3.png")};

// Fills in all five kinds, so that a missing graphic in a test comes from the one value that test
// changed.
GraphicContents contents() {
  GraphicContents c;
  c.lowerThird = LowerThird{"Anna Berg", "Pastor", "classic"};
  c.message = Message{"Welcome", "Coffee after the service", std::nullopt};
  c.countdown = Countdown{CountdownEnd::after(300), std::nullopt, back};
  c.seriesBar = SeriesBar{bar, SeriesBar::broadcast};
  c.sermonSlides = SermonSlides{pages};
  return c;
}

GraphicTiming timing() {
  return {Platform::Date{800'000'000}, 300, Platform::MediaTime::make(5, 1), 0};
}

TEST(LayerGraphic, DrawsEachGraphicKindFromTheSceneContents) {
  const GraphicContents c = contents();
  const GraphicTiming t = timing();
  // The message joins its title and its line with a line break. The slides row expects the first
  // picture because the timing starts at page 0.
  const std::vector<std::pair<GraphicKind, Graphic>> cases{
      {GraphicKind::lowerThird,
       Graphic(GraphicContent::LowerThird{"Anna Berg", "Pastor", "classic"}, {960, 160})},
      {GraphicKind::message,
       Graphic(GraphicContent::Message{"Welcome\nCoffee after the service", std::nullopt},
               {960, 160})},
      {GraphicKind::countdown,
       Graphic(GraphicContent::Countdown{Platform::Date{800'000'000}, 300, std::nullopt, back},
               {700, 300})},
      {GraphicKind::seriesBar,
       Graphic(GraphicContent::Picture{bar}, {1632, 250}, SeriesBar::broadcast)},
      {GraphicKind::sermonSlides, Graphic(GraphicContent::Picture{pages[0]}, {1920, 1080})},
  };
  for (const auto& [kind, expected] : cases) {
    EXPECT_EQ(graphic("G", kind).graphic(c, t), expected) << rawValue(kind);
    // With nothing filled in for its kind, a layer gives no graphic at all, not an empty one.
    EXPECT_EQ(graphic("G", kind).graphic(GraphicContents{}, t), std::nullopt) << rawValue(kind);
  }
}

TEST(LayerGraphic, NeedsTheTimingItDrawsWith) {
  GraphicContents c = contents();
  GraphicTiming t = timing();
  const Layer countdown = graphic("C", GraphicKind::countdown);
  // Without an end time there is nothing to count down to, so full contents alone are not enough.
  t.countdownEnd.reset();
  EXPECT_EQ(countdown.graphic(c, t), std::nullopt);
  t = timing();
  // The design also sets the size: this one fills 1920 by 1080, where the countdown without a
  // design is 700 by 300.
  c.countdown->design = "retro";
  EXPECT_EQ(countdown.graphic(c, t)->designedSize, (PixelSize{1920, 1080}));

  const Layer slides = graphic("S", GraphicKind::sermonSlides);
  // Pages count from 0 and there are three, so -1 and 3 lie just outside either end. They give no
  // graphic and are not moved to the nearest page.
  for (std::int64_t page : {-1, 3}) {
    t.sermonPage = page;
    EXPECT_EQ(slides.graphic(c, t), std::nullopt) << page;
  }
  t.sermonPage = 2;
  EXPECT_EQ(slides.graphic(c, t), Graphic(GraphicContent::Picture{pages[2]}, {1920, 1080}));

  // An empty second line adds no line break, so the text is just the title.
  c.message->line = "";
  EXPECT_EQ(graphic("M", GraphicKind::message).graphic(c, t)->content,
            GraphicContent(GraphicContent::Message{"Welcome", std::nullopt}));
  // An empty title still keeps its line break, so the line stays in second place and does not move
  // up.
  c.message = Message{"", "Only a line", std::nullopt};
  EXPECT_EQ(graphic("M", GraphicKind::message).graphic(c, t)->content,
            GraphicContent(GraphicContent::Message{"\nOnly a line", std::nullopt}));
}

TEST(LayerGraphic, HoldingSlideContentsAreDesignedAtTheirPlaceOrTheirOwnSize) {
  const GraphicTiming t = timing();
  // The qualified name is needed: the variable hides the function of the same name from the moment
  // it is declared.
  Layer words = ShowBuilders::words("W");
  words.box = Box{0.1, 0.2, 0.3, 0.25};
  // The size follows the box: 0.3 of 1920 is 576 and 0.25 of 1080 is 270. Empty scene contents do
  // no harm, as the words belong to the layer.
  EXPECT_EQ(words.graphic({}, t),
            Graphic(GraphicContent::Words{"Welcome", 1, 1, 1, 96}, {576, 270}));

  Layer show = slideshow("S");
  show.box = Box{0.1, 0, 0.3, 1};
  const auto slideshowGraphic = show.graphic({}, t);
  // Stops the test before the value is read, since reading an empty optional is undefined.
  ASSERT_TRUE(slideshowGraphic.has_value());
  EXPECT_EQ(slideshowGraphic->content,
            GraphicContent(GraphicContent::Slideshow{
                {Platform::Url("file:///slides/a.png"), Platform::Url("file:///slides/b.png")},
                8,
                true,
                Platform::MediaTime::make(5, 1)}));
  EXPECT_EQ(slideshowGraphic->designedSize, (PixelSize{576, 1080}));

  Layer photo = layer("I", LayerContent::image({back, 4000, 3000}));
  photo.box = Box{0.5, 0.5, 0.1, 0.1};
  // An image keeps its own 4000 by 3000, although its box covers just a tenth of the canvas each
  // way.
  EXPECT_EQ(photo.graphic({}, t), Graphic(GraphicContent::Picture{back}, {4000, 3000}));

  // Full contents are passed, so the empty result is due to the layer's content and not to missing
  // data.
  for (const Layer& none : {picture("P", "camera"), group("G", {}), holding("H")}) {
    EXPECT_EQ(none.graphic(contents(), t), std::nullopt);
  }
}

}  // namespace
