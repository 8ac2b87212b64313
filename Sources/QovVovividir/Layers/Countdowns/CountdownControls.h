#pragma once

#include <QTime>
#include <QWidget>

#include <memory>
#include <optional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "SceneCore/Scene/Model/Countdown.h"

class QDialog;
class QLabel;
class QTimeEdit;

namespace Studio {
class CountdownShelf;
class PlacingLayers;
class Rig;
}  // namespace Studio

namespace QovVovividir {

// The countdown part of a layer's inspector: when the stack's countdown reaches zero, as a clock
// time of hours and minutes, a note while it still counts minutes from when it is shown, a
// note while it is on air, and, with the church's designs at hand, the button that opens their
// chooser. It stores no time: the picker shows the stack's countdown whenever that changes,
// and a time chosen that differs from it goes straight to the stack. Main queue only; the rig
// and the stack outlive the view.
class CountdownControls final : public QWidget {
 public:
  CountdownControls(Studio::Rig& rig, Studio::PlacingLayers& layers, bool onAir,
                    std::shared_ptr<Studio::CountdownShelf> shelf, QWidget* parent = nullptr);

  void setOnAir(bool onAir);

  // The time the picker shows for that countdown: its clock time, else 10:00; the present
  // moment for a clock time no day has.
  static QTime shownTime(const std::optional<SceneCore::Countdown>& countdown);

  static constexpr const char* timeId = "layers.selected.countdown.time";
  static constexpr const char* nextTakeId = "layers.selected.countdown.nexttake";
  static constexpr const char* designId = "layers.selected.countdown.design";

 private:
  void present();
  void choose(const QTime& time);
  void openPicker();

  Studio::Rig& rig_;
  Studio::PlacingLayers& layers_;
  const std::shared_ptr<Studio::CountdownShelf> shelf_;
  std::optional<SceneCore::Countdown> countdown_;
  QTimeEdit* time_;
  QLabel* counts_;
  QLabel* nextTake_;
  // The design chooser while it is shown.
  QDialog* picker_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
