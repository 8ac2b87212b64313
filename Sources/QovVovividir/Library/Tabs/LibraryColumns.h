#pragma once

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QScrollArea;

namespace QovVovividir {

// The card grid of a library tab: as many columns as fit, each at least 280 wide and sharing
// the width left, 16 apart, rows 16 apart, each cell at the top of its row. A cell is made only
// once its row comes into the scroll area's view, so a tab of hundreds of items makes only the
// few cards on screen; rows not made yet are taken to be as tall as the first row made. A cell
// that asks for a new geometry is laid out again with the rows below it. The scroll area holds
// the grid somewhere inside its widget and outlives it. Main queue only.
class LibraryColumns final : public QWidget {
 public:
  static constexpr int leastWidth = 280;
  static constexpr int gap = 16;

  // Makes the cell at a place in the grid; the grid takes it as its child.
  using Make = std::function<QWidget*(std::size_t at)>;

  LibraryColumns(QScrollArea& scroll, std::size_t count, Make make, QWidget* parent = nullptr);

  // How many columns a grid of that width shows.
  static int columnsFor(int width);

  std::size_t count() const { return cells_.size(); }
  // The cell at that place, none while it has not been in view.
  QWidget* cell(std::size_t at) const { return cells_[at]; }
  std::size_t made() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A cell whose height changed asks its parent, the grid, to lay it out again.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Across {
    int columns;
    double cellWidth;
  };
  static Across across(int width);
  // The tallest made cell of the row at that cell width; -1 while the row has no cell yet.
  int rowHeight(std::size_t row, const Across& layout) const;
  int cellHeight(const QWidget& cell, int width) const;
  // Makes the cells of the rows in view and puts every made cell in its place.
  void place();

  QScrollArea& scroll_;
  const Make make_;
  std::vector<QWidget*> cells_;
  int laidHeight_ = 0;
};

}  // namespace QovVovividir
