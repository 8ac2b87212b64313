#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class OneLineText;
class QovButton;

// "Check again" ("sunday.check.again"), after "Checked 9:41 AM" once the checks have run: the
// time of the last run as the person's locale writes a short time. A press runs the checks again
// at the clock's time. The time follows the Sunday actions' last run, whoever ran it. Main queue
// only; the rig outlives the button.
class CheckAgainButton final : public QWidget {
 public:
  using Clock = std::function<Platform::Date()>;

  CheckAgainButton(Studio::Rig& rig, Clock now, QWidget* parent = nullptr);
  ~CheckAgainButton() override;
  CheckAgainButton(const CheckAgainButton&) = delete;
  CheckAgainButton& operator=(const CheckAgainButton&) = delete;

  static constexpr const char* title = "Check again";

  // Hidden before the first run.
  const OneLineText& checked() const { return *checked_; }
  QovButton& button() const { return *button_; }

 private:
  void read();
  void present();

  Studio::Rig& rig_;
  const Clock now_;
  std::optional<Platform::Date> read_;
  OneLineText* checked_;
  QovButton* button_;
  Observations observations_;
};

}  // namespace QovVovividir
