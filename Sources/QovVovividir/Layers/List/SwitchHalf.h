#pragma once

#include <QString>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// One half of a two-way switch, a checkable button: its title in the body font on one line,
// cut at its end when short of room, 12 pt inside each side, 24 pt high. The checked half reads
// in the text colour on the hover fill (corner radius 6), the other in the secondary text
// colour on nothing. The whole title stays the button's text, so it is what accessibility reads.
class SwitchHalf final : public HoverButton {
 public:
  static constexpr int height = 24;

  explicit SwitchHalf(const QString& objectName, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
