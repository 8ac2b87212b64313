#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The line under the toolbar: red and 2 pt high while the service is live, else a 1-pt hairline.
class OnAirLine final : public QWidget {
 public:
  OnAirLine(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

  bool onAir() const { return onAir_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool onAir_ = false;
  Observations observations_;
};

}  // namespace QovVovividir
