#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

class QVBoxLayout;

namespace QovVovividir {

class Badge;

// The report after carrying a service on: a badge ("Carried on", or "Look" when carrying on met
// problems), what came back, which destinations are still reconnecting, and "OK", which takes it
// away. Hidden while there is nothing to report. The lines read the stream's links afresh, so
// while it shows it redraws every half second and a destination that reconnects turns into a
// reconnected one by itself.
class CarriedOnBanner : public QWidget {
 public:
  // The studio and the queue outlive the banner.
  CarriedOnBanner(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

  const QStringList& lines() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void showLines(const QStringList& lines);

  Studio::AfterCrash& afterCrash_;
  Badge* carried_;
  Badge* look_;
  QWidget* linesBox_;
  QVBoxLayout* lineColumn_;
  QStringList shown_;
  QTimer redraw_;
  Observations observations_;
};

}  // namespace QovVovividir
