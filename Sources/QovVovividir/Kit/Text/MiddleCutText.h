#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace QovVovividir {

// One line of plain text that, when its space is too narrow, is cut in the middle with an
// ellipsis, so that both the start and the end of a long name stay readable. It takes any width
// it is offered. Main queue only.
class MiddleCutText final : public QWidget {
 public:
  MiddleCutText(const QString& text, const QFont& font, const QColor& colour,
                QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // A new text, drawn again; the same text changes nothing.
  void setText(const QString& text);
  // The text as drawn at the present width.
  QString drawnText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor colour_;
};

}  // namespace QovVovividir
