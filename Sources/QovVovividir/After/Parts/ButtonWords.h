#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QPainter;

namespace QovVovividir {

// The words of the After screens' buttons and menus: an icon (16 pt, when given) and 8 pt
// after it the title on one line, cut at its end where the box is too narrow; both centred
// together in a wider box. The title is semibold, 14 pt on a control `height` 40 pt tall or
// more and 13 pt on a lower one. It is at least `minWidth` wide when given; when `fills` it
// takes the width offered, else it keeps its content's width. Icon and title are drawn in
// `colour` when given, else in the control's own colour (on its own, its palette's window
// text). Main queue only.
class ButtonWords final : public QWidget {
 public:
  static constexpr int iconSide = 16;
  static constexpr int iconGap = 8;

  ButtonWords(QString title, std::optional<std::string> icon, int height,
              std::optional<int> minWidth, bool fills, std::optional<QColor> colour,
              QWidget* parent = nullptr);

  // The title's font for a control of that height.
  static QFont titleFont(int height);
  // The icon, its gap and the whole title side by side, in points.
  double contentWidth() const;

  // Draws the words into `box` as the widget draws itself, in the colour given or else in
  // `otherwise`: for a control that paints them as its own face.
  void paintWords(QPainter& painter, const QRectF& box, const QColor& otherwise) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString title_;
  const std::optional<std::string> icon_;
  const std::optional<int> minWidth_;
  const bool fills_;
  const std::optional<QColor> colour_;
};

}  // namespace QovVovividir
