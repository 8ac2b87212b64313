// The slides strip over real picture files in a temporary folder, read by the real decoder on its
// own queue and handed back through a manual main queue that the test runs: how many thumbnails
// fit, what they show, and what becomes of files that give no picture.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Content/MoreSlidesTile.h"
#include "QovVovividir/ThisSunday/Content/SlideThumbnail.h"
#include "QovVovividir/ThisSunday/Content/SlidesStrip.h"
#include "Support/Documents/OutsizePictures.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"

namespace SlidesStripTests {
namespace {

using Platform::Url;
using QovVovividir::MoreSlidesTile;
using QovVovividir::SlidesStrip;
using QovVovividir::SlideThumbnail;

// The widest row: twelve thumbnails and the tile.
constexpr int widest = 12 * 116 + 11 * 8 + 8 + 54;

class SlidesStripTest : public ::testing::Test {
 protected:
  void TearDown() override {
    strip.reset();
    settle();
  }

  // A 320 × 180 picture of one colour, saved as PNG.
  Url slide(const std::string& name, QColor colour = QColor(200, 40, 40)) const {
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    const std::filesystem::path file = folder / name;
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << name;
    return Url::fromFilePath(file);
  }
  std::vector<Url> slides(int count) const {
    std::vector<Url> made;
    for (int index = 1; index <= count; ++index) {
      made.push_back(slide(std::to_string(index) + ".png"));
    }
    return made;
  }
  // Files that need not exist: they show as plain tiles.
  std::vector<Url> missing(int count) const {
    std::vector<Url> made;
    for (int index = 1; index <= count; ++index) {
      made.push_back(Url::fromFilePath(folder / ("gone-" + std::to_string(index) + ".png")));
    }
    return made;
  }
  Url written(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return Url::fromFilePath(folder / name);
  }

  void make(std::vector<Url> files, int width) {
    strip = std::make_unique<SlidesStrip>(main);
    // On the panel, as the content step shows it.
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::panel());
    strip->setPalette(colours);
    strip->setAutoFillBackground(true);
    strip->setFiles(std::move(files));
    strip->resize(width, 120);
    strip->show();
    settle();
  }

  void settle() {
    for (int round = 0; round < 3; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }
  // Runs the main queue and Qt's events until the condition holds: the pictures come back from
  // the reading queue through the main queue.
  bool settledUntil(const std::function<bool()>& condition) {
    return TestSupport::eventually([&] {
      settle();
      return condition();
    });
  }

  std::vector<SlideThumbnail*> thumbnails() const {
    std::vector<SlideThumbnail*> found;
    for (QWidget* child : strip->findChildren<QWidget*>()) {
      if (auto* thumbnail = dynamic_cast<SlideThumbnail*>(child)) found.push_back(thumbnail);
    }
    std::sort(found.begin(), found.end(),
              [](const SlideThumbnail* one, const SlideThumbnail* other) {
                return one->number() < other->number();
              });
    return found;
  }
  SlideThumbnail* thumbnail(int number) const {
    for (SlideThumbnail* each : thumbnails()) {
      if (each->number() == number) return each;
    }
    return nullptr;
  }
  // The numbers of the thumbnails shown, left to right.
  std::vector<int> shownNumbers() const {
    std::vector<SlideThumbnail*> shown;
    for (SlideThumbnail* each : thumbnails()) {
      if (each->isVisible()) shown.push_back(each);
    }
    std::sort(shown.begin(), shown.end(),
              [](const QWidget* one, const QWidget* other) { return one->x() < other->x(); });
    std::vector<int> numbers;
    for (const SlideThumbnail* each : shown) numbers.push_back(each->number());
    return numbers;
  }
  // The tile's words when it shows.
  std::optional<std::string> tileText() const {
    auto* tile = strip->findChild<MoreSlidesTile*>(QStringLiteral("sunday.slides.more"));
    if (tile == nullptr || !tile->isVisible()) return std::nullopt;
    return tile->text().toStdString();
  }
  std::string label(const char* name) const {
    auto* found = strip->findChild<QLabel*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr && found->isVisible() ? found->text().toStdString() : std::string();
  }
  bool pictured(int number) const {
    const SlideThumbnail* each = thumbnail(number);
    return each != nullptr && !each->picture().isNull();
  }
  // The colour the strip draws at the middle of a thumbnail, below its number.
  QColor drawnIn(int number, const char* state) {
    const QImage grab = ViewTests::savedGrab(*strip, "SundayContent", state);
    const SlideThumbnail* each = thumbnail(number);
    EXPECT_NE(each, nullptr) << number;
    if (each == nullptr) return {};
    return grab.pixelColor(each->mapTo(strip.get(), QPoint(58, 45)));
  }

  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue main;
  std::unique_ptr<SlidesStrip> strip;
};

TEST_F(SlidesStripTest, WithoutSlidesItSaysSoAndNothingElse) {
  make({}, 800);
  EXPECT_EQ(label("sunday.slides.empty"), "No slides chosen.");
  EXPECT_EQ(label("sunday.slides.count"), "");
  EXPECT_TRUE(thumbnails().empty());
  EXPECT_EQ(strip->shownThumbnails(), 0);
  EXPECT_EQ(strip->moreCount(), std::nullopt);
  ViewTests::saveGrab(*strip, "SundayContent", "slides-none");

  strip->setFiles(slides(2));
  settle();
  EXPECT_EQ(label("sunday.slides.empty"), "");
  strip->setFiles({});
  settle();
  EXPECT_EQ(label("sunday.slides.empty"), "No slides chosen.");
  EXPECT_EQ(label("sunday.slides.count"), "");
  EXPECT_EQ(strip->shownThumbnails(), 0);
}

TEST_F(SlidesStripTest, ThirteenSlidesShowAsManyNumberedThumbnailsAsTheWidthHolds) {
  make(slides(13), widest);
  EXPECT_EQ(label("sunday.slides.count"), "13 slides");
  EXPECT_EQ(label("sunday.slides.empty"), "");
  const QSize asked = strip->sizeHint();

  struct Case {
    int width;
    int shown;
    std::string tile;
  };
  for (const Case& each : {Case{1600, 12, "+1"}, Case{widest, 12, "+1"}, Case{widest - 1, 10, "+3"},
                           Case{1000, 6, "+7"}, Case{4 * 116 + 3 * 8 + 8 + 54, 4, "+9"},
                           Case{300, 2, "+11"}, Case{120, 2, "+11"}}) {
    strip->resize(each.width, 120);
    settle();
    std::vector<int> numbers;
    for (int number = 1; number <= each.shown; ++number) numbers.push_back(number);
    EXPECT_EQ(shownNumbers(), numbers) << each.width;
    EXPECT_EQ(strip->shownThumbnails(), each.shown) << each.width;
    EXPECT_EQ(tileText(), each.tile) << each.width;
    EXPECT_EQ(strip->moreCount(), 13 - each.shown) << each.width;
    EXPECT_EQ(strip->sizeHint(), asked) << "what it shows never changes the width it asks for";
  }
  EXPECT_EQ(label("sunday.slides.count"), "13 slides");
  EXPECT_LE(thumbnails().size(), 12u) << "never more thumbnails than a row shows";

  strip->resize(1600, 120);
  ASSERT_TRUE(settledUntil([&] { return pictured(1) && pictured(12); }));
  ViewTests::saveGrab(*strip, "SundayContent", "slides-thirteen-wide");
  strip->resize(300, 120);
  settle();
  ViewTests::saveGrab(*strip, "SundayContent", "slides-thirteen-narrow");
}

TEST_F(SlidesStripTest, InALayoutTheRowTakesTheWidthOfferedAndStaysThere) {
  // Leading-aligned in a column, as the content step places it: the row must not shrink to
  // what it shows and then show less.
  QWidget window;
  auto* line = new QHBoxLayout(&window);
  line->setContentsMargins(0, 0, 0, 0);
  strip = std::make_unique<SlidesStrip>(main);
  strip->setFiles(slides(13));
  line->addWidget(strip.get(), 0, Qt::AlignLeft | Qt::AlignTop);
  window.resize(1000, 160);
  window.show();
  for (int round = 0; round < 4; ++round) {
    settle();
    EXPECT_EQ(strip->shownThumbnails(), 6) << round;
    EXPECT_EQ(strip->moreCount(), 7) << round;
  }
  window.resize(1700, 160);
  settle();
  EXPECT_EQ(strip->shownThumbnails(), 12);
  strip->setParent(nullptr);
}

TEST_F(SlidesStripTest, OneSlideIsOneThumbnailWithoutATile) {
  make({slide("only.png", QColor(30, 160, 60))}, 800);
  EXPECT_EQ(strip->shownThumbnails(), 1);
  EXPECT_EQ(strip->moreCount(), std::nullopt);
  EXPECT_EQ(tileText(), std::nullopt);
  EXPECT_EQ(shownNumbers(), std::vector<int>{1});
  EXPECT_EQ(label("sunday.slides.count"), "1 slide");
  ASSERT_TRUE(settledUntil([&] { return pictured(1); }));
  EXPECT_LE(std::max(thumbnail(1)->picture().width(), thumbnail(1)->picture().height()), 232);
  const QColor drawn = drawnIn(1, "slides-one");
  EXPECT_NEAR(drawn.green(), 160, 3);
  EXPECT_NEAR(drawn.red(), 30, 3);
}

TEST_F(SlidesStripTest, FilesThatGiveNoPictureArePlainNumberedTilesAndHoldNothingUp) {
  const std::filesystem::path whole = folder / "whole.png";
  slide("whole.png");
  std::filesystem::copy_file(whole, folder / "cut.png");
  std::filesystem::resize_file(folder / "cut.png", std::filesystem::file_size(whole) / 2);
  std::filesystem::create_directory(folder / "folder.png");
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  // The pipe first: were it opened, the reader would wait for a writer that never comes.
  const std::vector<Url> files{
      Url::fromFilePath(folder / "pipe.png"),
      Url::fromFilePath(folder / "cut.png"),
      written("empty.png", ""),
      written("huge.png", TestSupport::outsizePicture("png", 70000, 70000)),
      Url::fromFilePath(folder / "folder.png"),
      Url::fromFilePath(folder / "gone.png"),
      written("words.png", "not a picture at all"),
      Url("https://example.org/slide.png"),
      slide("good.png", QColor(40, 60, 220))};
  make(files, 1600);
  ASSERT_TRUE(settledUntil([&] { return pictured(9); })) << "the last slide was never read";
  for (int number = 1; number <= 8; ++number) EXPECT_FALSE(pictured(number)) << number;
  EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(label("sunday.slides.count"), "9 slides");
  EXPECT_EQ(drawnIn(2, "slides-unreadable"), QovVovividir::Theme::control());
  EXPECT_NEAR(drawnIn(9, "slides-unreadable").blue(), 220, 3);
}

TEST_F(SlidesStripTest, AHeifSlideIsRead) {
  const std::filesystem::path source = folder / "source.png";
  slide("source.png", QColor(20, 200, 40));
  const std::filesystem::path heic = folder / "slide.heic";
  const int encoded = QProcess::execute(
      QStringLiteral("heif-enc"),
      {QStringLiteral("-q"), QStringLiteral("90"), QStringLiteral("-o"),
       QString::fromStdString(heic.string()), QString::fromStdString(source.string())});
  ASSERT_EQ(encoded, 0) << "heif-enc (Debian's libheif-examples) made no HEIC file";
  make({Url::fromFilePath(heic)}, 800);
  ASSERT_TRUE(settledUntil([&] { return pictured(1); }));
  const QColor drawn = drawnIn(1, "slides-heif");
  EXPECT_NEAR(drawn.green(), 200, 20);
  EXPECT_LT(drawn.red(), 60);
}

TEST_F(SlidesStripTest, FiveHundredSlidesMakeTwelveThumbnailsAndCountTheRest) {
  make(missing(500), 1600);
  EXPECT_EQ(strip->shownThumbnails(), 12);
  EXPECT_EQ(tileText(), "+488");
  EXPECT_EQ(label("sunday.slides.count"), "500 slides");
  EXPECT_EQ(thumbnails().size(), 12u) << "a thumbnail is made only for a slide a row can show";
  ViewTests::saveGrab(*strip, "SundayContent", "slides-five-hundred");
}

TEST_F(SlidesStripTest, NewFilesReplaceThePicturesAndAChangedFileIsReadAgain) {
  const Url first = slide("a.png", QColor(220, 30, 30));
  const Url second = slide("b.png", QColor(30, 30, 220));
  make({first, second}, 800);
  ASSERT_TRUE(settledUntil([&] { return pictured(1) && pictured(2); }));
  const SlideThumbnail* kept = thumbnail(1);

  // The same list again does nothing; a slide that stays at its place keeps its picture.
  strip->setFiles({first, second});
  EXPECT_EQ(thumbnail(1), kept);
  strip->setFiles({first});
  EXPECT_EQ(thumbnail(1), kept);
  EXPECT_EQ(thumbnail(2), nullptr);
  EXPECT_EQ(label("sunday.slides.count"), "1 slide");

  // A list changed before its pictures came back shows the new list's pictures only.
  strip->setFiles({second, first});
  strip->setFiles({second});
  ASSERT_TRUE(settledUntil([&] { return pictured(1); }));
  settle();
  EXPECT_NEAR(drawnIn(1, "slides-replaced").blue(), 220, 3);

  // A file written again under the same path is read again, not taken from what was kept.
  const std::filesystem::path file = *second.filePath();
  const auto before = std::filesystem::last_write_time(file);
  slide("b.png", QColor(30, 220, 30));
  std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
  strip->setFiles({});
  strip->setFiles({second});
  ASSERT_TRUE(settledUntil([&] { return pictured(1); }));
  EXPECT_NEAR(drawnIn(1, "slides-written-again").green(), 220, 3);
}

TEST_F(SlidesStripTest, PicturesForAStripThatIsGoneAreDropped) {
  make(slides(12), 1600);
  strip.reset();
  // The reading queue reads one file at a time, in order: once a later strip's picture is back,
  // the gone strip's requests have all been answered or passed over.
  make({slide("later.png")}, 800);
  EXPECT_TRUE(settledUntil([&] { return pictured(1); }));
}

}  // namespace
}  // namespace SlidesStripTests
