// The short list that holds the names on screen of the content step: its height follows the
// rows it is told to make room for, whatever its rows ask.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "QovVovividir/ThisSunday/Content/InnerList.h"

namespace InnerListTests {
namespace {

using QovVovividir::InnerList;

// A column that offers the list more height than it may take.
struct Shown {
  QWidget window;
  InnerList* list = new InnerList;

  Shown(int rows, int labels) {
    auto* column = new QVBoxLayout(&window);
    column->addWidget(list);
    column->addStretch(1);
    for (int index = 0; index < labels; ++index) {
      list->rows().addWidget(new QLabel(QStringLiteral("Name %1").arg(index + 1)));
    }
    list->setRowCount(rows);
    window.resize(400, 800);
    window.show();
    QApplication::processEvents();
  }
};

TEST(NameSheetInnerListTest, ItsHeightFollowsItsRows) {
  struct Case {
    int rows;
    int labels;
    int least;
    int most;
  };
  for (const Case& each : {Case{1, 1, 36, 44}, Case{1, 0, 36, 44}, Case{1, 20, 36, 44},
                           Case{3, 3, 36, 132}, Case{3, 30, 36, 132}, Case{0, 1, 36, 44}}) {
    const Shown shown(each.rows, each.labels);
    const int height = shown.list->height();
    EXPECT_GE(height, each.least) << each.rows << " rows, " << each.labels << " labels";
    EXPECT_LE(height, each.most) << each.rows << " rows, " << each.labels << " labels";
  }
}

TEST(NameSheetInnerListTest, RowsBeyondItsRoomScrollAndFewerRowsShrinkIt) {
  const Shown shown(3, 30);
  EXPECT_EQ(shown.list->height(), 132);
  const auto* scroll = shown.list->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rows beyond its room scroll";

  shown.list->setRowCount(1);
  QApplication::processEvents();
  EXPECT_LE(shown.list->height(), 44);
  EXPECT_GE(shown.list->height(), 36);
}

}  // namespace
}  // namespace InnerListTests
