#pragma once

#include <QSizeF>
#include <QWidget>

#include "QovVovividir/ThisSunday/Ready/GlancePage.h"

namespace QovVovividir {

// The printed glance on screen, one pixel a point, at exactly the size of its paper.
class GlancePreview final : public QWidget {
 public:
  GlancePreview(GlancePage page, QSizeF paper, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  GlancePage page_;
  QSizeF paper_;
};

}  // namespace QovVovividir
