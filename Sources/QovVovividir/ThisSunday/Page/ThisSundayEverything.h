#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "QovVovividir/ThisSunday/Page/ThisSundayContext.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class SundayCard;
class ThisSundayModel;

// The This Sunday screen with everything on one page: what will be on screen across the whole
// width, then the cards of the order of service, the stream's words, the ready check and the
// destinations, in three columns on a screen 1440 pt wide or more and in two below that, all in
// one upright scroll area; under it, always in view, the private test and "Open Live". The cards
// move between the columns as the screen's width changes, keeping what is typed in them. Main
// queue only; the rig, the model and the context outlive the page.
class ThisSundayEverything final : public QWidget {
 public:
  ThisSundayEverything(Studio::Rig& rig, ThisSundayModel& model, const ThisSundayContext& context,
                       std::function<void()> openLive, QWidget* parent = nullptr);

  // Three columns on a screen of that width.
  static bool threeColumns(double screenWidth) { return screenWidth + 240 >= 1680; }
  // The width the screen has: chooses the columns.
  void setScreenWidth(double width);
  int columnCount() const { return three_ && *three_ ? 3 : 2; }
  QScrollArea& area() const { return *area_; }

 private:
  void arrange(bool three);

  QScrollArea* area_;
  QHBoxLayout* columnsRow_;
  std::array<QVBoxLayout*, 3> columns_{};
  SundayCard* order_;
  SundayCard* stream_;
  SundayCard* check_;
  SundayCard* destinations_;
  std::optional<bool> three_;
};

}  // namespace QovVovividir
