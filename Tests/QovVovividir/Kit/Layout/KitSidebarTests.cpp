/*
 * Checks a sidebar built from a fixed list of pages, and the fitting of one line of text to a
 * width. A Column holds the sidebar and records the pages its callback delivers. Selection goes in
 * through `setSelected` and choices come out through the callback, and the tests make sure that a
 * choice does not change the selection by itself. The fitting test at the end needs no widget,
 * just font metrics.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <vector>

#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "QovVovividir/Kit/Layout/SidebarButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FittedLine.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::Sidebar;
using QovVovividir::SidebarButton;
using QovVovividir::SidebarPage;

// The third title is far too long for its button, which shows whether one such page upsets the
// others. The order matters: the pressing test expects "scenes" at index 1.
const std::vector<SidebarPage> pages = {
    {"thisSunday", "tv", "This Sunday"},
    {"scenes", "photo.on.rectangle", "Scenes"},
    {"anotherLongPageWhoseTitleCannotFit", "scissors",
     "Sermon clips, uploads and everything that came back after the service"},
    {"alerts", "exclamationmark.triangle", "Alerts"}};

// The sidebar's callback points back to this object, so a Column has to stay where it was built.
// `chosen` is declared first so that it exists before the sidebar and outlives it.
struct Column {
  std::vector<SidebarPage> chosen;
  Sidebar sidebar{"Prepare", pages, std::nullopt, "prepare",
                  [this](const SidebarPage& page) { chosen.push_back(page); },
                  QovVovividir::Theme::canvas()};

  // Handling the pending events lets the layout place the buttons before a test reads their
  // positions or colours.
  Column() {
    sidebar.resize(240, 400);
    sidebar.show();
    QApplication::processEvents();
  }

  // A button's name is the sidebar's prefix, a dot and the page's id: "scenes" is found as
  // "prepare.scenes". An id that is not in `pages` gives null.
  SidebarButton* button(const std::string& id) {
    return sidebar.findChild<SidebarButton*>(QString::fromStdString("prepare." + id));
  }
  // The colour a little inside the button's left edge, where only its card is drawn.
  QColor cardOf(const std::string& id) {
    // The whole sidebar is grabbed, not just the button, so that an unlit button shows the canvas
    // behind it.
    SidebarButton* shown = button(id);
    const QImage drawn = sidebar.grab().toImage();
    return drawn.pixelColor(shown->mapTo(&sidebar, QPoint(6, shown->height() / 2)));
  }
};

TEST(KitSidebar, ShowsItsHeadingAndThePagesInTheOrderGiven) {
  Column column;
  EXPECT_EQ(column.sidebar.width(), 240);
  const auto* heading = column.sidebar.findChild<QLabel*>();
  ASSERT_NE(heading, nullptr);
  // The heading was given as "Prepare" and is shown in capitals. As plain text, a heading with
  // markup in it would appear letter for letter.
  EXPECT_EQ(heading->text(), "PREPARE");
  EXPECT_EQ(heading->textFormat(), Qt::PlainText);

  // `findChildren` follows the object tree, not the screen, so the buttons are sorted by height to
  // check the order a person sees.
  QList<SidebarButton*> buttons = column.sidebar.findChildren<SidebarButton*>();
  std::sort(buttons.begin(), buttons.end(),
            [](auto* a, auto* b) { return a->y() < b->y(); });
  ASSERT_EQ(static_cast<std::size_t>(buttons.size()), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->objectName().toStdString(), "prepare." + pages[i].id);
    EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->accessibleName().toStdString(), pages[i].title);
    // 240 less 12 on both sides leaves 216.
    EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->width(), 240 - 2 * 12);
    EXPECT_GE(buttons[static_cast<qsizetype>(i)]->height(), 36);
    EXPECT_FALSE(buttons[static_cast<qsizetype>(i)]->isSelected());
  }
  EXPECT_GT(buttons[0]->y(), heading->y() + heading->height());
}

TEST(KitSidebar, LightsOnlyTheSelectedPage) {
  Column column;
  // With nothing selected every card must match the canvas, or the check of the lit one below
  // would prove little.
  for (const SidebarPage& page : pages) {
    EXPECT_EQ(column.cardOf(page.id).rgb(), QovVovividir::Theme::canvas().rgb()) << page.id;
  }
  column.sidebar.setSelected("scenes");
  EXPECT_TRUE(column.button("scenes")->isSelected());
  // The selected card is painted in the theme's hover colour, not in a colour of its own.
  EXPECT_EQ(column.cardOf("scenes").rgb(), QovVovividir::Theme::hover().rgb());
  EXPECT_EQ(column.cardOf("thisSunday").rgb(), QovVovividir::Theme::canvas().rgb());
  ViewTests::saveGrab(column.sidebar, "Kit", "sidebar");
  column.sidebar.setSelected(std::nullopt);
  EXPECT_FALSE(column.button("scenes")->isSelected());
}

TEST(KitSidebar, EveryWayOfPressingAButtonChoosesItsPageEvenWhenSelected) {
  // Qt has two codes here: Key_Return for the main key and Key_Enter for the one on the keypad,
  // hence the keypad modifier below.
  enum class Press { click, space, returnKey, enter };
  for (const Press press : {Press::click, Press::space, Press::returnKey, Press::enter}) {
    SCOPED_TRACE(static_cast<int>(press));
    // A new Column for each way of pressing, so `chosen` starts empty.
    Column column;
    column.sidebar.setSelected("scenes");
    column.sidebar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&column.sidebar));
    SidebarButton* scenes = column.button("scenes");
    // Presses twice on a page that is selected already: both must reach the callback, which makes
    // the two entries checked below.
    for (int time = 0; time < 2; ++time) {
      switch (press) {
        case Press::click: QTest::mouseClick(scenes, Qt::LeftButton); break;
        case Press::space:
          scenes->setFocus(Qt::TabFocusReason);
          QTest::keyClick(scenes, Qt::Key_Space);
          break;
        case Press::returnKey:
          scenes->setFocus(Qt::TabFocusReason);
          QTest::keyClick(scenes, Qt::Key_Return);
          break;
        case Press::enter:
          scenes->setFocus(Qt::TabFocusReason);
          QTest::keyClick(scenes, Qt::Key_Enter, Qt::KeypadModifier);
          break;
      }
    }
    ASSERT_EQ(column.chosen.size(), 2U);
    EXPECT_EQ(column.chosen[0], pages[1]);
    EXPECT_EQ(column.chosen[1], pages[1]);
    // Only the screen decides what is selected.
    EXPECT_EQ(column.sidebar.selected(), "scenes");
  }
}

TEST(KitFittedLine, ATitleShrinksToFourFifthsBeforeItIsCut) {
  const QFont font = QovVovividir::Theme::controlTitle();
  const QString title = "Sermon clips and uploads";
  const double needed = QFontMetricsF(font).horizontalAdvance(title);
  // The scale is width / needed, held between 0.8 and 1, and the text is cut only where 0.8 is
  // still too wide. At 0.9 of the needed width the whole title fits at scale 0.9. At 0.6 the scale
  // stops at 0.8, so the text must be cut to 0.6 / 0.8 = 0.75 of its full width.
  const struct {
    double width;
    double scale;
    bool cut;
  } cases[] = {{needed + 10, 1, false},      {needed, 1, false},
               {needed * 0.9, 0.9, false},   {needed * 0.8, 0.8, false},
               {needed * 0.6, 0.8, true},    {0, 0.8, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.width);
    const QovVovividir::FittedLine line = QovVovividir::fitLine(title, font, each.width, 0.8);
    EXPECT_NEAR(line.scale, each.scale, 1e-9);
    EXPECT_EQ(line.text != title, each.cut);
    if (each.cut) {
      // At width 0 this leaves no room for anything that takes up space, not even an ellipsis.
      EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line.text) * line.scale, each.width + 1e-6);
    }
  }
}

}  // namespace
