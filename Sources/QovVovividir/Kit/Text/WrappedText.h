#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace QovVovividir {

// Plain text of the sheets on as many lines as it needs: wrapped at word boundaries, and inside
// a word that is wider than the line (a pasted name of thousands of letters), so that it never
// widens its column or pushes the buttons out of view. Line breaks in the text break lines;
// right-to-left text runs right to left. Its text is also its accessible name. Main queue only.
class WrappedText : public QWidget {
 public:
  WrappedText(const QString& text, const QFont& font, const QColor& colour,
              QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  QColor colour() const { return colour_; }
  void setColour(const QColor& colour);
  // How its lines lie across its width: at the leading edge unless told otherwise.
  void setAlignment(Qt::Alignment alignment);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor colour_;
  Qt::Alignment alignment_ = Qt::AlignLeading;
};

}  // namespace QovVovividir
