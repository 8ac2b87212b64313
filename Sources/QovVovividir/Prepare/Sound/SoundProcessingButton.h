#pragma once

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// A sound strip's processing button ("Even out volume", "Cut background noise"): a box 40 pt
// high filling the strip's width, in the primary look while its processing is on and the
// secondary look while it is off, its title centred in the body font over at most two lines.
// While on, assistive technology reads it as selected. Main queue only.
class SoundProcessingButton final : public HoverButton {
 public:
  explicit SoundProcessingButton(const QString& title, QWidget* parent = nullptr);

  static constexpr int height = 40;

  bool isOn() const { return on_; }
  void setOn(bool on);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
};

}  // namespace QovVovividir
