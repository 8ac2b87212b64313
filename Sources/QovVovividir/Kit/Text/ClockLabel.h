#pragma once

#include <QLabel>
#include <QString>

namespace QovVovividir {

// A clock's text ("00:12:34") in plain text whose digits stand still while they change: Qt
// cannot ask the text face for tabular digits, so every digit is drawn in a cell as wide as the
// widest one, and the label never takes less than "00:00:00" does. Only more digits (a
// hundredth hour) widen it.
class ClockLabel : public QLabel {
 public:
  explicit ClockLabel(const QString& text = QStringLiteral("00:00:00"), QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The width the text is given in the font: its digits all at the widest digit's advance.
  static int reservedWidth(const QString& text, const QFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
