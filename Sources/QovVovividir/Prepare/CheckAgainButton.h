#pragma once

#include <QWidget>

#include <functional>

#include "Platform/Time/Date.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class OneLineText;
class QovButton;

// "Check again" ("sunday.check.again"), after "Checked 9:41 AM" once the checks have run: the
// time of the last run as the person's locale writes a short time. A press runs the checks again
// at the clock's time. The time is read again after a press and every second while the button
// is on screen, since nothing announces it. Main queue only; the rig outlives the button.
class CheckAgainButton final : public QWidget {
 public:
  using Clock = std::function<Platform::Date()>;

  CheckAgainButton(Studio::Rig& rig, Clock now, QWidget* parent = nullptr);

  static constexpr const char* title = "Check again";
  static constexpr double rereadSeconds = 1;

  // Hidden before the first run.
  const OneLineText& checked() const { return *checked_; }
  QovButton& button() const { return *button_; }

 private:
  void reread();

  Studio::Rig& rig_;
  const Clock now_;
  OneLineText* checked_;
  QovButton* button_;
};

}  // namespace QovVovividir
