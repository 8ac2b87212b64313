#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "CountdownDesigns/DesignCountdown.h"
#include "Fixtures.h"
#include "Support/TemporaryFolder.h"

namespace {

using CountdownDesigns::CountdownFrame;
using CountdownDesigns::DesignCountdown;
using CountdownFixtures::looksLike;
using Platform::Image;

constexpr double end = 50000;

const std::string twoFields =
    R"([{"id": "title", "label": "Title", "default": "Sunday"}, {"id": "note", "label": "Note", "default": "Soon"}])";

DesignCountdown countdown(CountdownDesigns::CountdownDesign design, double total = 600,
                          std::map<std::string, std::string> texts = {}, bool transparent = false,
                          Image::Ref backdrop = nullptr) {
  return DesignCountdown(std::move(design), end, total, CountdownFixtures::fonts(),
                         std::move(texts), "Welcome", transparent, std::move(backdrop));
}

TEST(DesignCountdown, ShowsTheNextLowerNumberAMillisecondEarly) {
  const DesignCountdown running = countdown(CountdownFixtures::design("[]"));
  struct Case {
    double before;
    std::int64_t remaining;
  };
  const std::vector<Case> cases = {{5.0, 5},    {4.002, 5},  {4.0005, 4}, {1.001, 1},
                                   {0.0015, 1}, {0.0005, 0}, {0, 0},      {-30, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(running.frame(end - c.before).remaining(), c.remaining) << c.before;
  }
}

TEST(DesignCountdown, ProgressIsTheShareThatHasPassed) {
  struct Case {
    double total;
    double before;
    double progress;
  };
  const std::vector<Case> cases = {{600, 300, 0.5}, {600, 700, 0}, {600, 600, 0}, {600, 0, 1},
                                   {0, 0, 1},       {0.2, 1, 0},   {0, 1, 0},     {-5, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(
        countdown(CountdownFixtures::design("[]"), c.total).frame(end - c.before).progress(),
        c.progress)
        << c.total << " " << c.before;
  }
}

TEST(DesignCountdown, WordsComeFromTheChurchTheDefaultsAndTheEndText) {
  const DesignCountdown running = countdown(CountdownFixtures::design("[]", "#000", twoFields), 600,
                                            {{"title", "Easter Sunday"}, {"stranger", "ignored"}});
  using Words = std::map<std::string, std::string>;
  EXPECT_EQ(running.frame(end - 1).words(), (Words{{"title", "Easter Sunday"}, {"note", "Soon"}}));
  EXPECT_EQ(running.frame(end).words(), (Words{{"title", "Welcome"}, {"note", "Soon"}}));

  DesignCountdown emptyEnd = running;
  emptyEnd.setEndText("");
  EXPECT_EQ(emptyEnd.frame(end).words().at("title"), "");
  // Repeated ids keep the first field's text; a design without fields has no words.
  const DesignCountdown repeated = countdown(CountdownFixtures::design(
      "[]", "#000",
      R"([{"id": "a", "label": "A", "default": "first"}, {"id": "a", "label": "B", "default": "second"}])"));
  EXPECT_EQ(repeated.frame(end - 5).words(), (Words{{"a", "first"}}));
  EXPECT_TRUE(countdown(CountdownFixtures::design("[]")).frame(end).words().empty());
}

TEST(DesignCountdown, FramesCompareByWhatTheyShow) {
  const auto design = CountdownFixtures::design("[]", "#000", twoFields);
  const DesignCountdown running = countdown(design);
  const CountdownFrame a = running.frame(end - 10);
  EXPECT_EQ(a, running.frame(end - 9.5));
  EXPECT_NE(a, running.frame(end - 11));

  // Another countdown of the design agrees when its frame shows the same; its fonts and its
  // kept picture do not count, nor does the progress for the hash.
  const CountdownFrame other = countdown(design).frame(end - 10);
  EXPECT_EQ(a, other);
  EXPECT_NE(a.base(), other.base());
  const CountdownFrame longer = countdown(design, 1200).frame(end - 10);
  EXPECT_NE(a, longer);
  EXPECT_EQ(std::hash<CountdownFrame>{}(a), std::hash<CountdownFrame>{}(longer));

  EXPECT_NE(a, countdown(design, 600, {{"note", "Later"}}).frame(end - 10));
  EXPECT_NE(a, countdown(design, 600, {}, true).frame(end - 10));
  EXPECT_NE(a, countdown(CountdownFixtures::design("[]", "#000", twoFields), 600, {}, false,
                         CountdownFixtures::draw({.layers = "[]", .width = 16}))
                   .frame(end - 10));
  auto renamed = design;
  renamed.id = "renamed";
  EXPECT_NE(a, countdown(renamed).frame(end - 10));
  // Only the id of the design is compared.
  auto restyled = design;
  restyled.background = CountdownDesigns::Fill::color("#fff");
  EXPECT_EQ(a, countdown(restyled).frame(end - 10));

  std::unordered_set<CountdownFrame> frames;
  for (double before : {10.0, 9.5, 11.0, 10.2}) frames.insert(running.frame(end - before));
  EXPECT_EQ(frames.size(), 2u);
}

TEST(DesignCountdown, PicturesAreSixteenByNine) {
  const CountdownFrame frame = countdown(CountdownFixtures::design("[]")).frame(end - 10);
  struct Case {
    int width;
    int height;
  };
  for (const Case& c : std::vector<Case>{{1920, 1080}, {480, 270}, {1000, 562}, {17, 9}}) {
    const auto image = frame.image(c.width);
    ASSERT_TRUE(image) << c.width;
    EXPECT_EQ(image->width(), c.width);
    EXPECT_EQ(image->height(), c.height);
  }
  for (int width : {0, -5, 1, 100000}) EXPECT_FALSE(frame.image(width)) << width;
}

// The lower layers: a rect; then a number that changes every second.
const std::string lowerAndUpper =
    R"([{"kind": "rect", "x": 0, "y": 0, "w": 400, "h": 400, "fill": "#ff0000"},
        {"kind": "number", "value": "sec", "x": 960, "y": 700, "size": 200, "font": "bebas", "color": "#ffffff"},
        {"kind": "rect", "x": 1500, "y": 0, "w": 400, "h": 400, "fill": "#0000ff"}])";

TEST(DesignCountdown, LowerLayersAreDrawnOncePerCountdown) {
  DesignCountdown running = countdown(CountdownFixtures::design(lowerAndUpper, "#00ff00"));
  const auto base = running.base();
  const auto first = running.frame(end - 10).image(1920);
  ASSERT_TRUE(first);
  ASSERT_EQ(base->timesDrawn(), 1);
  const auto kept = base->kept();
  ASSERT_TRUE(kept);

  // Later pictures of any frame, also after the texts and times change, copy the kept one.
  running.setTexts({{"x", "y"}});
  running.setEnd(end + 100);
  running.setTotal(60);
  const DesignCountdown copy = running;
  const auto second = copy.frame(end - 3).image(1920);
  ASSERT_TRUE(second);
  EXPECT_EQ(base->timesDrawn(), 1);
  EXPECT_EQ(copy.base(), base);
  EXPECT_EQ(base->kept(), kept);

  // The kept picture holds the background and the layers below the number, nothing above it.
  EXPECT_TRUE(looksLike(kept->pixel(100, 100), 255, 0, 0));
  EXPECT_TRUE(looksLike(kept->pixel(960, 900), 0, 255, 0));
  EXPECT_TRUE(looksLike(kept->pixel(1600, 100), 0, 255, 0));
  EXPECT_TRUE(looksLike(second->pixel(1600, 100), 0, 0, 255));
  EXPECT_TRUE(looksLike(second->pixel(100, 100), 255, 0, 0));

  // A preview never touches the kept picture; a new countdown starts without one.
  const DesignCountdown fresh = countdown(CountdownFixtures::design(lowerAndUpper));
  ASSERT_TRUE(fresh.frame(end - 300).image(480));
  EXPECT_EQ(fresh.base()->timesDrawn(), 0);
  EXPECT_FALSE(fresh.base()->kept());
}

TEST(DesignCountdown, PictureOverTheKeptLayersMatchesAWholeDrawing) {
  // The same frame drawn whole at 1920 (by a countdown whose first layer changes with time) and
  // over the kept lower layers shows the same pixels.
  const std::string upperFirst =
      R"([{"kind": "number", "value": "sec", "x": 100, "y": 100, "size": 1, "font": "bebas", "color": "#00000000"}])";
  const std::string layers = lowerAndUpper.substr(1, lowerAndUpper.size() - 2);
  const auto wholeDesign = CountdownFixtures::design(
      "[" + upperFirst.substr(1, upperFirst.size() - 2) + "," + layers + "]", "#00ff00");
  const auto keptDesign = CountdownFixtures::design(lowerAndUpper, "#00ff00");
  const auto whole = countdown(wholeDesign).frame(end - 42).image(1920);
  const auto overKept = countdown(keptDesign).frame(end - 42).image(1920);
  ASSERT_TRUE(whole && overKept);
  int different = 0;
  for (int y = 0; y < 1080; y += 3) {
    for (int x = 0; x < 1920; x += 3)
      different += whole->pixel(x, y) == overKept->pixel(x, y) ? 0 : 1;
  }
  EXPECT_EQ(different, 0);
}

TEST(DesignCountdown, KeptPictureOfATextFirstDesignIsTheBackgroundAlone) {
  const std::string textFirst =
      R"([{"kind": "text", "literal": "Hello", "x": 960, "y": 540, "size": 80, "font": "outfit", "color": "#ffffff"},
          {"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": "#ff0000"}])";
  for (bool transparent : {false, true}) {
    const DesignCountdown running =
        countdown(CountdownFixtures::design(textFirst, "#336699"), 600, {}, transparent);
    const auto picture = running.frame(end - 10).image(1920);
    ASSERT_TRUE(picture);
    const auto kept = running.base()->kept();
    ASSERT_TRUE(kept);
    if (transparent) {
      EXPECT_EQ(CountdownFixtures::inkCount(*kept), 0);
      // Where no layer drew, a transparent picture stays transparent.
      EXPECT_EQ(picture->pixel(1900, 1000).alpha, 0);
    } else {
      for (const auto& [x, y] :
           std::vector<std::pair<int, int>>{{0, 0}, {960, 540}, {1919, 1079}}) {
        EXPECT_TRUE(looksLike(kept->pixel(x, y), 0x33, 0x66, 0x99)) << x << "," << y;
      }
    }
    EXPECT_TRUE(looksLike(picture->pixel(50, 50), 255, 0, 0));
  }
}

TEST(DesignCountdown, ConcurrentFullPicturesShareOneKeptPicture) {
  const DesignCountdown running = countdown(CountdownFixtures::design(lowerAndUpper));
  std::vector<Image::Ref> pictures(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    threads.emplace_back([&, i] { pictures[i] = running.frame(end - 7).image(1920); });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(running.base()->timesDrawn(), 1);
  for (const auto& picture : pictures) {
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(960, 650), pictures[0]->pixel(960, 650));
  }
}

// The showcase design, drawn as a church would see it at several moments.
TEST(DesignCountdown, ShowcaseAtSeveralRemainingTimes) {
  TestSupport::TemporaryFolder folder;
  const DesignCountdown running =
      countdown(CountdownFixtures::showcase(), 600, {{"subtitle", "Service starts in"}});
  std::map<std::int64_t, Image::Ref> pictures;
  for (std::int64_t remaining : {7000, 300, 65, 1, 0}) {
    const auto picture = running.frame(end - static_cast<double>(remaining)).image(1920);
    ASSERT_TRUE(picture) << remaining;
    EXPECT_TRUE(picture->writePng(folder / ("showcase-" + std::to_string(remaining) + ".png")));
    pictures[remaining] = picture;
  }
  EXPECT_EQ(running.base()->timesDrawn(), 1);

  // The lower layers stand still: a star's centre and a tile are alike in every picture.
  for (const auto& [remaining, picture] : pictures) {
    EXPECT_TRUE(looksLike(picture->pixel(120, 120), 0xff, 0xe9, 0xa8)) << remaining;
    EXPECT_EQ(picture->pixel(140, 800), pictures[0]->pixel(140, 800)) << remaining;
  }
  // The ring empties: at 300 of 600 seconds its left half is lit and its right half is not;
  // with more than the whole to go it is full.
  const auto ringLit = [](const Image& picture, int x) {
    const Platform::Pixel pixel = picture.pixel(x, 520);
    return pixel.blue > 200 && pixel.red < 200;
  };
  EXPECT_TRUE(ringLit(*pictures[300], 960 - 300));
  EXPECT_FALSE(ringLit(*pictures[300], 960 + 300));
  EXPECT_TRUE(ringLit(*pictures[7000], 960 + 300));
  // The subtitle turns to its last colour in the last second.
  const auto subtitleHas = [](const Image& picture, int r, int g, int b) {
    for (int x = 650; x < 1270; ++x) {
      for (int y = 350; y < 392; ++y) {
        if (looksLike(picture.pixel(x, y), static_cast<std::uint8_t>(r),
                      static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 10)) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(subtitleHas(*pictures[65], 0xcf, 0xd8, 0xff));
  EXPECT_TRUE(subtitleHas(*pictures[1], 0xff, 0x8a, 0x80));
  EXPECT_FALSE(subtitleHas(*pictures[1], 0xcf, 0xd8, 0xff));

  // A preview of the whole design is drawn without the kept picture, at its own scale.
  const auto preview = running.frame(end - 300).image(480);
  ASSERT_TRUE(preview);
  EXPECT_TRUE(looksLike(preview->pixel(30, 30), 0xff, 0xe9, 0xa8, 20));
  EXPECT_EQ(running.base()->timesDrawn(), 1);
}

}  // namespace
