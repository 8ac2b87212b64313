#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace QovVovividir {

// One prompt of the "On Sunday, by itself" panel: its title over when it comes, then, when the
// prompt has one, a stepper of its minutes, and its switch. The switch can only be turned on
// while there is a time to say; without one it shows off, whatever the plan holds. It keeps
// nothing: the owner shows the plan's values and is told of each change the person makes.
// Main queue only.
class AutomaticRow final : public QWidget {
 public:
  // The stepper: its range, its step, the words after the number and its identifier.
  struct Minutes {
    int least = 0;
    int most = 0;
    int step = 1;
    const char* after = "";
    const char* identifier = "";
    std::function<void(int)> changed;
  };

  AutomaticRow(const QString& title, const char* identifier, std::function<void(bool)> switched,
               std::optional<Minutes> minutes, QWidget* parent = nullptr);

  // What the plan holds now: when the prompt comes (none without a service time), its switch
  // and its minutes. Tells the owner nothing.
  void present(const std::optional<std::string>& when, bool on, std::int64_t minutes);

  static constexpr const char* noTime = "Set the service time in step 1 first";

 private:
  QLabel* when_;
  QSpinBox* minutes_ = nullptr;
  QCheckBox* switch_;
};

}  // namespace QovVovividir
