#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// The mark on an album that is downloading: a small spinner with 4 pt around it on a circle of
// black at 60 %. Main queue only.
class BusyMark final : public QWidget {
 public:
  explicit BusyMark(Platform::MainQueue& main, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
