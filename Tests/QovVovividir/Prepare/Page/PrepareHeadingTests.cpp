// The heading and the card every Prepare page shares: where the title, the detail and the
// page's own controls go at any width, and the card's margin, fill and border.
#include "QovVovividir/Prepare/Page/PrepareHeading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"

namespace {

using QovVovividir::PrepareCard;
using QovVovividir::PrepareHeading;
namespace Theme = QovVovividir::Theme;

// At 420 and 300 wide, less the controls and the 12 between, this title has at most 248 and 168
// for a line, so it has to wrap there.
const QString longTitle = QStringLiteral("Sources and destinations of St Anne's Sunday service");
const QString longDetail = QStringLiteral(
    "Set up once. Adding a source never shows it on the stream, and every camera, microphone "
    "and web page added here waits until a scene of the order of service uses it.");

// The heading laid out at that width in a holder that leaves it exactly that wide, as a page's
// column does, however much room its texts would like.
struct Laid {
  // The holder is the heading's parent and has no layout of its own, so nothing but the
  // setGeometry below decides the heading's size. It also deletes the heading, so the pointers
  // kept here are good for as long as the Laid is.
  Laid(const QString& titleText, const QString& detailText, QWidget* trailing, int width) {
    heading = new PrepareHeading(titleText, detailText, trailing, &holder);
    // Wrapped texts grow taller as the width shrinks, so the height is asked for this very width;
    // the size hint's height belongs to the width the heading would prefer, and serves only where
    // height does not depend on width.
    const int height = heading->hasHeightForWidth() ? heading->heightForWidth(width)
                                                    : heading->sizeHint().height();
    heading->setGeometry(0, 0, width, height);
    holder.resize(width, height);
    holder.show();
    // Showing the holder only queues some of the layout work; once the events have run, the labels
    // stand where the tests measure them.
    QApplication::processEvents();
    labels = heading->findChildren<QLabel*>();
  }

  // The two accessors go by the order in which the heading's labels are found, the title first.
  // QList::at needs the index to exist, so a test checks that there are two labels before it calls
  // either.
  QLabel* title() const { return labels.at(0); }
  QLabel* detail() const { return labels.at(1); }

  ViewTests::CanvasStage holder;
  PrepareHeading* heading = nullptr;
  QList<QLabel*> labels;
};

// Whether the label shows its whole text: wrapped into its height, or on one line in its width.
bool showsWhole(const QLabel& label) {
  // Compared at the width the label really got: if its text needs three lines there and the label
  // is only two lines tall, the last line is cut and this is false.
  if (label.wordWrap()) return label.height() >= label.heightForWidth(label.width());
  return QFontMetrics(label.font()).horizontalAdvance(label.text()) <= label.contentsRect().width();
}

TEST(PrepareHeading, WithoutControlsShowsTheTitleOverTheDetailAtTheLeft) {
  Laid laid(QStringLiteral("Scenes"), QStringLiteral("Your order of service."), nullptr, 800);
  ASSERT_EQ(laid.labels.size(), 2);
  // The search goes through all descendants, so two means that absent controls leave not even an
  // empty placeholder behind.
  EXPECT_EQ(laid.heading->findChildren<QWidget*>().size(), 2) << "nothing but the two texts";
  EXPECT_EQ(laid.heading->title(), "Scenes");
  EXPECT_EQ(laid.heading->detail(), "Your order of service.");
  for (QLabel* label : laid.labels) {
    EXPECT_EQ(label->x(), 0) << label->text().toStdString();
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft) << label->text().toStdString();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(showsWhole(*label));
  }
  EXPECT_EQ(laid.title()->y(), 0);
  // QRect::bottom() is the last row inside the rectangle, so the 1 steps just below it and the 4
  // is the gap: a title of height 29 ends at row 28, and the detail starts at 33.
  EXPECT_EQ(laid.detail()->y(), laid.title()->geometry().bottom() + 1 + 4) << "4 pt between lines";
  EXPECT_EQ(laid.title()->font().pixelSize(), 24);
  EXPECT_EQ(laid.title()->font().weight(), QFont::Bold);
  EXPECT_EQ(laid.title()->palette().color(QPalette::WindowText), Theme::text());
  EXPECT_EQ(laid.detail()->palette().color(QPalette::WindowText), Theme::secondaryText());
  ViewTests::saveGrab(laid.holder, "Scenes", "heading-without-controls");
}

TEST(PrepareHeading, TextsWrapAndTheControlsStayAtTheTopRightTwelveAway) {
  // After the controls and the gap of 12, the texts have at most 1028, 348, 248, 168 and 1108 of
  // width, in the order of the rows. The last row turns the heights round: there the controls, at
  // 140, are what the heading's height has to allow for.
  const struct {
    const char* name;
    QString title;
    int width;
    QSize trailing;
  } cases[] = {
      {"wide", QStringLiteral("Holding slide"), 1200, {160, 30}},
      {"detail wraps", QStringLiteral("Holding slide"), 520, {160, 30}},
      {"title wraps too", longTitle, 420, {160, 30}},
      {"narrow", longTitle, 300, {120, 30}},
      {"controls taller than the texts", QStringLiteral("Sound"), 1200, {80, 140}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    auto* trailing = new QWidget;
    trailing->setFixedSize(each.trailing);
    // A plain widget paints nothing by itself; filled, the controls can be seen in the saved
    // picture.
    trailing->setAutoFillBackground(true);
    QPalette filled = trailing->palette();
    filled.setColor(QPalette::Window, Theme::control());
    trailing->setPalette(filled);
    Laid laid(each.title, longDetail, trailing, each.width);
    ASSERT_EQ(laid.labels.size(), 2);
    QLabel* title = laid.title();
    QLabel* detail = laid.detail();

    EXPECT_EQ(trailing->y(), title->y()) << "level with the title's top";
    EXPECT_EQ(title->y(), 0);
    // QRect::right() is the last column inside, so at a width of 1200 the controls end on column
    // 1199.
    EXPECT_EQ(trailing->geometry().right(), each.width - 1) << "at the right edge";
    const int textRight = std::max(title->geometry().right(), detail->geometry().right());
    // Counts the free columns between the two: a text whose last column is 1027 and controls that
    // start at 1040 leave 1040 - 1027 - 1 = 12. The wider of the two texts decides.
    EXPECT_GE(trailing->x() - textRight - 1, 12) << "never closer than 12 pt";
    EXPECT_TRUE(showsWhole(*title)) << "the title is never cut";
    EXPECT_TRUE(showsWhole(*detail)) << "the detail is never cut";
    // Each text starts at the top of its own place, whatever the height of the controls.
    EXPECT_LE(title->height(), title->heightForWidth(title->width()) + 1);
    // Holds in the last case too: controls of 140 must not push the detail down or spread the
    // texts apart.
    EXPECT_EQ(detail->y(), title->geometry().bottom() + 1 + 4);
    const int oneLine = QFontMetrics(detail->font()).lineSpacing();
    // Whether the detail fits on one line depends on the font at hand, so the wrap is asked for
    // only where the line is really wider than its label.
    if (QFontMetrics(detail->font()).horizontalAdvance(longDetail) > detail->width()) {
      EXPECT_GE(detail->height(), 2 * oneLine) << "a long detail wraps onto further lines";
    }
    std::string state = std::string("heading-") + each.name;
    // Makes one word of the case's name for the picture: "title wraps too" gives
    // "heading-title-wraps-too".
    std::replace(state.begin(), state.end(), ' ', '-');
    ViewTests::saveGrab(laid.holder, "Scenes", state);
  }
}

TEST(PrepareCard, KeepsSixteenPointsOfPanelInsideAOnePointBorderWithinItsFrame) {
  KitTests::Stage stage;
  auto* card = stage.add(new PrepareCard(8));
  auto* content = new QWidget;
  // A fixed size makes the card's own size predictable, and the red fill lets a sampled pixel tell
  // content from panel.
  content->setFixedSize(120, 60);
  content->setAutoFillBackground(true);
  QPalette red = content->palette();
  red.setColor(QPalette::Window, Qt::red);
  content->setPalette(red);
  card->column()->addWidget(content);
  stage.present();

  // 16 on either side gives 152 by 92. A border laid outside the margin would make each side 2
  // longer.
  EXPECT_EQ(card->size(), QSize(120 + 32, 60 + 32)) << "the border adds nothing to the card";
  EXPECT_EQ(content->geometry(), card->rect().adjusted(16, 16, -16, -16));

  const QImage picture = stage.grab("prepare-card");
  // The hairline is expected as it looks over the panel's fill, not as the bare theme colour,
  // since that is what ends up in the picture.
  const QColor border = KitTests::over(Theme::hairline(), 1, Theme::panel());
  const int middleX = card->width() / 2;
  const int middleY = card->height() / 2;
  const int right = card->width() - 1;
  const int bottom = card->height() - 1;
  // From each edge inward: the border on the edge's own pixel, 15 of panel, then the content.
  const struct {
    const char* side;
    QPoint edge;
    QPoint inward;
  } sides[] = {{"top", {middleX, 0}, {0, 1}},
               {"bottom", {middleX, bottom}, {0, -1}},
               {"left", {0, middleY}, {1, 0}},
               {"right", {right, middleY}, {-1, 0}}};
  // Each scan starts at the middle of its side, clear of the rounded corners.
  for (const auto& side : sides) {
    SCOPED_TRACE(side.side);
    const QColor onEdge = KitTests::sample(picture, *card, side.edge);
    EXPECT_TRUE(KitTests::near(onEdge, border, 3)) << KitTests::describe(onEdge);
    // From the bottom edge, at row 91, steps 1 to 15 cover rows 90 to 76; step 16 lands on row 75,
    // the last row of content that starts at 16 and is 60 tall.
    for (int step = 1; step < 16; ++step) {
      const QColor seen = KitTests::sample(picture, *card, side.edge + step * side.inward);
      EXPECT_TRUE(KitTests::near(seen, Theme::panel(), 2))
          << step << " " << KitTests::describe(seen);
    }
    const QColor inside = KitTests::sample(picture, *card, side.edge + 16 * side.inward);
    EXPECT_TRUE(KitTests::near(inside, Qt::red, 2)) << KitTests::describe(inside);
  }
  // Outside the rounded corner the page shows through.
  const QColor corner = KitTests::sample(picture, *card, {0, 0});
  EXPECT_TRUE(KitTests::near(corner, Theme::canvas(), 2)) << KitTests::describe(corner);
}

}  // namespace
