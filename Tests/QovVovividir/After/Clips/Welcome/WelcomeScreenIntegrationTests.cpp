// The clip flow's welcome page over a real flow, and the example pictures it and the done page
// show: the newest finished recording's still, the arrangements the width holds, the two ways
// in, and pictures that are missing, broken or too large.

#include "QovVovividir/After/Clips/Welcome/WelcomeScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <fstream>
#include <string>

#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Clips/Welcome/AfterArt.h"
#include "QovVovividir/After/Clips/Welcome/ArtPicture.h"
#include "QovVovividir/After/Clips/Welcome/PhoneArt.h"
#include "QovVovividir/After/Clips/Welcome/PostArt.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeHero.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeSteps.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::WelcomeScreen;

class WelcomePage : public ClipsPageTest {
 protected:
  QovVovividir::WelcomeHero* hero() const { return visible<QovVovividir::WelcomeHero>(); }
};

TEST(WelcomeWords, TheLatestRecordingAndTheStepsTitles) {
  ClipFlowTests::FlowRig rig;
  const auto newest = rig.service("Newest", {"Newest.mp4"}, true);
  const auto older = rig.service("Older", {"Older.mp4"});
  const auto oldest = rig.service("Oldest", {"Oldest.mp4"});
  EXPECT_EQ(WelcomeScreen::latest({}), std::nullopt);
  EXPECT_EQ(WelcomeScreen::latest({newest, older, oldest})->id, "Older");
  EXPECT_EQ(WelcomeScreen::latest({newest}), std::nullopt) << "every one being recorded";
  EXPECT_EQ(WelcomeScreen::stepTitles(true).back(), "Clips by email in about 15 minutes");
  EXPECT_EQ(WelcomeScreen::stepTitles(false).back(), "Clips in about 15 minutes");
  EXPECT_EQ(WelcomeScreen::stepTitles(false).front(),
            QString::fromUtf8("Pick Sunday\u2019s video"));
}

// Wider windows hold richer arrangements: the largest pictures, then smaller ones, then none of
// the recording; the steps' words shrink only when they must.
TEST_F(WelcomePage, NarrowerWindowsTakeSmallerArrangements) {
  rig.firstPart("Evening", "fp-e");
  makePage({1440, 900});
  ASSERT_EQ(shownName(), "clips.screen.welcome");
  EXPECT_FALSE(frame()->isScrolled());
  std::vector<int> arrangements;
  std::vector<int> titleSizes;
  for (const int width : {1440, 1000, 700, 320}) {
    page->resize(width, width == 320 ? 200 : 900);
    settle();
    ASSERT_NE(hero(), nullptr);
    arrangements.push_back(hero()->arrangement());
    titleSizes.push_back(visible<QovVovividir::WelcomeSteps>()->titleSize());
    ViewTests::saveGrab(*page, "ClipsPage", "welcome-" + std::to_string(width));
  }
  EXPECT_EQ(arrangements.front(), 1);
  EXPECT_EQ(arrangements.back(), 3);
  EXPECT_TRUE(std::is_sorted(arrangements.begin(), arrangements.end()));
  EXPECT_EQ(titleSizes.front(), 15);
  EXPECT_EQ(titleSizes.back(), 13);
  EXPECT_TRUE(frame()->isScrolled()) << "a 320 by 200 window scrolls";
}

// The newest finished service gives the still; with none, the "sermon" picture at its own size.
TEST_F(WelcomePage, TheHeroShowsTheNewestFinishedRecordingElseTheArt) {
  makePage({1440, 900});
  auto* art = visible<QovVovividir::ArtPicture>();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->name(), "sermon");
  EXPECT_EQ(art->size(), QSize(120, 68));
  EXPECT_EQ(visible<QovVovividir::FramePicture>(), nullptr);

  auto services = rig.board->services.get();
  services.push_back(rig.service("Now", {"Now.mp4"}, true));
  services.push_back(rig.service("Sunday", {"Sunday.mp4"}));
  rig.board->services.set(services);
  settle();
  auto* still = visible<QovVovividir::FramePicture>();
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->size(), QSize(120, 68));
}

// "Make clips from a recording", reached by Tab and pressed by Space, leads to choosing; the
// other button opens the chooser.
TEST_F(WelcomePage, TheTwoWaysIn) {
  makePage({1440, 900});
  auto* start = visible<QAbstractButton>(QStringLiteral("clips.start"));
  ASSERT_NE(start, nullptr);
  page->window()->activateWindow();
  for (int tab = 0; tab < 10 && !start->hasFocus(); ++tab)
    QTest::keyClick(page->window(), Qt::Key_Tab);
  ASSERT_TRUE(start->hasFocus());
  QTest::keyClick(start, Qt::Key_Space);
  settle();
  EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::choose);
  EXPECT_EQ(shownName(), "clips.screen.choose");

  page.reset();
  Studio::ClipsFlowPeer::step(*rig.flow, std::nullopt);
  makePage({1440, 900});
  auto* other = visible<QAbstractButton>(QStringLiteral("clips.otherfolder"));
  ASSERT_NE(other, nullptr);
  QTest::mouseClick(other, Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->isPicking());
}

// Tiles keep their sizes whatever their pictures: a phone is 16:9 upright, a post square.
TEST(AfterArtTest, TilesKeepTheirSizes) {
  const struct { int width, height; } phones[] = {{64, 114}, {120, 213}, {104, 185}, {70, 124}};
  for (const auto& each : phones) {
    EXPECT_EQ(QovVovividir::PhoneArt(1, each.width).size(), QSize(each.width, each.height));
  }
  for (const int side : {76, 118, 140}) {
    EXPECT_EQ(QovVovividir::PostArt(QStringLiteral("post-quote"), side).size(), QSize(side, side));
  }
}

// The built pictures are read; missing, truncated, text and huge files give none, and a tile
// without its picture is its fill alone; one with it is covered to its edges.
TEST(AfterArtTest, ReadsTheBuiltPicturesAndDrawsOnlyTheFillWithoutThem) {
  ASSERT_TRUE(QovVovividir::AfterArt::folder().has_value());
  for (const char* name : {"sermon", "clip-1", "clip-2", "clip-3", "post-quote", "post-verse"}) {
    EXPECT_FALSE(QovVovividir::AfterArt::picture(QString::fromLatin1(name)).isNull()) << name;
  }

  const TestSupport::TemporaryFolder bad;
  const fs::path folder = bad.path();
  std::ofstream(folder / "text.jpg") << "not a picture";
  {
    std::ifstream whole(*QovVovividir::AfterArt::folder() / "clip-1.jpg", std::ios::binary);
    std::vector<char> head(200);
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(folder / "cut.jpg", std::ios::binary).write(head.data(), whole.gcount());
  }
  // A picture whose header says 20000 × 20000, 1.6 GB to hold: refused before it is read.
  {
    QFile small(
        QString::fromStdString((*QovVovividir::AfterArt::folder() / "sermon.jpg").string()));
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    QByteArray bytes = small.readAll();
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GE(frame, 0);
    for (const qsizetype at : {frame + 5, frame + 7}) {
      bytes[at] = static_cast<char>(20000 >> 8);
      bytes[at + 1] = static_cast<char>(20000 & 0xff);
    }
    QFile huge(QString::fromStdString((folder / "huge.jpg").string()));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(bytes);
    huge.close();
    ASSERT_EQ(QImageReader(huge.fileName()).size(), QSize(20000, 20000));
  }
  for (const char* name : {"missing", "text", "cut", "huge"}) {
    EXPECT_TRUE(QovVovividir::AfterArt::picture(QString::fromLatin1(name), folder).isNull())
        << name;
  }
  EXPECT_TRUE(QovVovividir::AfterArt::picture(QStringLiteral("clip-1"), std::nullopt).isNull());

  const auto drawn = [](const std::optional<fs::path>& in) {
    QImage tile(64, 114, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    QovVovividir::AfterArt::paint(painter, QRectF(0, 0, 64, 114), 8, QStringLiteral("clip-1"), in);
    painter.end();
    return tile;
  };
  const QImage plain = drawn(folder);
  EXPECT_EQ(plain.pixelColor(32, 57), QovVovividir::Theme::control());
  EXPECT_EQ(plain.pixelColor(0, 0).alpha(), 0) << "the corner is cut round";
  const QImage pictured = drawn(QovVovividir::AfterArt::folder());
  EXPECT_NE(pictured.pixelColor(32, 10), QovVovividir::Theme::control());
}

}  // namespace
