#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "QovVovividir/Account/Alerts.h"

namespace ViewTests {

// Stands in for the person in front of an alert: it keeps every alert it was shown and gives
// the answers the test queued, in order; with none queued, the alert is closed unanswered.
class ScriptedAlerts final : public QovVovividir::Alerts {
 public:
  QovVovividir::AlertAnswer ask(const QovVovividir::Alert& alert) override {
    asked.push_back(alert);
    if (whileShown) whileShown();
    if (answers.empty()) return {};
    QovVovividir::AlertAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<QovVovividir::AlertAnswer> answers;
  std::vector<QovVovividir::Alert> asked;
  // What happens elsewhere while an alert is up (its modal loop still runs the program).
  std::function<void()> whileShown;
};

}  // namespace ViewTests
