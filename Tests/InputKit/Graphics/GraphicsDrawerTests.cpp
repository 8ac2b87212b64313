/*
 * Draws graphics into buffers and judges them by their pixels: boxes around covered or coloured
 * pixels give places and sizes, runs of rows count the lines of text, and the lowest alpha tells
 * whether anything shows through. A graphic, a variant and a size go in; a buffer or null comes
 * out. Time enters through look(), which turns a moment into the variant that a drawing is asked
 * for. Tests that need a picture file write one with halves() into a temporary folder, so the
 * expected places of red and blue follow from its size. Drawers are local to their tests and share
 * no cached pictures.
 */
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CountdownDesigns/Fixtures.h"
#include "PictureProbes.h"
#include "Platform/Draw/DrawContext.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::GraphicsDrawer;
using InputKitTesting::boxOf;
using InputKitTesting::isCovered;
using InputKitTesting::isLetter;
using InputKitTesting::Pixels;
using InputKitTesting::runsOfRows;
using StreamBase::Graphic;
using StreamBase::GraphicContent;

// A reference: the canvas constant of another file may not be made yet when this file's are.
const StreamBase::CanvasSize& hd = StreamBase::CanvasSize::hd;

// No clock goes in: a countdown's seconds left and a slideshow's picture number both arrive as the
// variant. Null comes back when there is nothing to draw, so tests that read pixels need a buffer
// first.
Platform::PixelBuffer::Ref draw(GraphicsDrawer& drawer, const Graphic& graphic,
                                std::int64_t variant, std::int64_t width, std::int64_t height) {
  return drawer.draw(graphic, variant, width, height, hd);
}

// Without a catalogue and its fonts, countdowns come out as the plain plate; without a words font,
// words are in the bold interface face.
GraphicsDrawer plainDrawer() { return GraphicsDrawer(std::nullopt, std::nullopt, std::nullopt); }

// A null design and a design that is not found are different cases: the first plate grows to the
// picture, the second keeps its 1080-line size.
Graphic countdown(std::optional<std::string> design, std::optional<Platform::Url> backdrop = {},
                  double end = 1000) {
  return Graphic(
      GraphicContent::Countdown{Platform::Date{end}, 600, std::move(design), std::move(backdrop)},
      {1920, 1080});
}

// A picture file of the given size: its left half red, its right half blue, opaque.
Platform::Url halves(const std::filesystem::path& file, int width, int height) {
  auto context = Platform::DrawContext::make(width, height);
  Platform::Path left;
  // The height is cast because an int variable does not convert to a double inside braces without
  // a narrowing error.
  left.addRect({0, 0, width / 2.0, static_cast<double>(height)});
  Platform::Path right;
  right.addRect({width / 2.0, 0, width / 2.0, static_cast<double>(height)});
  context->fill(left, {1, 0, 0, 1});
  context->fill(right, {0, 0, 1, 1});
  // EXPECT, not ASSERT: ASSERT returns without a value, which does not compile in a function that
  // returns one.
  EXPECT_TRUE((*context->finishImage())->writePng(file).has_value());
  return Platform::Url::fromFilePath(file);
}

// The limits leave room for scaling and rounding, yet a transparent pixel or an even mix of the
// two colours is neither red nor blue.
bool isRed(Platform::Pixel pixel) { return pixel.red > 200 && pixel.blue < 50; }
bool isBlue(Platform::Pixel pixel) { return pixel.blue > 200 && pixel.red < 50; }

TEST(GraphicsDrawer, LooksAreTheProgramsVariants) {
  GraphicsDrawer drawer = plainDrawer();
  // 110 seconds on the stream's clock and 500 on the wall clock: the slideshow below counts from
  // the first, the countdowns from the second.
  const StreamBase::FrameTime time(Platform::MediaTime::make(110, 1), Platform::Date{500});
  const std::vector<Graphic> graphics = {
      countdown(std::nullopt, std::nullopt, 500 + 3725), countdown(std::nullopt, std::nullopt, 400),
      Graphic(
          GraphicContent::Slideshow{{Platform::Url("file:///a.png"), Platform::Url("file:///b.png"),
                                     Platform::Url("file:///c.png")},
                                    5,
                                    true,
                                    Platform::MediaTime::make(100, 1)},
          {1920, 1080}),
      Graphic(GraphicContent::LowerThird{"Anna", "Pastor", std::nullopt}, {960, 160})};
  for (const Graphic& graphic : graphics) {
    EXPECT_EQ(drawer.look(graphic, time), StreamBase::GraphicLook::of(graphic, time));
  }
  // The loop shows that the drawer agrees with the program's rule; these fixed numbers would also
  // catch both being wrong together. The first countdown ends 3725 seconds after 500, the second
  // ended 100 seconds before it and stays at 0.
  EXPECT_EQ(drawer.look(graphics[0], time).variant, 3725);
  EXPECT_EQ(drawer.look(graphics[1], time).variant, 0);
  // The show began at 100 with 5 seconds a picture: (110 - 100) / 5 is 2. Just at the change,
  // picture 1 is still the base and picture 2 lies over it at 0.
  EXPECT_EQ(drawer.look(graphics[2], time),
            (StreamBase::GraphicLook{1, StreamBase::GraphicLook::Over{2, 0}}));
}

TEST(GraphicsDrawer, AMessageDrawsOneOrTwoLinesAsItsTextSplits) {
  GraphicsDrawer drawer = plainDrawer();
  const auto lines = [&](const std::string& text) {
    const auto picture =
        draw(drawer, Graphic(GraphicContent::Message{text, std::nullopt}, {960, 160}), 0, 960, 160);
    // Lines are counted as runs of rows with light pixels, so two lines count as two only while an
    // empty row lies between them.
    return runsOfRows(Pixels(*picture), isLetter).size();
  };
  EXPECT_EQ(lines("Welcome\nPlease take a seat"), 2u);
  EXPECT_EQ(lines("\nWelcome"), 1u);
  EXPECT_EQ(lines("Welcome\r\nPlease take a seat"), 1u);
  EXPECT_EQ(lines(""), 0u);
}

TEST(GraphicsDrawer, APicturesBufferIsTaggedBgraOfExactlyTheSizeAskedFor) {
  GraphicsDrawer drawer = plainDrawer();
  // 481 by 97 is no simple fraction of the designed 960 by 160, so a buffer rounded to even sizes
  // or kept in the designed proportions would fail.
  const auto picture =
      draw(drawer, Graphic(GraphicContent::LowerThird{"Anna", "", std::nullopt}, {960, 160}), 0,
           481, 97);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 481);
  EXPECT_EQ(picture->height(), 97);
  EXPECT_EQ(picture->format(), Platform::PixelFormat::bgra);
  EXPECT_EQ(picture->colourTags(), Platform::ColourTags::bt709());
  // What is not drawn stays transparent.
  EXPECT_EQ(Pixels(*picture).at(480, 96).alpha, 0);
}

TEST(GraphicsDrawer, APlainCountdownPlateIs700By300AtMostOnAFullPictureWhenItsDesignIsMissing) {
  GraphicsDrawer drawer = plainDrawer();
  // A design named while no catalogue is there: the plate keeps its 1080-line size, centred.
  const auto missing = draw(drawer, countdown("showcase"), 3725, 1920, 1080);
  ASSERT_NE(missing, nullptr);
  const auto plate = boxOf(Pixels(*missing), isCovered);
  // The plate is 700 by 300: (1920 - 700) / 2 is 610 and (1080 - 300) / 2 is 390. The box is
  // inclusive, so its far edges are 610 + 699 and 390 + 299.
  EXPECT_EQ(plate.left, 610);
  EXPECT_EQ(plate.right, 1309);
  EXPECT_EQ(plate.top, 390);
  EXPECT_EQ(plate.bottom, 689);
  EXPECT_EQ(runsOfRows(Pixels(*missing), isLetter).size(), 2u);

  // Without a design the plate grows to the picture: 2.74 times here, the whole width.
  const auto plain = draw(drawer, countdown(std::nullopt), 0, 1920, 1080);
  // The height would allow 1080 / 300, or 3.6 times; the width, at 1920 / 700, is the tighter
  // limit and decides.
  const auto grown = boxOf(Pixels(*plain), isCovered);
  EXPECT_EQ(grown.left, 0);
  EXPECT_EQ(grown.right, 1919);

  // A countdown whose end is no number still draws its plate.
  EXPECT_NE(draw(drawer, countdown("showcase", std::nullopt, NAN), 5, 700, 300), nullptr);
}

TEST(GraphicsDrawer, ADesignedCountdownIsTransparentOnBackgroundExactlyWithoutABackdrop) {
  const TestSupport::TemporaryFolder folder;
  CountdownDesigns::CountdownDesign design = CountdownFixtures::showcase();
  // Set before the catalogue is built, since its list takes a copy of the design.
  design.category = "on-background";
  GraphicsDrawer drawer(CountdownDesigns::CountdownCatalog{"1", {design}},
                        CountdownFixtures::fonts(), std::nullopt);
  const auto lowestAlpha = [](const Platform::PixelBuffer& picture) {
    int lowest = 255;
    const Pixels pixels(picture);
    // Every seventh pixel both ways is looked at, 138 by 78 samples at 960 by 540. A result below
    // 255 proves a see-through pixel; 255 speaks for the samples alone.
    for (int y = 0; y < pixels.height; y += 7) {
      for (int x = 0; x < pixels.width; x += 7)
        lowest = std::min<int>(lowest, pixels.at(x, y).alpha);
    }
    return lowest;
  };
  // Transparent, the design's background is left out: its scrim alone lies over what is behind.
  const auto bare = draw(drawer, countdown("showcase"), 300, 960, 540);
  ASSERT_NE(bare, nullptr);
  EXPECT_LT(lowestAlpha(*bare), 255);

  // 320 by 180 has the proportions of 960 by 540, so the backdrop covers the picture whether it is
  // fitted or filled.
  const auto backdrop = halves(folder / "backdrop.png", 320, 180);
  const auto over = draw(drawer, countdown("showcase", backdrop), 300, 960, 540);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(lowestAlpha(*over), 255);
  // A backdrop that cannot be read counts as none.
  const auto unreadable =
      draw(drawer, countdown("showcase", Platform::Url::fromFilePath(folder / "gone.png")), 300,
           960, 540);
  EXPECT_LT(lowestAlpha(*unreadable), 255);

  // The designs can be replaced: a catalogue without the design brings the plain plate back.
  drawer.use(CountdownDesigns::CountdownCatalog{"2", {}}, CountdownFixtures::fonts());
  const auto plain = draw(drawer, countdown("showcase"), 300, 960, 540);
  // The graphic still names the missing design, so the plate keeps its 1080-line size: 700 * 540 /
  // 1080 is 350. The 1 is added because both box edges are inclusive.
  EXPECT_EQ(boxOf(Pixels(*plain), isCovered).right - boxOf(Pixels(*plain), isCovered).left + 1,
            350);
}

TEST(GraphicsDrawer, APictureIsLetterboxedAndItsRegionFillsTheWholeBuffer) {
  const TestSupport::TemporaryFolder folder;
  GraphicsDrawer drawer = plainDrawer();
  const auto url = halves(folder / "halves.png", 400, 200);

  const auto whole = draw(drawer, Graphic(GraphicContent::Picture{url}, {400, 400}), 0, 200, 200);
  ASSERT_NE(whole, nullptr);
  const Pixels boxed(*whole);
  // 400 by 200 fits into 200 by 200 as 200 by 100, which leaves 50 empty rows above and below:
  // rows 50 to 149 are covered.
  EXPECT_EQ(boxOf(boxed, isCovered).top, 50);
  EXPECT_EQ(boxOf(boxed, isCovered).bottom, 149);
  EXPECT_TRUE(isRed(boxed.at(10, 100)));
  EXPECT_TRUE(isBlue(boxed.at(190, 100)));

  const auto right = draw(
      drawer,
      Graphic(GraphicContent::Picture{url}, {200, 200}, StreamBase::GraphicRegion{0.5, 0, 0.5, 1}),
      0, 200, 200);
  ASSERT_NE(right, nullptr);
  const Pixels half(*right);
  // The region is the file's right half, 200 by 200 and all blue. Bars would leave the corners
  // transparent, and a cut too far left would show red at column 0.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {199, 199}, {0, 199}, {100, 100}}) {
    EXPECT_TRUE(isBlue(half.at(x, y))) << x << "," << y;
  }

  // A region that is not valid shows the whole picture.
  const auto invalid = draw(
      drawer,
      Graphic(GraphicContent::Picture{url}, {400, 400}, StreamBase::GraphicRegion{NAN, 0, 0.5, 1}),
      0, 200, 200);
  // Red at the left means that the file's left half is there, as in the whole picture above.
  EXPECT_TRUE(isRed(Pixels(*invalid).at(10, 100)));

  // No picture, no buffer: a missing file, an address that is not a file's.
  EXPECT_EQ(draw(drawer,
                 Graphic(GraphicContent::Picture{Platform::Url::fromFilePath(folder / "gone.png")},
                         {400, 400}),
                 0, 200, 200),
            nullptr);
  EXPECT_EQ(
      draw(drawer,
           Graphic(GraphicContent::Picture{Platform::Url("https://example.com/a.png")}, {400, 400}),
           0, 200, 200),
      nullptr);
}

TEST(GraphicsDrawer, ASlideshowFillsItsBufferWithThePictureOfTheVariant) {
  const TestSupport::TemporaryFolder folder;
  GraphicsDrawer drawer = plainDrawer();
  const auto wide = halves(folder / "wide.png", 400, 200);
  const auto other = halves(folder / "other.png", 200, 400);
  const Graphic show(
      GraphicContent::Slideshow{{wide, other}, 5, true, Platform::MediaTime::make(0, 1)},
      {1920, 1080});
  const auto first = draw(drawer, show, 0, 200, 200);
  ASSERT_NE(first, nullptr);
  const Pixels filled(*first);
  // The test is turned round: it looks for pixels that are not opaque, and an empty box means
  // there are none.
  EXPECT_EQ(boxOf(filled, [](Platform::Pixel p) { return p.alpha < 255; }).empty(), true);
  // Filling 200 by 200 keeps the file's columns 100 to 299, so red and blue still meet in the
  // middle. Both samples lie in rows that a letterboxed picture would leave empty.
  EXPECT_TRUE(isRed(filled.at(10, 10)));
  EXPECT_TRUE(isBlue(filled.at(190, 190)));
  // Variant 3 is picture 3 mod 2, the tall one: cut at its top and bottom, halves side by side.
  const auto third = draw(drawer, show, 3, 200, 200);
  EXPECT_TRUE(isRed(Pixels(*third).at(10, 190)));
  // Neither a negative variant nor an empty list, whose count of 0 allows no remainder, picks a
  // picture; both give null.
  EXPECT_EQ(draw(drawer, show, -1, 200, 200), nullptr);
  EXPECT_EQ(draw(drawer,
                 Graphic(GraphicContent::Slideshow{{}, 5, true, Platform::MediaTime::make(0, 1)},
                         {1920, 1080}),
                 0, 200, 200),
            nullptr);
}

TEST(GraphicsDrawer, SizesOfNothingDrawNothing) {
  GraphicsDrawer drawer = plainDrawer();
  const GraphicContent lowerThird = GraphicContent::LowerThird{"Anna", "Pastor", std::nullopt};
  // Zero and negative sizes, asked for or designed, are refused, and so is NaN, which a plain "<=
  // 0" test would let through. The last case has good proportions but asks for 1,048,576 columns.
  const std::vector<std::tuple<StreamBase::PixelSize, std::int64_t, std::int64_t>> cases = {
      {{960, 160}, 0, 160},   {{960, 160}, 960, 0},      {{960, 160}, -1, 160},
      {{0, 160}, 960, 160},   {{960, -1}, 960, 160},     {{NAN, 160}, 960, 160},
      {{960, NAN}, 960, 160}, {{960, 160}, 1 << 20, 160}};
  for (const auto& [designed, width, height] : cases) {
    EXPECT_EQ(draw(drawer, Graphic(lowerThird, designed), 0, width, height), nullptr)
        << designed.width << "x" << designed.height << " " << width << "x" << height;
  }
  // An endless designed size makes the scale 0: a picture all the same.
  EXPECT_NE(draw(drawer, Graphic(lowerThird, {INFINITY, 160}), 0, 960, 160), nullptr);
}

TEST(GraphicsDrawer, WordsShrinkToTheirFloorAndAreThenCutShort) {
  GraphicsDrawer drawer = plainDrawer();
  // Designed and drawn at the same 1920 by 200, so font sizes are pixels of the picture.
  const auto words = [&](const std::string& text, double size) {
    return draw(drawer, Graphic(GraphicContent::Words{text, 1, 1, 0, size}, {1920, 200}), 0, 1920,
                200);
  };
  // Leaves out the dark shadow, so the boxes below measure the letters alone.
  const auto yellow = [](Platform::Pixel p) { return p.red > 200 && p.green > 200 && p.blue < 60; };
  // Centred, in the colour asked for, with a shadow below.
  const auto centred = words("Welcome", 96);
  const auto box = boxOf(Pixels(*centred), yellow);
  EXPECT_NEAR(box.middleX(), 960, 2);
  EXPECT_NEAR(box.middleY(), 100, 2);
  EXPECT_GT(Pixels(*centred).at(960, box.bottom + 3).alpha, 0);

  // Far too long: at 24, the floor, it runs across 96% of the width and is cut there.
  std::string endless;
  // No spaces, and both tall and hanging letters, which the height check below relies on.
  for (int i = 0; i < 10'000; ++i) endless += static_cast<char>('a' + i % 26);
  const auto cut = boxOf(Pixels(*words(endless, 96)), yellow);
  // The margins are 2% of 1920 on each side, 38.4 pixels, with one pixel allowed for soft edges.
  EXPECT_GE(cut.left, 1920 * 0.02 - 1);
  EXPECT_LE(cut.right, 1920 * 0.98 + 1);
  EXPECT_GT(cut.right - cut.left, 1920 * 0.9);
  // Lowercase letters of 24 pixels: "b", "d"… rise 0.76 of it.
  EXPECT_NEAR(cut.bottom - cut.top, 0.76 * 24 + 0.24 * 24, 3);

  // A size below the floor is kept; one that is no number still ends in a line.
  const auto small = boxOf(Pixels(*words("HILL", 10)), yellow);
  // Capitals of size 10 stand 7.29 pixels high; raised to the floor of 24 they would be about
  // 17.5.
  EXPECT_NEAR(small.bottom - small.top + 1, 0.729 * 10, 1.5);
  EXPECT_NE(words("HILL", NAN), nullptr);
  EXPECT_NE(words("HILL", INFINITY), nullptr);
  EXPECT_TRUE(boxOf(Pixels(*words("", 96)), yellow).empty());
}

TEST(GraphicsDrawer, WordsAreInTheWordsFontWhenItCanBeReadAndInTheBoldInterfaceFaceOtherwise) {
  EXPECT_EQ(GraphicsDrawer::bundledWordsFont(std::nullopt), std::nullopt);
  EXPECT_EQ(GraphicsDrawer::bundledWordsFont("/opt/tessary/share"),
            std::filesystem::path("/opt/tessary/share/Fonts/DMSans-Bold.ttf"));

  // The ink's width stands in for the font's identity: the same words at the same size come out
  // differently wide in another face.
  const auto inkWidth = [](const std::optional<std::filesystem::path>& font) {
    GraphicsDrawer drawer(std::nullopt, std::nullopt, font);
    const auto picture = drawer.draw(
        Graphic(GraphicContent::Words{"Welcome home", 1, 1, 1, 64}, {1920, 200}), 0, 1920, 200, hd);
    const auto box = boxOf(Pixels(*picture), [](Platform::Pixel p) { return p.blue > 200; });
    return box.right - box.left;
  };
  const int interface = inkWidth(std::nullopt);
  // An empty box would give -1 - 1920, the same for each font, and the equal checks below would
  // pass on blank pictures.
  EXPECT_GT(interface, 0);
  // Needs the DejaVu fonts installed at this path: a file that cannot be read falls back to the
  // interface face, and the widths would be equal.
  EXPECT_NE(inkWidth("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"), interface);
  EXPECT_EQ(inkWidth("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), interface);
  EXPECT_EQ(inkWidth("/nowhere/DMSans-Bold.ttf"), interface);
  EXPECT_EQ(inkWidth("/etc/hostname"), interface);  // not a font
}

TEST(GraphicsDrawer, PreparedPicturesAreReadOnceAtTheSideTheCanvasNeeds) {
  const TestSupport::TemporaryFolder folder;
  GraphicsDrawer drawer = plainDrawer();
  const auto url = halves(folder / "halves.png", 4000, 2000);
  const Graphic picture(GraphicContent::Picture{url}, {960, 540});
  EXPECT_EQ(GraphicsDrawer::longest(picture, hd), 960);
  EXPECT_EQ(GraphicsDrawer::longest(Graphic(GraphicContent::Picture{url}, {960, 540},
                                            StreamBase::GraphicRegion{0, 0, 0.25, 1}),
                                    hd),
            1920);  // four times as wide, limited to the canvas
  // Twice the lines of the 1080-line canvas, so twice the pixels: 960 * 2.
  EXPECT_EQ(GraphicsDrawer::longest(picture, StreamBase::CanvasSize(3840, 2160)), 1920);
  // One side that is no number is enough to bring the result down to 1, even beside a good height
  // of 540.
  EXPECT_EQ(GraphicsDrawer::longest(Graphic(GraphicContent::Picture{url}, {NAN, 540}), hd), 1);
  EXPECT_EQ(GraphicsDrawer::longest(Graphic(GraphicContent::Picture{url}, {NAN, NAN}), hd), 1);

  drawer.prepare({picture, countdown(std::nullopt, url)}, hd);
  EXPECT_EQ(drawer.pictures().count(), 2u);  // at 960 for the picture, at 1920 for the backdrop
  const auto image = drawer.image(url, 960);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 960);
  std::filesystem::remove(folder / "halves.png");
  EXPECT_EQ(drawer.image(url, 960), image);  // from the cache, not the file
  // The file is gone by now, so drawing too must use the prepared picture.
  EXPECT_NE(draw(drawer, picture, 0, 960, 540), nullptr);
}

}  // namespace
