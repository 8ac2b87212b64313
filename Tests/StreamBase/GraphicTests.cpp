/*
 * Covers Graphic as a value and the look that GraphicLook::of derives from it for one FrameTime. A
 * FrameTime joins a host clock stamp with a wall date: slideshows turn by the stamp, and
 * countdowns count toward their end by the wall date. The look is a variant number and, during a
 * fade, the next picture with the progress of the fade. The last tests hold equality and hash
 * together: graphics that mean the same must agree in both, and graphics that differ in one
 * respect in neither.
 */
#include "StreamBase/Graphic.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "StreamBase/FrameTime.h"
#include "StreamBase/GraphicLook.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;
using Platform::Date;
using Platform::MediaTime;
using Platform::Url;
using TestSupport::hashOf;
using Content = Graphic::Content;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

MediaTime hostSeconds(double seconds) {
  // The cast cuts off anything below a nanosecond; inputs such as 4999.5 come out whole.
  return MediaTime::make(static_cast<std::int64_t>(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// A Sunday morning, 2025-01-05 10:30:15 UTC.
const Date sunday{757'765'815};

Url file(const std::string& name) { return Url("file:///home/anna/Pictures/" + name); }

Graphic slideshow(std::vector<Url> pictures, std::int64_t seconds, bool fades, MediaTime start) {
  return Graphic{Content::Slideshow{std::move(pictures), seconds, fades, start}, {1920, 1080}};
}

// The graphic with its payload, of the given case, changed.
template <class Case, class Change>
Graphic edited(Graphic graphic, Change change) {
  // Changes the copy taken by value, so the caller's graphic remains for the comparison. std::get
  // throws if the graphic holds another case, so a wrong Case argument can't go unnoticed.
  change(std::get<Case>(graphic.content.value));
  return graphic;
}

TEST(GraphicRegion, IsValidOnlyInsideTheWholePicture) {
  struct Case {
    Graphic::Region region;
    // Valid means x and y of at least 0, width and height above 0, and sums x + width and y +
    // height of at most 1. So 0.5 + 0.5 passes and 0.5 + 0.5000001 does not. NaN needs care,
    // because a test such as nan < 0 is false and would let it through.
    bool valid;
  };
  const std::vector<Case> cases{
      {{0, 0, 1, 1}, true},
      {{0.5, 0, 0.5, 1}, true},  // the sum reaches exactly 1
      {{-0.0, -0.0, 1, 1}, true},
      {{0.25, 0.75, 0.5, 0.25}, true},
      {{0.5, 0, 0.5000001, 1}, false},
      {{0, 0.5, 1, 0.5000001}, false},
      {{0, 0, 0, 1}, false},
      {{0, 0, 1, 0}, false},
      {{-0.1, 0, 0.5, 0.5}, false},
      {{0, -0.1, 0.5, 0.5}, false},
      {{0.5, 0.5, -0.25, 0.25}, false},
      {{nan, 0, 0.5, 0.5}, false},
      {{0, 0, nan, 0.5}, false},
      {{0, 0, 0.5, infinity}, false},
      {{-infinity, 0, 0.5, 0.5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.region.isValid(), c.valid)
        << c.region.x << ", " << c.region.y << ", " << c.region.width << ", " << c.region.height;
  }
}

TEST(GraphicRegion, ReadsAnyFourNumbers) {
  // Reading doesn't judge the region: 0.2 + 0.9 goes past the right edge, yet the four numbers are
  // kept and isValid gives the verdict afterwards.
  const auto outside =
      decodeJson<Graphic::Region>(R"({"x": 0.2, "y": 0.9, "width": 0.9, "height": 0.5})");
  EXPECT_EQ(outside, (Graphic::Region{0.2, 0.9, 0.9, 0.5}));
  EXPECT_FALSE(outside.isValid());
  EXPECT_EQ(decodeJson<Graphic::Region>(R"({"height":1,"width":1,"y":0,"x":0,"page":3})"),
            (Graphic::Region{0, 0, 1, 1}));
  EXPECT_EQ(encodeJsonText(Graphic::Region{0, 0.75, 0.5, 0.25}),
            R"({"x":0.0,"y":0.75,"width":0.5,"height":0.25})");
  EXPECT_TRUE(TestSupport::refusesToDecode<Graphic::Region>(R"({"x":0,"y":0,"width":1})",
                                                            Kind::keyNotFound));
  EXPECT_TRUE(TestSupport::refusesToDecode<Graphic::Region>(
      R"({"x":0,"y":0,"width":1,"height":"1"})", Kind::typeMismatch));
}

TEST(FrameTime, TakesTheWallDateFromOneReadingOfBothClocks) {
  const MediaTime hostNow = hostSeconds(5000);
  // The wall date is the one read together with hostNow, moved by the distance of the stamp from
  // hostNow: 5002 - 5000 makes it two seconds later.
  const FrameTime ahead(hostSeconds(5002), hostNow, sunday);
  EXPECT_EQ(ahead.stamp, hostSeconds(5002));
  EXPECT_EQ(ahead.wall, sunday.advanced(2));
  EXPECT_EQ(FrameTime(hostSeconds(4999.5), hostNow, sunday).wall, sunday.advanced(-0.5));
  // A stamp at another timescale is measured exactly.
  EXPECT_EQ(FrameTime(MediaTime::make(150'001, 30), hostNow, sunday).wall,
            sunday.advanced(1.0 / 30));
}

TEST(FrameTime, CountsTheWholeSecondsLeft) {
  const FrameTime now(hostSeconds(100), sunday);
  struct Case {
    double secondsLeft;
    // Seconds round up, so 4.9 shows 5, but an excess of about a millisecond is forgiven: 5.0005
    // still shows 5 and 5.002 shows 6. Close to the end, 0.0015 shows 1 and 0.0005 shows 0. A date
    // in the past gives 0 and no negative count.
    std::int64_t shown;
  };
  const std::vector<Case> cases{
      {4.9, 5},    {5.0, 5}, {5.0005, 5}, {5.002, 6}, {0.5, 1},       {0.0015, 1},
      {0.0005, 0}, {0, 0},   {-0.5, 0},   {-3600, 0}, {43200, 43200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(now.wholeSecondsLeft(sunday.advanced(c.secondsLeft)), c.shown) << c.secondsLeft;
  }
  // NaN counts as nothing left, whereas an infinite date stops the process in the next test.
  EXPECT_EQ(now.wholeSecondsLeft(Date{nan}), 0);
}

TEST(FrameTimeDeathTest, StopsWhenTheCountCannotBeHeld) {
  const FrameTime now(hostSeconds(100), sunday);
  EXPECT_DEATH((void)now.wholeSecondsLeft(Date{infinity}), "fit in 64 bits");
}

TEST(GraphicLook, SlideshowTurnsAndFades) {
  const MediaTime start = hostSeconds(1000);
  const std::vector<Url> three{file("1.png"), file("2.png"), file("3.png")};
  const Graphic fading = slideshow(three, 5, true, start);
  const Graphic cutting = slideshow(three, 5, false, start);
  using Over = GraphicLook::Over;
  struct Case {
    // Points at fading or cutting, which also lets the failure message name the show by comparing
    // addresses.
    const Graphic* show;
    double secondsAfterStart;
    // The first number is the picture beneath; Over holds the picture coming in and the progress
    // of its fade, from 0 toward 1.
    GraphicLook look;
  };
  // With turns of 5 s, 10.5 s is half a second into turn 2: the fading show has picture 2 half
  // over picture 1, and the cutting one shows picture 2 outright. The fade takes one second and
  // moves in thirtieths, so 0.05 s is 1.5 steps, rounded down to 1/30. At 60.5 s the turn is 12,
  // and 12 modulo 3 pictures brings back picture 0, over picture 2.
  const std::vector<Case> cases{
      {&fading, 0.5, {0, std::nullopt}},  // the first turn never fades in
      {&fading, 4.999, {0, std::nullopt}},      {&fading, 5.0, {0, Over{1, 0}}},
      {&fading, 10.5, {1, Over{2, 0.5}}},       {&fading, 11.2, {2, std::nullopt}},
      {&fading, 15.9, {2, Over{0, 0.9}}},  // back to the first picture
      {&fading, 15.05, {2, Over{0, 1.0 / 30}}}, {&fading, 60.5, {2, Over{0, 0.5}}},
      {&fading, -3, {0, std::nullopt}},  // before the start
      {&cutting, 10.5, {2, std::nullopt}},      {&cutting, 15.9, {0, std::nullopt}},
      {&cutting, 4.999, {0, std::nullopt}},
  };
  for (const Case& c : cases) {
    // Only the stamp moves while the wall date stays the same, so the turns can't come from the
    // wall date.
    const FrameTime time(start.advanced(c.secondsAfterStart), sunday);
    EXPECT_EQ(GraphicLook::of(*c.show, time), c.look)
        << (c.show == &fading ? "fading" : "cutting") << " at " << c.secondsAfterStart;
  }
}

TEST(GraphicLook, ASlideshowWithoutTurnsShowsItsFirstPicture) {
  const MediaTime start = hostSeconds(1000);
  // One picture, a turn of zero or negative length, no pictures, or an invalid start: none of
  // these gives a turn to count, and a zero length or an empty list must not end up as a divisor.
  // The empty show gives variant 0 too, so a variant of 0 does not prove that there is a picture.
  const std::vector<Graphic> still{
      slideshow({file("1.png")}, 5, true, start),
      slideshow({file("1.png"), file("2.png")}, 0, true, start),
      slideshow({file("1.png"), file("2.png")}, -5, false, start),
      slideshow({}, 5, true, start),
      slideshow({file("1.png"), file("2.png")}, 5, true, MediaTime::invalid()),
  };
  for (const Graphic& show : still) {
    for (double after : {0.0, 5.5, 12.0, 1e6}) {
      EXPECT_EQ(GraphicLook::of(show, FrameTime(start.advanced(after), sunday)),
                (GraphicLook{0, std::nullopt}))
          << after;
    }
  }
}

TEST(GraphicLook, CountdownsShowTheirSecondsAndOtherGraphicsOneRendering) {
  const FrameTime time(hostSeconds(100), sunday);
  const Graphic countdown{Content::Countdown{sunday.advanced(299.5), 300, "Aurora", std::nullopt},
                          {1920, 1080}};
  // The variant carries the whole seconds left: 299.5 rounds up to 300. The ended countdown below
  // has the same 300 in its payload and shows 0, so the number comes from the end date.
  EXPECT_EQ(GraphicLook::of(countdown, time), (GraphicLook{300, std::nullopt}));
  const Graphic ended{Content::Countdown{sunday.advanced(-10), 300, std::nullopt, std::nullopt},
                      {700, 300}};
  EXPECT_EQ(GraphicLook::of(ended, time), (GraphicLook{0, std::nullopt}));

  // Nothing in these four cases depends on the time, so a single rendering, variant 0, serves
  // throughout.
  const std::vector<Graphic> still{
      {Content::LowerThird{"Anna Berg", "Pastor", std::nullopt}, {960, 160}},
      {Content::Message{"Welcome\nPlease be seated", std::nullopt}, {960, 160}},
      {Content::Picture{file("Welcome.png")}, {1280, 720}},
      {Content::Words{"Hymn 23", 1, 1, 1, 48}, {800, 100}},
  };
  for (const Graphic& graphic : still) {
    EXPECT_EQ(GraphicLook::of(graphic, time), (GraphicLook{0, std::nullopt}));
  }
}

TEST(GraphicLook, ComparesVariantsAndWhatLiesOver) {
  using Over = GraphicLook::Over;
  EXPECT_EQ((GraphicLook{1, Over{2, 0.0}}), (GraphicLook{1, Over{2, -0.0}}));
  // 0.0 and -0.0 compare equal but differ in their bits, so a hash over the raw bytes would break
  // the agreement with equality.
  EXPECT_EQ(hashOf(GraphicLook{1, Over{2, 0.0}}), hashOf(GraphicLook{1, Over{2, -0.0}}));
  EXPECT_NE((GraphicLook{1, Over{2, 0.0}}), (GraphicLook{1, std::nullopt}));
  EXPECT_NE((GraphicLook{1, Over{2, 0.5}}), (GraphicLook{1, Over{0, 0.5}}));
  EXPECT_NE((GraphicLook{1, std::nullopt}), (GraphicLook{2, std::nullopt}));
}

// Graphics that must be equal, with equal hashes.
TEST(Graphic, EqualGraphicsHashAlike) {
  // Both are half a second with different numbers inside, so neither equality nor hash may go by
  // value and timescale separately.
  const MediaTime half = MediaTime::make(1, 2);
  const MediaTime twoQuarters = MediaTime::make(2, 4);
  struct Pair {
    const char* what;
    Graphic a;
    Graphic b;
  };
  const std::vector<Pair> equal{
      {"canonically equivalent names",
       {Content::LowerThird{"Jos\u00e9", "Ministro de m\u00fasica", "Dusk"}, {960, 160}},
       {Content::LowerThird{"Jose\u0301", "Ministro de mu\u0301sica", "Dusk"}, {960, 160}}},
      {"canonically equivalent messages",
       {Content::Message{"\u00c5rsm\u00f6te", "\u00c5"}, {960, 160}},
       {Content::Message{"A\u030arsmo\u0308te", "\u212b"}, {960, 160}}},
      {"zero and negative zero",
       {Content::Words{"Amen", 0, 0.5, 1, 48}, {800, 100}, Graphic::Region{0, 0, 1, 1}},
       {Content::Words{"Amen", -0.0, 0.5, 1, 48}, {800, 100}, Graphic::Region{-0.0, 0, 1, 1}}},
      {"slideshow starts equal as times", slideshow({file("1.png"), file("2.png")}, 5, true, half),
       slideshow({file("1.png"), file("2.png")}, 5, true, twoQuarters)},
      {"countdowns at the same instant",
       {Content::Countdown{Date{0.0}, 300, std::nullopt, file("Backdrop.jpg")}, {1920, 1080}},
       {Content::Countdown{Date{-0.0}, 300, std::nullopt, file("Backdrop.jpg")}, {1920, 1080}}},
  };
  for (const Pair& pair : equal) {
    EXPECT_EQ(pair.a, pair.b) << pair.what;
    EXPECT_EQ(hashOf(pair.a), hashOf(pair.b)) << pair.what;
  }
}

TEST(Graphic, AnyDifferenceMakesAnotherGraphic) {
  const Graphic lowerThird{Content::LowerThird{"Anna Berg", "Pastor", std::nullopt}, {960, 160}};
  const Graphic words{Content::Words{"Hymn 23", 1, 1, 1, 48}, {800, 100}};
  const Graphic countdown{Content::Countdown{sunday, 300, "Aurora", std::nullopt}, {1920, 1080}};
  const Graphic show = slideshow({file("1.png"), file("2.png")}, 5, true, MediaTime::make(1, 2));
  using LowerThird = Content::LowerThird;
  using Countdown = Content::Countdown;
  using Slideshow = Content::Slideshow;
  const auto withRegion = [&](const Graphic::Region& region) {
    // Content and size are taken from words unchanged, leaving the region as the one difference.
    return Graphic(words.content, words.designedSize, region);
  };
  struct Pair {
    const char* what;
    Graphic a;
    Graphic b;
  };
  // Equality is forgiving about how an accent is encoded and about nothing else in these texts:
  // "pastor" differs from "Pastor", and a grave accent from an acute one. An absent design is not
  // an empty one, a region outside the picture does not count as none, and the case of the content
  // matters even where the text is the same.
  const std::vector<Pair> different{
      {"title", lowerThird, edited<LowerThird>(lowerThird, [](auto& c) { c.title = "pastor"; })},
      {"design absent or empty", lowerThird,
       edited<LowerThird>(lowerThird, [](auto& c) { c.design = ""; })},
      {"another accent",
       {Content::Message{"Jos\u00e9", std::nullopt}, {960, 160}},
       {Content::Message{"Jose\u0300", std::nullopt}, {960, 160}}},
      {"same texts in another case",
       {Content::Message{"Anna Berg", std::nullopt}, {960, 160}},
       {Content::LowerThird{"Anna Berg", "", std::nullopt}, {960, 160}}},
      {"colour", words, edited<Content::Words>(words, [](auto& c) { c.blue = 0.999; })},
      {"designed size", words, Graphic(words.content, {800, 101})},
      {"invalid region against none", words, withRegion({0.2, 0.9, 0.9, 0.5})},
      {"region", withRegion({0, 0, 1, 0.5}), withRegion({0, 0, 0.5, 1})},
      {"end", countdown, edited<Countdown>(countdown, [](auto& c) { c.end = sunday.advanced(1); })},
      {"backdrop", countdown,
       edited<Countdown>(countdown, [](auto& c) { c.backdrop = file("b.jpg"); })},
      {"pictures in another order", show,
       slideshow({file("2.png"), file("1.png")}, 5, true, MediaTime::make(1, 2))},
      {"one picture more", show,
       edited<Slideshow>(show, [](auto& c) { c.pictures.push_back(file("1.png")); })},
      {"fades", show, edited<Slideshow>(show, [](auto& c) { c.fades = false; })},
      {"start", show, edited<Slideshow>(show, [](auto& c) { c.start = MediaTime::make(1, 3); })},
  };
  for (const Pair& pair : different) {
    EXPECT_NE(pair.a, pair.b) << pair.what;
    // A match here would mean that the hash passes over the member in which the pair differs.
    EXPECT_NE(hashOf(pair.a), hashOf(pair.b)) << pair.what;
  }
  // A number that is not a number equals nothing, not even itself.
  const Graphic unsized{Content::Words{"Amen", 1, 1, 1, nan}, {800, 100}};
  // One NaN in the payload makes the whole graphic unequal to itself, so a search by equality
  // never finds such a graphic, not even with the same object.
  EXPECT_NE(unsized, unsized);
}

}  // namespace
