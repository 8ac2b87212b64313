#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Holding/WordColour.h"
#include "Studio/Holding/WordSize.h"
#include "Studio/Layers/StackEditor.h"
#include "Support/StudioFixture.h"

namespace {

using namespace StudioFixtures;
using SceneCore::Layer;
using SceneCore::LayerContent;
using SceneCore::Slideshow;
using SceneCore::Words;
using Studio::StackEditor;
using Studio::WordColour;
using Studio::WordSize;

Platform::Url url(const std::string& name) {
  return Platform::Url::fromFilePath("/pictures/" + name);
}

std::vector<Platform::Url> urls(const std::vector<std::string>& names) {
  std::vector<Platform::Url> made;
  for (const std::string& name : names) made.push_back(url(name));
  return made;
}

Layer slideshowOf(const std::string& id, const std::vector<std::string>& pictures) {
  return ShowBuilders::layer(id, LayerContent::slideshow({urls(pictures), 8, false}));
}

// The Holding slide's editor over a show whose Holding slide holds the given layers; pictures
// picked are used where they lie unless a test gives the editor a library.
class HoldingSlideTest : public StudioTest {
 protected:
  void openHolding(std::vector<Layer> layers) {
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.holdingSlide.layers = std::move(layers);
    open(show);
  }
  std::unique_ptr<StackEditor> holding(std::optional<std::filesystem::path> library = {}) {
    return std::make_unique<StackEditor>(StackID::holdingSlide(), controller(), *engine, send, say,
                                         std::move(library));
  }
  std::optional<LayerContent> content(const std::string& id) {
    return holding()->content(LayerID(id));
  }
  std::optional<Slideshow> slideshow(const std::string& id) {
    const std::optional<LayerContent> found = content(id);
    if (!found || !found->as<LayerContent::SlideshowCase>()) return std::nullopt;
    return found->as<LayerContent::SlideshowCase>()->show;
  }
  std::string sentence(SceneCore::Refusal refusal) const {
    return std::string(SceneCore::sentence(refusal));
  }
};

TEST(WordChoices, ColoursAndSizes) {
  struct Colour {
    WordColour colour;
    const char* raw;
    double red, green, blue;
  };
  const Colour colours[] = {
      {WordColour::white, "White", 1, 1, 1},       {WordColour::black, "Black", 0, 0, 0},
      {WordColour::gold, "Gold", 0.85, 0.68, 0.25}, {WordColour::cream, "Cream", 0.96, 0.92, 0.82},
      {WordColour::blue, "Blue", 0.35, 0.55, 0.95}, {WordColour::red, "Red", 0.9, 0.25, 0.25},
  };
  ASSERT_EQ(Studio::allWordColours.size(), std::size(colours));
  for (std::size_t index = 0; index < std::size(colours); ++index) {
    const Colour& each = colours[index];
    EXPECT_EQ(Studio::allWordColours[index], each.colour);
    EXPECT_EQ(Studio::rawValue(each.colour), each.raw);
    EXPECT_EQ(Studio::wordColourFromRawValue(each.raw), each.colour);
    const Studio::WordColourRGB parts = Studio::rgb(each.colour);
    EXPECT_EQ(parts.red, each.red);
    EXPECT_EQ(parts.green, each.green);
    EXPECT_EQ(parts.blue, each.blue);
    // Words in exactly a colour of the list are of that colour.
    EXPECT_EQ(Studio::wordColourOf({"", each.red, each.green, each.blue, 96}), each.colour);
  }
  EXPECT_EQ(Studio::wordColourFromRawValue("white"), std::nullopt);
  EXPECT_EQ(Studio::wordColourOf({"", 0.9, 0.3, 0.3, 96}), WordColour::red);
  EXPECT_EQ(Studio::wordColourOf({"", 0.5, 0.5, 0.5, 96}), WordColour::gold);
  EXPECT_EQ(Studio::wordColourOf({"", 0.1, 0.1, 0.2, 96}), WordColour::black);

  EXPECT_EQ(Studio::rawValue(WordSize::small), 64);
  EXPECT_EQ(Studio::rawValue(WordSize::medium), 96);
  EXPECT_EQ(Studio::rawValue(WordSize::large), 144);
  EXPECT_EQ(Studio::title(WordSize::large), "Large");
  EXPECT_EQ(Studio::wordSizeFromRawValue(144), WordSize::large);
  EXPECT_EQ(Studio::wordSizeFromRawValue(100), std::nullopt);
  EXPECT_EQ(StackEditor::slideshowSeconds, (std::array<int, 5>{5, 8, 10, 15, 30}));
}

TEST_F(HoldingSlideTest, NewWordsAndChangedWords) {
  openHolding({});
  holding()->addWords();
  ASSERT_EQ(holding()->layers().size(), 1U);
  const LayerID added = holding()->layers().front().id;
  EXPECT_EQ(holding()->selected(), added);
  EXPECT_EQ(content(added.rawValue), LayerContent::words({"We'll be right back", 1, 1, 1, 96}));

  holding()->setWords(added, "  Back soon ", WordColour::gold, WordSize::large);
  EXPECT_EQ(content(added.rawValue), LayerContent::words({"  Back soon ", 0.85, 0.68, 0.25, 144}));
  EXPECT_EQ(said, std::nullopt);
  holding()->setWords(added, "  Back soon ", WordColour::gold, WordSize::large);
  EXPECT_EQ(said, sentence(SceneCore::Refusal::nothingChanged));
  holding()->undo();
  EXPECT_EQ(content(added.rawValue), LayerContent::words({"We'll be right back", 1, 1, 1, 96}));
}

TEST_F(HoldingSlideTest, OperationsThatReadALayerFirstDoNothingOnAnotherKind) {
  openHolding({ShowBuilders::words("words"), slideshowOf("show", {"a.png"})});
  const auto editor = holding();
  editor->addPictures({"/pictures/b.png"}, LayerID("words"), false);
  editor->removePicture(0, LayerID("words"));
  editor->setTiming(LayerID("words"), 10, true);
  editor->setWords(LayerID("show"), "Hello", WordColour::white, WordSize::small);
  editor->setTiming(LayerID("missing"), 10, true);
  editor->setWords(LayerID("missing"), "Hello", WordColour::white, WordSize::small);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(editor->content(LayerID("missing")), std::nullopt);
}

TEST_F(HoldingSlideTest, ASlideshowsPicturesAndTiming) {
  openHolding({slideshowOf("two", {"a.png", "b.png"}), slideshowOf("one", {"a.png"}),
               slideshowOf("three", {"a.png", "b.png", "c.png"})});
  const auto editor = holding();
  editor->addPictures({"/pictures/c.png", "/pictures/d.png", "/pictures/e.png"}, LayerID("two"),
                      false);
  EXPECT_EQ(slideshow("two"),
            (Slideshow{urls({"a.png", "b.png", "c.png", "d.png", "e.png"}), 8, false}));

  for (const std::int64_t index : {std::int64_t{5}, std::int64_t{3}, std::int64_t{-1}, INT64_MIN,
                                   INT64_MAX}) {
    editor->removePicture(index, LayerID("three"));
  }
  editor->removePicture(0, LayerID("one"));
  EXPECT_EQ(sent.size(), 1U);
  editor->removePicture(1, LayerID("three"));
  EXPECT_EQ(slideshow("three"), (Slideshow{urls({"a.png", "c.png"}), 8, false}));

  editor->setTiming(LayerID("one"), 20, true);
  EXPECT_EQ(slideshow("one"), (Slideshow{urls({"a.png"}), 20, true}));
  EXPECT_EQ(said, std::nullopt);
  for (const std::int64_t seconds : {std::int64_t{0}, std::int64_t{-5}, INT64_MIN}) {
    editor->setTiming(LayerID("one"), seconds, true);
    EXPECT_EQ(said, sentence(SceneCore::Refusal::invalidValue));
  }
  editor->setTiming(LayerID("one"), INT64_MAX, true);
  EXPECT_EQ(slideshow("one")->seconds, INT64_MAX);
}

TEST_F(HoldingSlideTest, SlideshowsWithoutCopies) {
  openHolding({});
  const std::filesystem::path library = folder / "Holding slide";
  const auto editor = holding(library);
  editor->addSlideshow({}, false);
  editor->addSlideshow({}, true);
  EXPECT_TRUE(sent.empty());
  editor->addSlideshow({"/pictures/a.png", "/pictures/b b.png"}, false);
  ASSERT_EQ(editor->layers().size(), 1U);
  EXPECT_EQ(slideshow(editor->layers().front().id.rawValue),
            (Slideshow{urls({"a.png", "b b.png"}), 10, true}));
  EXPECT_EQ(editor->layers().front().fit, StreamBase::Fit::fill);
  EXPECT_FALSE(std::filesystem::exists(library));
}

TEST_F(HoldingSlideTest, AtMostFourPicturesAndResettingToPlain) {
  Layer locked = slideshowOf("locked", {"a.png"});
  locked.locked = true;
  openHolding({ShowBuilders::words("words"), slideshowOf("one", {"a.png"}), locked,
               ShowBuilders::image("picture"), slideshowOf("four", {"b.png"})});
  const auto editor = holding();
  editor->addSlideshow({"/pictures/c.png"}, false);
  EXPECT_EQ(said, sentence(SceneCore::Refusal::tooManyPictures));
  editor->setTiming(LayerID("locked"), 5, true);
  EXPECT_EQ(said, sentence(SceneCore::Refusal::locked));

  editor->resetToPlain();
  std::vector<std::string> left;
  for (const Layer& each : editor->layers()) left.push_back(each.id.rawValue);
  EXPECT_EQ(left, (std::vector<std::string>{"words", "locked"}));
  editor->remove(LayerID("locked"));
  editor->lock(LayerID("locked"), false);
  editor->resetToPlain();
  ASSERT_EQ(editor->layers().size(), 1U);
  editor->resetToPlain();
  EXPECT_EQ(said, sentence(SceneCore::Refusal::nothingChanged));
}

}  // namespace
