#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace QovVovividir {

class StatusDot;

// One line of where the service goes, on the card of a layer row (never selected): the owner's
// mark at the left, a name on one line, then at the right end a status light and its word. The
// owner gives the line its identifier and changes the light and the word as the status moves.
// Main queue only.
class DestinationLine final : public QWidget {
 public:
  // Takes `mark` as its child; `leastHeight` is the card's least height.
  DestinationLine(QWidget* mark, const QString& name, int leastHeight, QWidget* parent = nullptr);

  void setStatus(QColor light, const QString& word);
  QColor light() const;
  QString word() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatusDot* dot_;
  QLabel* word_;
};

}  // namespace QovVovividir
