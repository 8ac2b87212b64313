/*
 * Checks the two text-bearing pieces of a library card: the cover, which fits a picture into a
 * fixed shape with a title over it, and the state line under it. Both are fed longTitle, whose
 * breaks and length would spoil a layout that took the text as it came, and oneLine then judges
 * the text really drawn. Sizes are read only after the stage is presented, once the layouts have
 * placed the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::CoverPicture;
using QovVovividir::StateLine;
namespace Theme = QovVovividir::Theme;

// A library title of 10 kB with line breaks of every kind, as a listing may send.
std::string longTitle() {
  // Whole pieces are added until the size reaches 10,000. In UTF-8 a piece is 39 bytes, the last
  // character taking three, so 257 pieces make 10,023 bytes.
  std::string title;
  while (title.size() < 10'000) title += "Easter Sunrise\nHe is risen\r\nAlleluia\u2028";
  return title;
}

// Looks for just the kinds of break that longTitle contains.
bool oneLine(const QString& text) {
  return !text.contains('\n') && !text.contains('\r') && !text.contains(QChar::LineSeparator);
}

TEST(CoverPicture, IsA40By19BoxWithThePictureCentredInIt) {
  // The tighter side sets the size. 800 by 190 is limited by its height: 190 * 40 / 19 = 400 wide,
  // with (800 - 400) / 2 = 200 left on each side. 400 by 400 is limited by its width: 190 high,
  // starting at (400 - 190) / 2 = 105.
  const struct {
    QSize given;
    QRect box;
  } cases[] = {
      {{400, 190}, {0, 0, 400, 190}},
      {{800, 190}, {200, 0, 400, 190}},
      {{400, 400}, {0, 105, 400, 190}},
  };
  ViewTests::CanvasStage stage;
  stage.resize(820, 420);
  auto* picture = new QWidget;
  auto* cover = new CoverPicture("Sunrise", picture, &stage);
  stage.present();
  EXPECT_EQ(cover->heightForWidth(400), 190);
  EXPECT_EQ(picture->parentWidget(), cover);
  for (const auto& each : cases) {
    // The cover sits in no layout, so this geometry stays. Its offset of 10 is absent from the
    // expected boxes because they are in the cover's own coordinates.
    cover->setGeometry(QRect(QPoint(10, 10), each.given));
    QApplication::processEvents();
    EXPECT_EQ(cover->box(), each.box) << each.given.width() << "x" << each.given.height();
    EXPECT_EQ(picture->geometry(), each.box);
  }
}

// A title too long for the box, line breaks and all, shows as one line cut short, centred and
// kept 8 pt from either side; a short one stays whole and centred.
TEST(CoverPicture, TitleIsOneLineKept8PointsFromTheSides) {
  const struct {
    std::string title;
    bool cut;
  } cases[] = {{"Sunrise", false}, {longTitle(), true}};
  for (const auto& each : cases) {
    ViewTests::CanvasStage stage;
    auto* column = new QVBoxLayout(&stage);
    auto* cover = new CoverPicture(QString::fromStdString(each.title), new QWidget);
    column->addWidget(cover);
    stage.resize(420, 220);
    stage.present();
    const auto& title = cover->title();
    const QRect box = cover->box();
    EXPECT_TRUE(oneLine(title.drawnText()));
    EXPECT_EQ(title.drawnText().endsWith(QChar(0x2026)), each.cut);
    EXPECT_GE(title.geometry().left(), box.left() + 8);
    // QRect::right() is one less than left plus width, so 1 is added on both sides to compare true
    // edges.
    EXPECT_LE(title.geometry().right() + 1, box.right() + 1 - 8);
    // Whole-pixel centres can differ by one when one width is odd and the other even.
    EXPECT_LE(std::abs(title.geometry().center().x() - box.center().x()), 1);
    EXPECT_LE(std::abs(title.geometry().center().y() - box.center().y()), 1);
    ViewTests::saveGrab(stage, "Library", each.cut ? "cover-long-title" : "cover");
  }
}

TEST(StateLine, StaysOneLineCutAtItsEndWhenTooLong) {
  ViewTests::CanvasStage stage;
  auto* column = new QVBoxLayout(&stage);
  auto* line = new StateLine({longTitle(), "circle.dashed", Theme::secondaryText()});
  auto* shortLine = new StateLine({"On this computer", "checkmark.circle", Theme::green()});
  column->addWidget(line);
  column->addWidget(shortLine);
  stage.resize(300, 80);
  stage.present();
  EXPECT_TRUE(oneLine(line->drawnText()));
  EXPECT_TRUE(line->drawnText().endsWith(QChar(0x2026)));
  // The line break after "Sunrise" has become a space, so the words on either side do not run
  // together.
  EXPECT_TRUE(line->drawnText().startsWith("Easter Sunrise He is risen"));
  EXPECT_EQ(line->height(), shortLine->height());
  EXPECT_EQ(shortLine->drawnText(), "On this computer");
  ViewTests::saveGrab(stage, "Library", "state-lines");

  // Changes a line already on show; the new text is expected at once, with no events processed in
  // between.
  shortLine->setLine({"Downloading\u2026", "arrow.down.circle", Theme::secondaryText()});
  EXPECT_EQ(shortLine->drawnText(), QString("Downloading\u2026"));
}

}  // namespace
