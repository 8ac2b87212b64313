#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace QovVovividir {

class LevelBar;
class SwitchToggle;

// One compact line for one sound source: its symbol, its name on one line, a level bar 96 × 8
// and, when given one, a mini switch ("on") for whether viewers hear it, on a rounded card of
// `Theme::control`. The owner computes the level and gives the row its identifier. Without a
// switch the row is one accessible element named after the source. Main queue only.
class SoundRow final : public QWidget {
 public:
  // The switch's binding: the value it shows and what a click sets.
  struct Switch {
    bool on = false;
    std::function<void(bool)> set;
  };

  SoundRow(const QString& name, double fraction, const std::string& symbol,
           std::optional<Switch> on, const QString& onTitle, QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  bool hasSwitch() const { return toggle_ != nullptr; }
  LevelBar& bar() const { return *bar_; }

  void setFraction(double fraction);
  // The owner's value of the switch; nothing without one.
  void setOn(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString name_;
  LevelBar* bar_;
  SwitchToggle* toggle_ = nullptr;
};

}  // namespace QovVovividir
