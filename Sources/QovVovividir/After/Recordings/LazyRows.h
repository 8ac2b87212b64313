#pragma once

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QScrollArea;

namespace QovVovividir {

// A column of rows of one height, `gap` apart, as wide as itself, held by a scroll area: a row
// is made only once it comes into the area's view, so a list of thousands makes only the few
// rows on screen. The first row is made at once to learn the height of them all. The scroll
// area outlives the column. Main queue only.
class LazyRows final : public QWidget {
 public:
  // Makes the row at a place; the column takes it as its child.
  using Make = std::function<QWidget*(std::size_t at)>;

  LazyRows(QScrollArea& scroll, std::size_t count, int gap, Make make, QWidget* parent = nullptr);

  std::size_t count() const { return rows_.size(); }
  // The row at that place, none while it has not been in view.
  QWidget* row(std::size_t at) const { return rows_[at]; }
  std::size_t made() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void makeAt(std::size_t at);
  int columnHeight() const;
  // Makes the rows in view and puts every made row in its place.
  void place();

  QScrollArea& scroll_;
  const int gap_;
  const Make make_;
  std::vector<QWidget*> rows_;
  int rowHeight_ = 0;
};

}  // namespace QovVovividir
