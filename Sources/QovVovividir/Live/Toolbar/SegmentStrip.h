#pragma once

#include <QWidget>

class QHBoxLayout;

namespace QovVovividir {

// The rounded strip on the control colour that holds a row of toolbar segments, 2 pt inside
// its edge.
class SegmentStrip : public QWidget {
 public:
  explicit SegmentStrip(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

  QHBoxLayout* row() const { return row_; }

 private:
  QHBoxLayout* row_;
};

}  // namespace QovVovividir
