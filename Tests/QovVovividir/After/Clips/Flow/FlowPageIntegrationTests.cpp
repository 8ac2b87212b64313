// The clip pages' frame and step strip: a column that scrolls only when it does not fit, a
// footer that stays put, and the strip's marks, colours and two rows.

#include "QovVovividir/After/Clips/Flow/FlowPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QovVovividir/After/Clips/Flow/StepRow.h"
#include "QovVovividir/After/Clips/Flow/Stepper4.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::FlowPage;
using QovVovividir::Stepper4;
using QovVovividir::StepRow;
using Mark = StepRow::Mark;

// A content of a fixed height.
QWidget* block(int height) {
  auto* made = new QLabel(QStringLiteral("content"));
  made->setFixedHeight(height);
  return made;
}

std::unique_ptr<FlowPage> shown(FlowPage* page, QSize size) {
  std::unique_ptr<FlowPage> held(page);
  LiveTests::onCanvas(*held);
  held->resize(size);
  held->show();
  for (int round = 0; round < 3; ++round) QApplication::processEvents();
  return held;
}

bool near(QColor found, QColor wanted) {
  return std::abs(found.red() - wanted.red()) < 24 &&
         std::abs(found.green() - wanted.green()) < 24 &&
         std::abs(found.blue() - wanted.blue()) < 24;
}

// A column that fits stands unscrolled (centred when asked); one taller than the window
// scrolls while the footer keeps its place; a page without a footer has no bar or hairline.
TEST(FlowPageTest, ScrollsOnlyWhatDoesNotFitAndKeepsTheFooterInPlace) {
  const auto roomy =
      shown(new FlowPage({"welcome", std::nullopt, false, true, false}, block(300)), {1440, 900});
  EXPECT_FALSE(roomy->isScrolled());
  EXPECT_EQ(roomy->objectName(), "clips.screen.welcome");
  EXPECT_EQ(roomy->footerBar(), nullptr);
  EXPECT_TRUE(roomy->findChildren<QScrollArea*>().front()->isHidden());
  const QWidget* content = roomy->findChild<QLabel*>();
  EXPECT_NEAR(content->mapTo(roomy.get(), QPoint(0, 0)).y(), (900 - 300) / 2, 30) << "centred";

  auto* footer = new QLabel(QStringLiteral("buttons"));
  const auto tall =
      shown(new FlowPage({"check", 3, false, false, false}, block(900), footer), {900, 500});
  EXPECT_TRUE(tall->isScrolled());
  ASSERT_NE(tall->footerBar(), nullptr);
  const int footerAt = tall->footerBar()->mapTo(tall.get(), QPoint(0, 0)).y();
  EXPECT_LT(footerAt, 500);
  auto* bar = tall->findChild<QScrollArea*>()->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  EXPECT_EQ(tall->footerBar()->mapTo(tall.get(), QPoint(0, 0)).y(), footerAt);
  ViewTests::saveGrab(*tall, "ClipsPage", "frame-scrolled");

  // The same page in a window that holds it: no scrolling, whatever a scroll bar would take.
  tall->resize(900, 1200);
  QApplication::processEvents();
  EXPECT_FALSE(tall->isScrolled());
}

TEST(StepRowTest, MarksTitlesAndLines) {
  struct Row {
    int current;
    bool needsYou;
    std::array<Mark, 4> marks;
  };
  for (const Row& row :
       std::vector<Row>{{1, false, {Mark::here, Mark::ahead, Mark::ahead, Mark::ahead}},
                        {4, true, {Mark::done, Mark::done, Mark::done, Mark::warn}},
                        {5, false, {Mark::done, Mark::done, Mark::done, Mark::done}},
                        {2, true, {Mark::done, Mark::warn, Mark::ahead, Mark::ahead}}}) {
    for (int step = 1; step <= 4; ++step) {
      EXPECT_EQ(StepRow::markOf(step, row.current, row.needsYou), row.marks[step - 1])
          << row.current << " " << step;
    }
  }
  EXPECT_EQ(StepRow::titleLine(2), QString::fromUtf8("Step 2 \u00b7 Mark the sermon"));
  EXPECT_EQ(StepRow::titleLine(4), QString::fromUtf8("Step 4 \u00b7 Sending"));
  EXPECT_EQ(StepRow::connectorColour(3, 4), QovVovividir::Theme::green());
  EXPECT_EQ(StepRow::connectorColour(1, 1), QovVovividir::Theme::hairline());
}

// Wide, every step's words show; narrow, only the current step's (none on the done page). The
// dots are green when done, amber when the step needs the operator.
TEST(StepperTest, ShowsEveryTitleWhereTheyFitAndColoursTheDots) {
  Stepper4 wide(4, true);
  LiveTests::onCanvas(wide);
  wide.resize(1100, wide.heightForWidth(1100));
  wide.show();
  QApplication::processEvents();
  for (int step = 1; step <= 4; ++step) EXPECT_TRUE(wide.shownRow().showsWords(step));
  const QImage picture = wide.grab().toImage();
  ViewTests::saveGrab(wide, "ClipsPage", "steps-needs-you");
  // The first dot sits at the row's start, 16 in and half the strip's height down; its left
  // side is clear of its symbol.
  const QColor first = picture.pixelColor(16 + 4, picture.height() / 2);
  EXPECT_TRUE(near(first, QovVovividir::Theme::green())) << first.name().toStdString();
  Stepper4 waiting(1, true);
  LiveTests::onCanvas(waiting);
  waiting.resize(600, waiting.heightForWidth(600));
  waiting.show();
  QApplication::processEvents();
  const QImage warned = waiting.grab().toImage();
  const QColor dot = warned.pixelColor(16 + 4, warned.height() / 2);
  EXPECT_TRUE(near(dot, QovVovividir::Theme::amber())) << dot.name().toStdString();

  for (const int current : {2, 5}) {
    Stepper4 narrow(current, false);
    LiveTests::onCanvas(narrow);
    narrow.resize(420, narrow.heightForWidth(420));
    narrow.show();
    QApplication::processEvents();
    for (int step = 1; step <= 4; ++step) {
      EXPECT_EQ(narrow.shownRow().showsWords(step), step == current) << current << " " << step;
    }
  }
}

}  // namespace
