#pragma once

#include <QLabel>
#include <QString>

namespace QovVovividir {

// A clock's text ("00:12:34") in plain text that keeps its width while the digits change: Qt
// cannot ask the text face for tabular digits, so every digit is given the room of the widest
// one, and never less than "00:00:00" takes. Only more digits (a hundredth hour) widen it.
class ClockLabel : public QLabel {
 public:
  explicit ClockLabel(const QString& text = QStringLiteral("00:00:00"), QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The width the text is given in the font: its digits all at the widest digit's advance.
  static int reservedWidth(const QString& text, const QFont& font);
};

}  // namespace QovVovividir
