#pragma once

#include <QWidget>

namespace QovVovividir {

// The box the clip pages warn in: amber at 8 % under a 1 pt amber edge, rounded 8. Its content
// is the caller's layout. Main queue only.
class AmberBox : public QWidget {
 public:
  explicit AmberBox(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
