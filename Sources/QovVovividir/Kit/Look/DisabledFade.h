#pragma once

#include <QObject>

class QWidget;

namespace QovVovividir {

// Draws a widget, children and all, at `opacity` while it is disabled and whole while it is
// enabled, following its enabled state from the start. A child of the widget. Main queue only.
class DisabledFade final : public QObject {
 public:
  DisabledFade(QWidget& widget, double opacity);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QWidget& widget_;
  const double opacity_;
};

}  // namespace QovVovividir
