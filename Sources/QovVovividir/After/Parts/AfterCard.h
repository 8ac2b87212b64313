#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace QovVovividir {

// The card of the After screens: the caller's widgets in a column, `spacing` apart, inset by
// `padding` on every side, on a rounded rectangle of `radius` filled with `fill` and edged
// with a 1 pt line of `border` that lies inside the card. The card takes the whole width
// offered, and the whole height too when `fillsHeight`; otherwise it is as tall as its content
// and padding. In that space the column is placed by `alignment` (a horizontal and a vertical
// placement). Items keep to the column's leading edge: one that may grow wider spans it, a
// fixed one stays at its own width. Main queue only.
class AfterCard final : public QWidget {
 public:
  AfterCard(int padding, int spacing, QColor fill, QColor border, double radius, bool fillsHeight,
            Qt::Alignment alignment, const std::vector<QWidget*>& content,
            QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QColor fill_;
  const QColor border_;
  const double radius_;
  const bool fillsHeight_;
};

}  // namespace QovVovividir
