#pragma once

#include <QLabel>

#include <optional>

namespace QovVovividir {

// One line of plain text centred on a filled rounded box, its size from the text: the padding at
// each side, at least `minimum` and exactly `height` high when one is given. It stays a label to
// accessibility, so its text is read as it is shown.
class FilledLabel : public QLabel {
 public:
  struct Look {
    QFont font;
    QColor text;
    QColor fill;
    int padding = 0;
    QSize minimum;
    // The corner radius; a negative one rounds the ends into a capsule.
    double radius = -1;
  };

  FilledLabel(const QString& text, Look look, QWidget* parent = nullptr);

  // Another text in another look, in place.
  void setContent(const QString& text, Look look);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  // A layout asks for the size hint many times: the text is measured once for each text and
  // font it is shown in.
  struct Measured {
    QString text;
    QFont font;
    QSize size;
  };
  mutable std::optional<Measured> measured_;
};

}  // namespace QovVovividir
