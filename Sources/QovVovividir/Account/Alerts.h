#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QPointer>

class QWidget;

namespace QovVovividir {

// One modal question of the shell: a plain sentence, an optional line under it, named buttons
// (the first is the default) and, when titled, a check box below them.
struct Alert {
  std::string message;
  std::string informative;
  std::vector<std::string> buttons;
  std::optional<std::string> checkBox;
};

// What the person did: the button pressed (none when the alert was closed without one) and
// whether the check box was ticked.
struct AlertAnswer {
  std::optional<std::string> button;
  bool ticked = false;
};

// How the shell asks its questions; the answer comes back before `ask` returns.
class Alerts {
 public:
  virtual ~Alerts() = default;
  virtual AlertAnswer ask(const Alert& alert) = 0;
};

// The person's alerts: a modal message box over the main window, every text shown as plain
// text. Escape and the window's close button choose the last button when there are two or
// more (the "Cancel" of a question), the only one otherwise.
class MessageBoxAlerts final : public Alerts {
 public:
  // `window` may be null or go away first; the box is then a window of its own.
  explicit MessageBoxAlerts(QWidget* window = nullptr);

  AlertAnswer ask(const Alert& alert) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace QovVovividir
