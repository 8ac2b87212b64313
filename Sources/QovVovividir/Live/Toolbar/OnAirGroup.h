#pragma once

#include <optional>

#include <QWidget>

namespace QovVovividir {

class Badge;
class ClockLabel;
class LivePill;

// Whether the church is on air and recording, as the toolbar shows it: "Not live" or the LIVE
// pill with its clock, the MUSIC BREAK badge while a break is on, and the REC clock or "Not
// recording". It reads nothing itself; the toolbar gives it the counts each second.
class OnAirGroup : public QWidget {
 public:
  explicit OnAirGroup(QWidget* parent = nullptr);

  // `live`: seconds since the service run opened, none without a run; `recorded`: the seconds
  // the recorder has, none while nothing records.
  void setState(std::optional<double> live, bool musicBreak, std::optional<double> recorded);

 private:
  QWidget* mark_;
  Badge* notLive_;
  LivePill* pill_;
  Badge* musicBreak_;
  ClockLabel* recording_;
};

}  // namespace QovVovividir
