#pragma once

#include <QWidget>

#include <vector>

#include "Studio/Setup/SundayCheck.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class CameraProof;
class DesktopActions;
class LevelBar;
class OneLineText;
class QovButton;
class ThisSundayModel;

// One check that needs fixing or a look ("sunday.check.<id>"), on a rounded box of the control
// colour with a 1 pt amber border inside it when it is to fix: its symbol, its title over its
// sentence (wrapped onto as many lines as it needs), the meter of its sound input (the input's
// name and level bar), one camera proof for each of its pictures and, with an action, the
// button that carries it out ("sunday.check.<id>.button").
//
// A row shows one check as it was made; the list makes a new row for a check that changed.
// The meter is read again at each `refresh`. Main queue only; the rig, the model and the
// desktop actions outlive the row.
class CheckRow final : public QWidget {
 public:
  CheckRow(Studio::Rig& rig, ThisSundayModel& model, const DesktopActions& desktop,
           Studio::SundayCheck check, QWidget* parent = nullptr);

  static constexpr int minimumHeight = 52;
  static constexpr double radius = 10;

  const Studio::SundayCheck& check() const { return check_; }
  // Reads the meter's input name and level again; nothing without a meter.
  void refresh();

  // Null without a meter.
  const LevelBar* level() const { return level_; }
  const OneLineText* meterName() const { return meterName_; }
  const std::vector<CameraProof*>& proofs() const { return proofs_; }
  // Null without an action.
  QovButton* button() const { return button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void act(const Studio::SundayCheck::Action& action);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  const DesktopActions& desktop_;
  const Studio::SundayCheck check_;
  OneLineText* meterName_ = nullptr;
  LevelBar* level_ = nullptr;
  std::vector<CameraProof*> proofs_;
  QovButton* button_ = nullptr;
};

}  // namespace QovVovividir
