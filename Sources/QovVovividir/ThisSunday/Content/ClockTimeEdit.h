#pragma once

#include <QTimeEdit>

#include <functional>

#include "QovVovividir/ThisSunday/Content/CountdownClock.h"

namespace QovVovividir {

// A time of day as hour and minute, in the user's short time format without seconds. It tells
// `edited` of the person's changes only: a time the owner shows is not an edit. Main queue only.
class ClockTimeEdit final : public QTimeEdit {
 public:
  explicit ClockTimeEdit(std::function<void(ClockTime)> edited, QWidget* parent = nullptr);

  // Shows that time without telling `edited`.
  void setClock(ClockTime clock);
};

}  // namespace QovVovividir
