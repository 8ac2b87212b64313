#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace QovVovividir {

// Plain text wrapped at word boundaries into at most `lines` lines; what does not fit is cut at
// the end of the last line with an ellipsis. Line breaks in the text break lines. With
// `reserveLines` the widget is always `lines` lines high, so a shorter text leaves its room
// empty; otherwise it is as high as the lines it shows. Main thread only.
class ClampedText : public QWidget {
 public:
  ClampedText(const QString& text, const QFont& font, const QColor& colour, int lines,
              bool reserveLines, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // A new text, laid out again; the same text changes nothing.
  void setText(const QString& text);
  // The lines as drawn in the given width.
  QStringList linesAt(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  const QColor colour_;
  const int lines_;
  const bool reserveLines_;
};

}  // namespace QovVovividir
