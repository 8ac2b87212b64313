#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace QovVovividir {

// A short scrolling list inside a card whose height follows its number of rows: at least 36 pt
// and at most 44 pt a row, the rows 8 pt apart and leading-aligned. The owner puts the rows into
// `rows()` and says how many to make room for. Main queue only.
class InnerList final : public QWidget {
 public:
  explicit InnerList(QWidget* parent = nullptr);

  QVBoxLayout& rows() const { return *rows_; }
  // Makes room for that many rows (at least one).
  void setRowCount(int count);
  int rowCount() const { return rowCount_; }

  static constexpr int shortest = 36;
  static constexpr int rowHeight = 44;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int tallest() const;

  QScrollArea* scroll_;
  QVBoxLayout* rows_;
  int rowCount_ = 1;
};

}  // namespace QovVovividir
