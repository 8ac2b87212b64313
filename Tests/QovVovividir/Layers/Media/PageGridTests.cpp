#include "QovVovividir/Layers/Media/PageGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace {

using QovVovividir::PageGrid;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

QovButton* button(PageGrid& grid, int number) {
  return dynamic_cast<QovButton*>(
      grid.findChild<QWidget*>(QStringLiteral("layers.selected.page.%1").arg(number)));
}

// A deck's grid at the inspector's width: columns of at least 52 pt, the page shown primary,
// at most 80 pt high however long the deck, and its buttons kept while the count stays.
TEST(MediaControlsPageGridTests, LaysOutEveryPageAndKeepsItsButtons) {
  std::vector<int> pressed;
  PageGrid grid([&](int page) { pressed.push_back(page); });
  grid.resize(296, 200);
  const struct {
    int count;
    int page;
    int height;
  } cases[] = {
      {0, 0, 0},
      {1, 0, 24},
      {5, 2, 24},
      {6, 5, 52},
      {2000, 1999, 80},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.count);
    grid.setPages(each.count, each.page);
    EXPECT_EQ(grid.count(), each.count);
    EXPECT_EQ(grid.height(), each.height);
    if (each.count == 0) continue;
    QovButton* shown = button(grid, each.page + 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->buttonStyle().kind, QovButtonStyle::Kind::primary);
    if (each.count > 1) {
      EXPECT_EQ(button(grid, each.page == 0 ? 2 : 1)->buttonStyle().kind,
                QovButtonStyle::Kind::secondary);
    }
    EXPECT_GE(button(grid, 1)->width(), PageGrid::leastWidth);
  }

  // 296 pt hold five columns of 56 pt with 4 pt between them.
  grid.setPages(5, 0);
  QovButton* first = button(grid, 1);
  QovButton* fifth = button(grid, 5);
  EXPECT_EQ(fifth->y(), first->y());
  EXPECT_EQ(fifth->x() - first->x(), 4 * (first->width() + PageGrid::gap));

  // Another page restyles the two buttons; the same count keeps every button.
  grid.setPages(5, 3);
  EXPECT_EQ(button(grid, 1), first);
  EXPECT_EQ(first->buttonStyle().kind, QovButtonStyle::Kind::secondary);
  EXPECT_EQ(button(grid, 4)->buttonStyle().kind, QovButtonStyle::Kind::primary);

  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QTest::mouseClick(fifth, Qt::LeftButton, {}, fifth->rect().center());
  EXPECT_EQ(pressed, std::vector<int>{4});
}

}  // namespace
