#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

// One line of plain text that, when its space is too narrow, first shrinks down to `leastScale`
// of its size and then cuts its end with an ellipsis. With a least scale of 1 it only cuts.
// Main queue only.
class OneLineText final : public QWidget {
 public:
  OneLineText(const QString& text, const QFont& font, const QColor& colour, double leastScale,
              QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // A new text, laid out and drawn again; the same text changes nothing.
  void setText(const QString& text);
  // The scale and the text the widget draws at its present width.
  double drawnScale() const;
  QString drawnText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  double naturalWidth() const;
  // The line at the present width, measured once for each text, font and width.
  const FittedLine& fitted() const;
  void forgetMeasures();

  QString text_;
  const QColor colour_;
  const double leastScale_;
  mutable std::optional<double> naturalWidth_;
  mutable std::optional<FittedLine> fitted_;
  mutable int fittedWidth_ = -1;
};

}  // namespace QovVovividir
