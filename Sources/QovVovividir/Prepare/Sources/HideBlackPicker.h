#pragma once

#include <QWidget>

#include "QovVovividir/Kit/Marks/Observations.h"

class QComboBox;

namespace Studio {
class InputActions;
}  // namespace Studio

namespace Platform {
class MainQueue;
}  // namespace Platform

namespace QovVovividir {

// How long an NDI picture stays black before it is hidden: "Hide when black for" and a picker
// of the studio's choices ("sources.hideblack"), with a note under it. The picker shows the
// studio's delay, and no entry when the delay is not one of the choices; a choice sets it.
class HideBlackPicker final : public QWidget {
 public:
  HideBlackPicker(Platform::MainQueue& main, Studio::InputActions& inputs,
                  QWidget* parent = nullptr);
  ~HideBlackPicker() override;

  QComboBox* picker() const { return picker_; }

 private:
  void showDelay();

  Studio::InputActions& inputs_;
  QComboBox* picker_;
  Observations observations_;
};

}  // namespace QovVovividir
