#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::LibraryColumns;

// A cell of a fixed height, numbered.
QWidget* tile(std::size_t at, int height) {
  auto* made = new QLabel(QString::number(at));
  made->setTextFormat(Qt::PlainText);
  made->setAlignment(Qt::AlignCenter);
  made->setFixedHeight(height);
  made->setAutoFillBackground(true);
  QPalette colours = made->palette();
  colours.setColor(QPalette::Window, QovVovividir::Theme::panel());
  colours.setColor(QPalette::WindowText, QovVovividir::Theme::text());
  made->setPalette(colours);
  return made;
}

// A page's scroll area with a heading above the grid, as a tab's body sits in the page.
struct Page {
  ViewTests::CanvasStage window;
  QScrollArea* scroll = new QScrollArea(&window);
  LibraryColumns* grid = nullptr;
  std::vector<std::size_t> madeInOrder;

  Page(std::size_t count, int width, int height, const std::function<int(std::size_t)>& tall) {
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    stack->addWidget(new QLabel(QStringLiteral("Backgrounds")));
    grid = new LibraryColumns(*scroll, count, [this, tall](std::size_t at) {
      madeInOrder.push_back(at);
      return tile(at, tall(at));
    });
    stack->addWidget(grid);
    stack->addStretch();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    (new QVBoxLayout(&window))->addWidget(scroll);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.resize(width + scroll->verticalScrollBar()->sizeHint().width(), height);
    window.present();
    settle();
  }

  static void settle() {
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  }
  void scrollTo(int value) {
    scroll->verticalScrollBar()->setValue(value);
    settle();
  }
  std::set<int> columnsAt(std::size_t row, std::size_t across) const {
    std::set<int> xs;
    for (std::size_t at = row * across; at < (row + 1) * across && at < grid->count(); ++at) {
      if (grid->cell(at) != nullptr) xs.insert(grid->cell(at)->x());
    }
    return xs;
  }
};

// As many columns as fit at 280 or more with 16 between them; the cells share the width.
TEST(LibraryColumns, TheColumnCountFollowsTheWidth) {
  const struct {
    int width;
    int columns;
  } cases[] = {{280, 1}, {575, 1}, {576, 2}, {871, 2}, {872, 3}, {1200, 4}, {1760, 6}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.width);
    EXPECT_EQ(LibraryColumns::columnsFor(each.width), each.columns);
    Page page(12, each.width, 500, [](std::size_t) { return 60; });
    ASSERT_EQ(page.grid->width(), each.width);
    const auto across = static_cast<std::size_t>(each.columns);
    EXPECT_EQ(page.columnsAt(0, across).size(), across);
    QWidget* first = page.grid->cell(0);
    QWidget* last = page.grid->cell(across - 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->x(), 0);
    EXPECT_NEAR(last->geometry().right() + 1, each.width, 1) << "the row fills the width";
    if (across > 1) {
      EXPECT_NEAR(page.grid->cell(1)->x() - first->geometry().right() - 1, 16, 1);
    }
    if (each.width >= 280) {
      EXPECT_GE(first->width(), 280);
    }
    // The next row starts 16 below the first.
    ASSERT_NE(page.grid->cell(across), nullptr);
    EXPECT_EQ(page.grid->cell(across)->y(), 60 + 16);
  }
}

// A tab of five hundred makes only the rows on screen, then the rows scrolled to, and the
// grid is as tall as all its rows.
TEST(LibraryColumns, CellsAreMadeOnlyWhenScrolledIntoView) {
  // Four columns; rows of 100 and 16 between them; the heading takes the first part.
  Page page(500, 1200, 600, [](std::size_t) { return 100; });
  const std::size_t onScreen = page.grid->made();
  EXPECT_GT(onScreen, 0u);
  EXPECT_LE(onScreen, 6u * 4u);
  EXPECT_EQ(onScreen % 4, 0u) << "whole rows";
  for (std::size_t at = 0; at < onScreen; ++at) EXPECT_NE(page.grid->cell(at), nullptr) << at;
  EXPECT_EQ(page.grid->cell(onScreen), nullptr);
  EXPECT_EQ(page.grid->height(), 125 * 100 + 124 * 16);
  ViewTests::saveGrab(page.window, "Library", "columns-top");

  page.scrollTo(page.scroll->verticalScrollBar()->maximum());
  EXPECT_NE(page.grid->cell(499), nullptr);
  EXPECT_EQ(page.grid->cell(250), nullptr) << "the middle was never on screen";
  EXPECT_LE(page.grid->made(), onScreen + 7u * 4u);
  // The last row sits at its place in the grid.
  EXPECT_EQ(page.grid->cell(499)->y(), 124 * (100 + 16));
  EXPECT_TRUE(page.grid->cell(499)->isVisible());
  ViewTests::saveGrab(page.window, "Library", "columns-bottom");

  // Narrower, the same cells take their new places and the rows now in view are filled.
  page.window.resize(700 + page.scroll->verticalScrollBar()->width(), 600);
  page.settle();
  EXPECT_EQ(page.grid->cell(499)->x(), (700 - 16) / 2 + 16) << "the second of two columns";
  EXPECT_EQ(page.grid->cell(499)->y(), 249 * (100 + 16));
  // The grid sits under the page's heading.
  const int value = page.scroll->verticalScrollBar()->value() - page.grid->y();
  for (std::size_t at = 0; at < page.grid->count(); ++at) {
    const QWidget* cell = page.grid->cell(at);
    const int top = static_cast<int>(at / 2) * 116;
    const bool inView = top + 100 > value && top < value + 600;
    if (inView) {
      EXPECT_NE(cell, nullptr) << at;
    }
  }
}

// Cells of a row share its top; the row is as tall as its tallest cell.
TEST(LibraryColumns, CellsSitAtTheTopOfTheirRow) {
  Page page(4, 600, 500, [](std::size_t at) { return at == 1 ? 150 : 80; });
  ASSERT_EQ(page.grid->made(), 4u);
  EXPECT_EQ(page.grid->cell(0)->geometry(), QRect(0, 0, 292, 80));
  EXPECT_EQ(page.grid->cell(1)->geometry(), QRect(308, 0, 292, 150));
  EXPECT_EQ(page.grid->cell(2)->y(), 150 + 16);
  EXPECT_EQ(page.grid->height(), 150 + 16 + 80);
}

}  // namespace
