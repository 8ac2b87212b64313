#pragma once

#include <QColor>
#include <QWidget>

namespace QovVovividir {

// The 8 pt coloured light of destinations, the toolbar and the live window's right column.
class StatusDot : public QWidget {
 public:
  explicit StatusDot(QColor colour, QWidget* parent = nullptr);

  QColor colour() const { return colour_; }
  void setColour(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace QovVovividir
